#include "gears/gear_train.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

using Side = std::array<int32_t, kMaxStages>;  // ascending, the first k used

// The places of a side that a train of k stages fills (written so that the
// compiler sees the bound of the arrays).
size_t usedPlaces(int32_t k) {
  return std::min(static_cast<size_t>(k), static_cast<size_t>(kMaxStages));
}

struct Factorization {
  Side counts{};
  std::array<uint16_t, kMaxStages> stockIndex{};
  int32_t sum = 0;
};

// Every multiset of k stock counts whose product is `product`, each count
// at most as often as the stock has it.
void collectFactorizations(const GearStock& stock, int32_t k, size_t first, int32_t depth,
                           uint64_t rest, Factorization& current, std::vector<Factorization>& out) {
  if (depth == k || depth >= kMaxStages) {
    if (rest == 1) out.push_back(current);
    return;
  }
  const int32_t left = k - depth;
  for (size_t i = first; i < stock.counts.size(); ++i) {
    const auto c = static_cast<uint64_t>(stock.counts[i]);
    // Counts ascend, so c^left must not exceed what remains.
    uint64_t power = 1;
    for (int32_t j = 0; j < left; ++j) power *= c;
    if (power > rest) break;
    if (rest % c != 0) continue;
    // How many of count i are already in the multiset (they sit at the end).
    int32_t used = 0;
    for (size_t j = static_cast<size_t>(depth); j > 0 && current.stockIndex[j - 1] == i; --j) {
      ++used;
    }
    if (used >= stock.available[i]) continue;
    current.counts[depth] = stock.counts[i];
    current.stockIndex[depth] = static_cast<uint16_t>(i);
    current.sum += stock.counts[i];
    collectFactorizations(stock, k, i, depth + 1, rest / c, current, out);
    current.sum -= stock.counts[i];
  }
}

std::vector<Factorization> factorizations(const GearStock& stock, int32_t k, uint64_t product) {
  std::vector<Factorization> out;
  Factorization current;
  collectFactorizations(stock, k, 0, 0, product, current, out);
  std::sort(out.begin(), out.end(), [&](const Factorization& a, const Factorization& b) {
    if (a.sum != b.sum) return a.sum < b.sum;
    return std::lexicographical_compare(a.counts.begin(), a.counts.begin() + k, b.counts.begin(),
                                        b.counts.begin() + k);
  });
  return out;
}

// Set mode: the drivers and drivens together take no count more often than
// the set holds it. Both lists are ascending, so runs are adjacent.
bool fitsStock(const Factorization& d, const Factorization& e, const GearStock& stock, int32_t k) {
  if (!stock.limited) return true;
  const size_t n = usedPlaces(k);
  for (size_t i = 0; i < n; ++i) {
    const uint16_t s = d.stockIndex[i];
    int32_t uses = 0;
    for (size_t j = 0; j < n; ++j) uses += (d.stockIndex[j] == s) + (e.stockIndex[j] == s);
    if (uses > stock.available[s]) return false;
  }
  return true;
}

bool withinLimit(const Factorization& d, const Factorization& e, int32_t k,
                 const std::optional<StageRatioLimit>& limit) {
  if (!limit) return true;
  for (size_t i = 0; i < usedPlaces(k); ++i) {
    const auto a = static_cast<uint64_t>(d.counts[i]);
    const auto b = static_cast<uint64_t>(e.counts[i]);
    if (a * limit->denominator > b * limit->numerator) return false;
    if (b * limit->denominator > a * limit->numerator) return false;
  }
  return true;
}

GearTrain makeTrain(const Factorization& d, const Factorization& e, int32_t k) {
  GearTrain train;
  for (size_t i = 0; i < usedPlaces(k); ++i) train.stages.emplace_back(d.counts[i], e.counts[i]);
  train.totalTeeth = d.sum + e.sum;
  return train;
}

std::vector<int32_t> allTeethSorted(const GearTrain& t) {
  std::vector<int32_t> teeth;
  for (const auto& [a, b] : t.stages) {
    teeth.push_back(a);
    teeth.push_back(b);
  }
  std::sort(teeth.begin(), teeth.end());
  return teeth;
}

}  // namespace

std::string gearTrainText(const GearTrain& train) {
  std::string text;
  for (size_t i = 0; i < train.stages.size(); ++i) {
    if (i > 0) text += " \u00b7 ";
    text += std::to_string(train.stages[i].first) + "/" + std::to_string(train.stages[i].second);
  }
  return text;
}

bool trainComesFirst(const GearTrain& a, const GearTrain& b) {
  if (a.totalTeeth != b.totalTeeth) return a.totalTeeth < b.totalTeeth;
  const std::vector<int32_t> ta = allTeethSorted(a), tb = allTeethSorted(b);
  if (ta != tb) return ta < tb;
  for (size_t i = 0; i < a.stages.size() && i < b.stages.size(); ++i) {
    if (a.stages[i].first != b.stages[i].first) return a.stages[i].first < b.stages[i].first;
  }
  return false;
}

std::optional<GearTrain> bestTrainFor(uint64_t numerator, uint64_t denominator,
                                      const GearStock& stock, int32_t stages,
                                      const std::optional<StageRatioLimit>& limit) {
  const std::vector<Factorization> drivers = factorizations(stock, stages, numerator);
  if (drivers.empty()) return std::nullopt;
  const std::vector<Factorization> drivens = factorizations(stock, stages, denominator);
  if (drivens.empty()) return std::nullopt;
  // Both lists ascend by sum, so a pair can only win while its sum is at
  // most the best one's.
  std::optional<GearTrain> best;
  for (const Factorization& d : drivers) {
    if (best && d.sum + drivens.front().sum > best->totalTeeth) break;
    for (const Factorization& e : drivens) {
      if (best && d.sum + e.sum > best->totalTeeth) break;
      if (!fitsStock(d, e, stock, stages) || !withinLimit(d, e, stages, limit)) continue;
      GearTrain train = makeTrain(d, e, stages);
      if (!best || trainComesFirst(train, *best)) best = std::move(train);
    }
  }
  return best;
}

bool trainExists(uint64_t numerator, uint64_t denominator, const GearStock& stock, int32_t stages,
                 const std::optional<StageRatioLimit>& limit) {
  const std::vector<Factorization> drivers = factorizations(stock, stages, numerator);
  if (drivers.empty()) return false;
  const std::vector<Factorization> drivens = factorizations(stock, stages, denominator);
  for (const Factorization& d : drivers) {
    for (const Factorization& e : drivens) {
      if (fitsStock(d, e, stock, stages) && withinLimit(d, e, stages, limit)) return true;
    }
  }
  return false;
}

int64_t teethLowerBound(uint64_t numerator, uint64_t denominator, int32_t stages) {
  const double k = stages;
  const double bound = k * (std::pow(static_cast<double>(numerator), 1.0 / k) +
                            std::pow(static_cast<double>(denominator), 1.0 / k));
  // pow is within a few units of the last place; the margin keeps the bound below.
  return static_cast<int64_t>(std::floor(bound * (1.0 - 1e-12)));
}
