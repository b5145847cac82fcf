#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gears/gear_box.h"
#include "gears/gear_target.h"
#include "gears/gear_train.h"

// Gear trains: the closest ratios that k stages of real gears can make.

// Where the candidates come from (see the essay in gear_search.cpp): the
// search chooses, and a caller may ask for the side products whatever the
// limit, or for every train walked one by one, as the tests do to check
// each way against brute force. Only the chosen way is priced for every
// query; the others are for small cases.
enum class GearSpace { kChosen, kSideProducts, kEveryTrain };

struct GearQuery {
  int32_t stages = 3;  // 1..kMaxStages
  GearBox box;
  std::optional<StageRatioLimit> stageRatio;
  size_t top = kDefaultGearTop;  // distinct ratio values wanted, >= 1
  GearSpace space = GearSpace::kChosen;
};

enum class GearSide { kBelow, kAbove, kExact };

// "below", "above", "exact".
const char* gearSideName(GearSide side);

// One ratio value and the train that shows it.
struct GearResult {
  uint64_t numerator = 0;  // reduced
  uint64_t denominator = 1;
  GearTrain train;
  std::string error;  // |p/q - t|, cut to 7 digits as the exact stage prints it
  std::string ppm;    // |p/q - t| / t x 10^6, the same way
  GearSide side = GearSide::kExact;
};

struct GearSearchResult {
  std::string target;
  GearQuery query;
  std::vector<GearResult> results;  // closest first
  // The best train of 1, 2, ..., k stages; a count with no train at all
  // (a stage-ratio limit no pair meets) is left out.
  std::vector<GearResult> perStage;
  bool cancelled = false;
};

// Why the query cannot be searched ("" when it can): fewer than 2k gears in
// the set, a stage count out of range, or more products than the search
// may hold. The message names the option to change.
std::string gearQueryProblem(const GearQuery& query);

// The search. `cancel`, when given and set, ends it early with `cancelled`
// set and the results incomplete.
GearSearchResult searchGearTrains(const GearTarget& target, const GearQuery& query,
                                  const std::atomic<bool>* cancel = nullptr);
