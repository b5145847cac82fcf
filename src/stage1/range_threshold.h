#pragma once

#include <cfloat>

// "Soglia Range", Stage 1's bound on |p/q - t|, kept in single precision: it
// must lie above 0 and be finite once narrowed to float. The command line
// refuses a value outside; the window, where a value is typed a character at
// a time, puts the nearest one in its place.
inline constexpr float kMaxRangeThreshold = FLT_MAX;
// What the window puts in place of a value not above 0.
inline constexpr float kRangeThresholdFallback = 0.0001f;

constexpr bool isRangeThreshold(double value) {
  return value > 0.0 && value <= kMaxRangeThreshold;
}

// The window's reading of a typed threshold: 1e39 or inf becomes the largest
// float, and anything not above 0 (nan included) the fallback.
constexpr float clampRangeThreshold(float value) {
  if (!(value > 0.0f)) return kRangeThresholdFallback;
  return value > kMaxRangeThreshold ? kMaxRangeThreshold : value;
}
