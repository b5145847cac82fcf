#pragma once

// Stage 1 as first built: every denominator through one multiplication, one
// llround, one division and one comparison, with nothing skipped. The
// benchmarks measure the program against it and the tests and the fuzz
// target hold the program's rows against it (sameRows, below); it is never
// part of the program.

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "stage1/range_entry.h"

#if defined(__clang__)
#define VELMORA_PLAIN_O2
#else
#define VELMORA_PLAIN_O2 __attribute__((optimize("O2")))
#endif

// One denominator against a running best, which it updates; true with `row`
// filled when the row is listed. A product that does not round into 64 bits is
// skipped, as the program does (llround leaves it unspecified).
inline VELMORA_PLAIN_O2 bool plainStage1Step(double target, int64_t q, double threshold,
                                             double& best, RangeEntry& row) {
  const double product = static_cast<double>(q) * target;
  if (!(product >= -0x1p63 && product < 0x1p63)) return false;
  const long long p = std::llround(product);
  if (p == 0 && target != 0.0) return false;
  const double ratio = static_cast<double>(p) / static_cast<double>(q);
  const double error = std::fabs(ratio - target);
  if (!(error < best)) return false;
  best = error;
  if (!(error <= threshold)) return false;
  row = RangeEntry{p, q, ratio, error};
  return true;
}

// The rows of q = first..last from a running best of `best`.
inline VELMORA_PLAIN_O2 std::vector<RangeEntry> plainStage1Loop(double target, int64_t first,
                                                                int64_t last, double threshold,
                                                                double& best) {
  std::vector<RangeEntry> rows;
  RangeEntry row;
  for (int64_t q = first; q <= last; ++q) {
    if (plainStage1Step(target, q, threshold, best, row)) rows.push_back(row);
  }
  return rows;
}

// The whole scan over 1..bound from best = 1e18.
inline std::vector<RangeEntry> plainStage1Loop(double target, int64_t bound, double threshold) {
  double best = 1e18;
  return plainStage1Loop(target, 1, bound, threshold, best);
}

// Two row lists are the same when every field of every row is identical.
inline bool sameRows(std::span<const RangeEntry> a, std::span<const RangeEntry> b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].numerator != b[i].numerator || a[i].denominator != b[i].denominator ||
        a[i].ratio != b[i].ratio || a[i].error != b[i].error) {
      return false;
    }
  }
  return true;
}
