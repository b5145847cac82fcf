#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "bigint/big_int.h"
#include "exact/exact_stage.h"
#include "shapes/fraction_shapes.h"

// The shapes a user asked for, as the command line and the exact window take
// them, before it is decided which path of the exact stage answers them.
struct ShapeRequest {
  std::optional<std::pair<BigInt, BigInt>> denRange;   // A..B, 1 <= A <= B
  std::optional<std::vector<DenominatorItem>> denSet;  // replaces denRange and max-den
  std::optional<BigInt> numLow, numHigh;               // none: unbounded on that side
  std::optional<BigInt> maxNum;                        // -N..N, when no numerator end is given
};

// Denominators from 1 with all numerators, or with -N..N, are today's limits
// and take the continued fraction's path, whose rows are those of max-den
// and max-num byte for byte; any other shape is searched over.
bool takesLimitsPath(const ShapeRequest& request);

// The numerator limit N of the limits path (-N..N written as a range is N),
// or none.
std::optional<BigInt> limitsMaxNum(const ShapeRequest& request);

// Fills `exact` for `request`: maxDen and maxNum on the limits path, shapes
// otherwise. `exact.maxDen` already holds the largest denominator for a
// request without a range or a set.
void applyShapeRequest(const ShapeRequest& request, ExactOptions& exact);
