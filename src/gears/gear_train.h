#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gears/gear_box.h"
#include "gears/gear_stock.h"

// One train: its stages as (driver, driven) tooth counts. Drivers and
// drivens are each sorted ascending and paired in that order, which is the
// pairing that keeps every stage's ratio nearest 1 (for the largest of
// |log a_i - log b_i|, the sorted matching is optimal), so a stage-ratio
// limit holds for some pairing exactly when it holds for this one.
struct GearTrain {
  std::vector<std::pair<int32_t, int32_t>> stages;
  int32_t totalTeeth = 0;
};

// "a1/b1 · a2/b2 · a3/b3".
std::string gearTrainText(const GearTrain& train);

// The order among trains of one ratio: the smaller total of teeth, then
// the lexicographically smaller sorted list of all its tooth counts, then
// the smaller sorted list of drivers. True when a comes first.
bool trainComesFirst(const GearTrain& a, const GearTrain& b);

// The first train, in that order, whose drivers multiply to `numerator`
// and drivens to `denominator`, built from the stock within the limit;
// nothing when no such train exists.
std::optional<GearTrain> bestTrainFor(uint64_t numerator, uint64_t denominator,
                                      const GearStock& stock, int32_t stages,
                                      const std::optional<StageRatioLimit>& limit);

// Whether some train of the stock within the limit has these products: the
// same trains as bestTrainFor, but it stops at the first one.
bool trainExists(uint64_t numerator, uint64_t denominator, const GearStock& stock, int32_t stages,
                 const std::optional<StageRatioLimit>& limit);

// A lower bound on the total teeth of any train with these products: k
// counts with product P add up to at least k P^(1/k).
int64_t teethLowerBound(uint64_t numerator, uint64_t denominator, int32_t stages);
