#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "gears/gear_box.h"
#include "gears/gear_stock.h"

// The candidates of the search: every ratio it considers is an outer factor
// times an inner one. The outer factors come in decreasing order of their
// doubles, the inner ones in increasing order, so that for one outer factor
// the ratios grow along the inner list.
struct RatioFactor {
  uint64_t numerator = 1;
  uint64_t denominator = 1;
  double ratio = 1;  // fl(numerator / denominator)
};

struct PairSpace {
  // When both halves have as many stages, the outer list is the inner one
  // reversed, and is not stored twice.
  std::vector<RatioFactor> outerList, inner;
  bool outerIsInnerReversed = false;
  // Side products: the outer factors are 1/B and the inner ones A/1, and a
  // pair's double is the correctly rounded quotient fl(A / B).
  bool quotient = false;

  // The pair's ratio in double: monotone in the inner index, and in the
  // outer one, since every operation rounds monotonically.
  double ratio(uint32_t o, uint32_t i) const {
    if (quotient) {
      return static_cast<double>(inner[i].numerator) / static_cast<double>(outer(o).denominator);
    }
    return outer(o).ratio * inner[i].ratio;
  }
  const RatioFactor& outer(uint32_t o) const {
    return outerIsInnerReversed ? inner[inner.size() - 1 - o] : outerList[o];
  }
  size_t outerSize() const { return outerIsInnerReversed ? inner.size() : outerList.size(); }
};

// Range mode, or a set, with no binding stage-ratio limit: every distinct
// product of k gears as A over every one as B.
PairSpace productPairs(const GearStock& stock, int32_t stages, const std::atomic<bool>* cancel);

// With a binding limit: trains are multisets of k admissible stages (a, b),
// so the candidates are half trains, ceil(k/2) stages times floor(k/2)
// stages, as (product of a, product of b). Only admissible stages are ever
// formed, and a half only from gears the stock holds (a set's a/a stage
// needs two gears of a); in set mode a pair of halves may still use one
// gear twice.
PairSpace halfTrainPairs(const GearStock& stock, int32_t stages, const StageRatioLimit& limit,
                         const std::atomic<bool>* cancel);

// Whether the limit excludes any stage the stock could form.
bool limitBinds(const GearStock& stock, const StageRatioLimit& limit);

// The most distinct half trains halfTrainPairs may hold, 40 bytes each
// while the lists are built, and the most multisets of stages it may walk
// to find them (a few nanoseconds each).
inline constexpr uint64_t kMaxHalfTrainWork = 8000000;
inline constexpr uint64_t kMaxHalfTrainSteps = 60000000;

// At least as many as the multisets of ceil(k/2) admissible stages that
// halfTrainPairs walks.
uint64_t halfTrainSteps(const GearStock& stock, int32_t stages, const StageRatioLimit& limit);

// At least as many as the distinct half trains of ceil(k/2) stages that
// halfTrainPairs holds: the multisets, or for two stages, when fewer, the
// pairs of products of two counts.
uint64_t halfTrainWork(const GearStock& stock, int32_t stages, const StageRatioLimit& limit);

// At least as many as the pairs of half trains halfTrainPairs offers, outer
// times inner (UINT64_MAX when that overflows): the most a merge over them
// can pop.
uint64_t halfTrainPairBound(const GearStock& stock, int32_t stages, const StageRatioLimit& limit);
