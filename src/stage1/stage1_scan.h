#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "stage1/range_entry.h"
#include "stage1/range_row_tail.h"

// The per-denominator test of Stage 1, shared by the bounded scan and the
// perpetual worker: `best` carries the smallest error seen so far.
struct Stage1Search {
  double target = 0.0;
  double threshold = 0.0;
  double best = 1e18;
};

// True when x rounds (halves away from zero) to a signed 64-bit integer:
// x is finite and -2^63 <= x < 2^63. Outside, llround's result is unspecified.
bool roundsIntoInt64(double x);

// Tests denominator q; on a strict improvement updates search.best, and when
// the error is at or under the threshold fills `row` and returns true. A q
// whose product with the target does not round into 64 bits is skipped.
bool testDenominator(Stage1Search& search, int64_t q, RangeEntry& row);

// How the bounded scan shares out its work and how many rows it keeps; the
// defaults are the program's. Tests shrink them to reach the edges cheaply.
struct Stage1ScanPlan {
  int64_t chunkLength = int64_t{1} << 18;  // denominators per chunk
  int threads = 2;                         // at most; fewer on one processor
  size_t maxRows = kMaxRangeRows;
  // When given and set, no further chunk is started and the rows returned
  // are those of the chunks merged so far (a caller that cancels drops them).
  const std::atomic<bool>* cancel = nullptr;
};

// Stage 1 over the denominators 1..bound (none when bound < 1): the last
// plan.maxRows rows of the strict improvements at or under the threshold.
// When `droppedRows` is given it receives the number of earlier rows that were
// left out to stay within plan.maxRows.
std::vector<RangeEntry> scanBestApproximations(double target, int32_t bound, double threshold,
                                               uint64_t* droppedRows = nullptr,
                                               const Stage1ScanPlan& plan = Stage1ScanPlan{});
