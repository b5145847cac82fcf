#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The gears a train may be built from, and the limits on a train.

inline constexpr int32_t kMinTeeth = 5;
inline constexpr int32_t kMaxTeeth = 400;
inline constexpr int32_t kDefaultLowTeeth = 12;
inline constexpr int32_t kDefaultHighTeeth = 100;
inline constexpr int32_t kMaxStages = 4;
inline constexpr size_t kMaxSetGears = 100;
inline constexpr size_t kDefaultGearTop = 20;
inline constexpr size_t kMaxGearTop = 100000;

// Range mode: any count from low to high, any number of times. Set mode:
// each gear of `set` at most once; a count given twice is two gears.
struct GearBox {
  bool isSet = false;
  int32_t low = kDefaultLowTeeth;
  int32_t high = kDefaultHighTeeth;
  std::vector<int32_t> set;  // as given
};

// "LO..HI" with kMinTeeth <= LO <= HI <= kMaxTeeth. On failure `error` says why.
bool parseTeethRange(std::string_view text, GearBox& box, std::string& error);
// "20,25,30,127": counts from kMinTeeth to kMaxTeeth, at most kMaxSetGears
// of them, blanks around the commas allowed.
bool parseTeethSet(std::string_view text, GearBox& box, std::string& error);
// "12..100" or "20,25,30,127".
std::string gearBoxText(const GearBox& box);

// Every stage's a/b within [1/M, M]: M = numerator / denominator >= 1.
struct StageRatioLimit {
  uint64_t numerator = 1;
  uint64_t denominator = 1;
  std::string text;  // as given, normalised
};

// A decimal M from 1 to kMaxTeeth with at most 6 decimals ("3", "2.5").
bool parseStageRatio(std::string_view text, StageRatioLimit& limit, std::string& error);
