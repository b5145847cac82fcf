#include "gears/pair_space.h"

#include <algorithm>
#include <utility>

namespace {

bool isCancelled(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

bool stageWithin(uint64_t a, uint64_t b, const StageRatioLimit& limit) {
  return a * limit.denominator <= b * limit.numerator &&
         b * limit.denominator <= a * limit.numerator;
}

std::vector<std::pair<uint64_t, uint64_t>> admissibleStages(const GearStock& stock,
                                                            const StageRatioLimit& limit) {
  std::vector<std::pair<uint64_t, uint64_t>> stages;
  for (int32_t a : stock.counts) {
    for (int32_t b : stock.counts) {
      const auto ua = static_cast<uint64_t>(a), ub = static_cast<uint64_t>(b);
      if (stageWithin(ua, ub, limit)) stages.emplace_back(ua, ub);
    }
  }
  return stages;
}

// Multisets of `left` more stages from stages[first..], as products.
void collectHalves(const std::vector<std::pair<uint64_t, uint64_t>>& stages, size_t first,
                   int32_t left, uint64_t a, uint64_t b,
                   std::vector<std::pair<uint64_t, uint64_t>>& out) {
  if (left == 0) {
    out.emplace_back(a, b);
    return;
  }
  for (size_t i = first; i < stages.size(); ++i) {
    collectHalves(stages, i, left - 1, a * stages[i].first, b * stages[i].second, out);
  }
}

uint64_t multisetCount(uint64_t kinds, int32_t size) {
  uint64_t count = 1;  // C(kinds + size - 1, size), exact at each step
  for (int32_t i = 1; i <= size; ++i) count = count * (kinds + static_cast<uint64_t>(i) - 1) / i;
  return count;
}

// The distinct half trains of `size` stages, ascending by their doubles.
std::vector<RatioFactor> halves(const std::vector<std::pair<uint64_t, uint64_t>>& stages,
                                int32_t size) {
  std::vector<std::pair<uint64_t, uint64_t>> products;
  products.reserve(multisetCount(stages.size(), size));
  collectHalves(stages, 0, size, 1, 1, products);
  std::sort(products.begin(), products.end());
  products.erase(std::unique(products.begin(), products.end()), products.end());
  std::vector<RatioFactor> factors;
  factors.reserve(products.size());
  for (const auto& [a, b] : products) {
    factors.push_back({a, b, static_cast<double>(a) / static_cast<double>(b)});
  }
  std::sort(factors.begin(), factors.end(),
            [](const RatioFactor& x, const RatioFactor& y) { return x.ratio < y.ratio; });
  return factors;
}

}  // namespace

PairSpace productPairs(const GearStock& stock, int32_t stages, const std::atomic<bool>* cancel) {
  PairSpace space;
  space.quotient = true;
  const std::vector<uint64_t> products = sideProducts(stock, stages, cancel);
  if (isCancelled(cancel)) return space;
  for (uint64_t p : products) {
    space.outerList.push_back({1, p, 1 / static_cast<double>(p)});
    space.inner.push_back({p, 1, static_cast<double>(p)});
  }
  return space;
}

PairSpace halfTrainPairs(const GearStock& stock, int32_t stages, const StageRatioLimit& limit,
                         const std::atomic<bool>* cancel) {
  PairSpace space;
  const auto admissible = admissibleStages(stock, limit);
  // The smaller half outside: the heap holds two cursors per outer factor.
  const int32_t small = stages / 2, large = stages - small;
  space.inner = halves(admissible, large);
  if (isCancelled(cancel)) return space;
  if (small == large) {
    space.outerIsInnerReversed = true;
  } else {
    space.outerList = halves(admissible, small);
    std::reverse(space.outerList.begin(), space.outerList.end());
  }
  return space;
}

bool limitBinds(const GearStock& stock, const StageRatioLimit& limit) {
  const auto low = static_cast<uint64_t>(stock.counts.front());
  const auto high = static_cast<uint64_t>(stock.counts.back());
  return !stageWithin(high, low, limit);
}

uint64_t halfTrainWork(const GearStock& stock, int32_t stages, const StageRatioLimit& limit) {
  const uint64_t kinds = admissibleStages(stock, limit).size();
  return multisetCount(kinds, stages - stages / 2);
}
