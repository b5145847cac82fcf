#pragma once

#include <cstdint>

// One Stage 1 row: numerator / denominator with its double ratio and its
// absolute error against the target ("Scarto").
struct RangeEntry {
  int64_t numerator = 0;
  int64_t denominator = 0;
  double ratio = 0.0;
  double error = 0.0;
};
