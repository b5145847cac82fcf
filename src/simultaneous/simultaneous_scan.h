#pragma once

#include <cstdint>
#include <vector>

#include "flint/flint_numbers.h"

// One denominator q for several targets x_1..x_d at once: p_i is the integer
// closest to q x_i (a tie away from zero), and q is a row when its measure is
// strictly below that of every smaller q.

inline constexpr size_t kMaxSimultaneousTargets = 16;
// Past this a scan over every q takes too long, and a row that might be
// missing must not be listed as if the list were complete.
inline constexpr uint64_t kMaxSimultaneousDen = 10000000000ULL;

enum class SimultaneousMeasure {
  kError,     // max_i w_i |p_i/q - x_i|
  kDistance,  // max_i w_i |q x_i - p_i|
};

// A target known to lie within `radius` of `mid` (radius 0: it is `mid`).
struct SimultaneousTarget {
  Rational mid;
  Rational radius;
};

struct SimultaneousQuery {
  std::vector<SimultaneousTarget> targets;  // 1 .. kMaxSimultaneousTargets
  std::vector<Rational> weights;            // one per target, each > 0
  SimultaneousMeasure measure = SimultaneousMeasure::kError;
  uint64_t maxDen = 1;  // 1 .. kMaxSimultaneousDen
  unsigned threads = 2;
  // Below this many denominators a second thread costs more than it saves.
  uint64_t splitAbove = uint64_t{1} << 20;
};

struct SimultaneousRow {
  uint64_t den = 0;
  std::vector<Integer> nums;
  Rational measure;              // at the targets' midpoints
  std::vector<Rational> errors;  // p_i/q - x_i at the midpoints, signed
  // A row for every value within the radii, with the same numerators.
  bool certain = true;
};

struct SimultaneousResult {
  std::vector<SimultaneousRow> rows;
  // Every row certain, and no q that is not listed could be a row for some
  // value within the radii.
  bool certified = true;
};

SimultaneousResult simultaneousRows(const SimultaneousQuery& query);
