#include "gears/pair_space.h"

#include <algorithm>
#include <utility>

#include "cancel/cancel_flag.h"

namespace {

bool stageWithin(uint64_t a, uint64_t b, const StageRatioLimit& limit) {
  return a * limit.denominator <= b * limit.numerator &&
         b * limit.denominator <= a * limit.numerator;
}

// One stage a/b, with the places of a and b in the stock.
struct Stage {
  uint64_t a = 0, b = 0;
  size_t aIndex = 0, bIndex = 0;
};

// The stages within the limit that the stock can build: a stage a/a takes
// two gears of a, which a set may not hold.
std::vector<Stage> admissibleStages(const GearStock& stock, const StageRatioLimit& limit) {
  std::vector<Stage> stages;
  for (size_t i = 0; i < stock.counts.size(); ++i) {
    for (size_t j = 0; j < stock.counts.size(); ++j) {
      const auto a = static_cast<uint64_t>(stock.counts[i]);
      const auto b = static_cast<uint64_t>(stock.counts[j]);
      if (i == j && stock.available[i] < 2) continue;
      if (stageWithin(a, b, limit)) stages.push_back({a, b, i, j});
    }
  }
  return stages;
}

// Multisets of `left` more stages from stages[first..] whose gears the
// stock holds (`uses` counts the gears of each count taken so), as
// out(product of a, product of b).
template <typename Out>
void collectHalves(const GearStock& stock, const std::vector<Stage>& stages, size_t first,
                   int32_t left, uint64_t a, uint64_t b, std::vector<int32_t>& uses, Out& out) {
  if (left == 0) {
    out(a, b);
    return;
  }
  for (size_t i = first; i < stages.size(); ++i) {
    const Stage& s = stages[i];
    ++uses[s.aIndex];
    ++uses[s.bIndex];
    if (uses[s.aIndex] <= stock.available[s.aIndex] &&
        uses[s.bIndex] <= stock.available[s.bIndex]) {
      collectHalves(stock, stages, i, left - 1, a * s.a, b * s.b, uses, out);
    }
    --uses[s.aIndex];
    --uses[s.bIndex];
  }
}

// The distinct products of two counts of the stock, ascending: each side
// of a half train of two stages is one of them.
std::vector<uint64_t> productsOfTwo(const GearStock& stock) {
  std::vector<uint64_t> products;
  for (size_t i = 0; i < stock.counts.size(); ++i) {
    for (size_t j = i; j < stock.counts.size(); ++j) {
      products.push_back(static_cast<uint64_t>(stock.counts[i]) *
                         static_cast<uint64_t>(stock.counts[j]));
    }
  }
  std::sort(products.begin(), products.end());
  products.erase(std::unique(products.begin(), products.end()), products.end());
  return products;
}

// Two-stage halves are told apart by a bitmap over pairs of productsOfTwo
// when it takes at most this many bits (64 MB), instead of sorting them all.
constexpr uint64_t kMaxHalfBitmap = uint64_t{1} << 29;

uint64_t multisetCount(uint64_t kinds, int32_t size) {
  uint64_t count = 1;  // C(kinds + size - 1, size), exact at each step
  for (int32_t i = 1; i <= size; ++i) count = count * (kinds + static_cast<uint64_t>(i) - 1) / i;
  return count;
}

// The distinct half trains of `size` stages, ascending by their doubles.
std::vector<RatioFactor> halves(const GearStock& stock, const std::vector<Stage>& stages,
                                int32_t size) {
  std::vector<std::pair<uint64_t, uint64_t>> products;
  std::vector<int32_t> uses(stock.counts.size(), 0);
  const std::vector<uint64_t> twos = size == 2 ? productsOfTwo(stock) : std::vector<uint64_t>();
  const uint64_t bitmap = static_cast<uint64_t>(twos.size()) * twos.size();
  if (size == 2 && bitmap <= kMaxHalfBitmap) {
    std::vector<uint32_t> index(twos.back() + 1, 0);
    for (size_t i = 0; i < twos.size(); ++i) index[twos[i]] = static_cast<uint32_t>(i);
    std::vector<bool> seen(bitmap, false);
    auto add = [&](uint64_t a, uint64_t b) {
      const uint64_t at = uint64_t{index[a]} * twos.size() + index[b];
      if (seen[at]) return;
      seen[at] = true;
      products.emplace_back(a, b);
    };
    collectHalves(stock, stages, 0, size, 1, 1, uses, add);
  } else {
    products.reserve(multisetCount(stages.size(), size));
    auto add = [&](uint64_t a, uint64_t b) { products.emplace_back(a, b); };
    collectHalves(stock, stages, 0, size, 1, 1, uses, add);
    std::sort(products.begin(), products.end());
    products.erase(std::unique(products.begin(), products.end()), products.end());
  }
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
  space.inner = halves(stock, admissible, large);
  if (isCancelled(cancel)) return space;
  if (small == large) {
    space.outerIsInnerReversed = true;
  } else {
    space.outerList = halves(stock, admissible, small);
    std::reverse(space.outerList.begin(), space.outerList.end());
  }
  return space;
}

bool limitBinds(const GearStock& stock, const StageRatioLimit& limit) {
  const auto low = static_cast<uint64_t>(stock.counts.front());
  const auto high = static_cast<uint64_t>(stock.counts.back());
  return !stageWithin(high, low, limit);
}

namespace {

// At least as many as the distinct halves of `size` of these stages.
uint64_t halvesBound(const GearStock& stock, uint64_t kinds, int32_t size) {
  const uint64_t multisets = multisetCount(kinds, size);
  if (size != 2) return multisets;
  const uint64_t twos = productsOfTwo(stock).size();
  return twos * twos <= kMaxHalfBitmap ? std::min(multisets, twos * twos) : multisets;
}

}  // namespace

uint64_t halfTrainSteps(const GearStock& stock, int32_t stages, const StageRatioLimit& limit) {
  return multisetCount(admissibleStages(stock, limit).size(), stages - stages / 2);
}

uint64_t halfTrainWork(const GearStock& stock, int32_t stages, const StageRatioLimit& limit) {
  return halvesBound(stock, admissibleStages(stock, limit).size(), stages - stages / 2);
}

uint64_t halfTrainPairBound(const GearStock& stock, int32_t stages, const StageRatioLimit& limit) {
  const uint64_t kinds = admissibleStages(stock, limit).size();
  const uint64_t inner = halvesBound(stock, kinds, stages - stages / 2);
  const uint64_t outer = halvesBound(stock, kinds, stages / 2);
  return outer != 0 && inner > UINT64_MAX / outer ? UINT64_MAX : outer * inner;
}
