#pragma once

#include <cstdint>
#include <vector>

#include "pipeline/range_entry.h"

// The per-denominator test of Stage 1, shared by the bounded scan and the
// perpetual worker: `best` carries the smallest error seen so far.
struct Stage1Search {
  double target = 0.0;
  double threshold = 0.0;
  double best = 1e18;
};

// Tests denominator q; on a strict improvement updates search.best, and when
// the error is at or under the threshold fills `row` and returns true.
bool testDenominator(Stage1Search& search, int64_t q, RangeEntry& row);

// Stage 1 over the denominators 1..bound (none when bound < 1).
std::vector<RangeEntry> scanBestApproximations(double target, int32_t bound, double threshold);
