#pragma once

#include <functional>

#include "bigint/big_int.h"
#include "exact/exact_interval.h"
#include "exact/exact_stage.h"
#include "shapes/fraction_shapes.h"

// The exact stage for denominators and numerators of a given shape
// (fraction_shapes.h): the rows, their certainty and the simplest fraction,
// each found by searching the allowed denominators (first_inside.cpp), not by
// the continued fraction, which knows only the denominators 1, 2, 3, ...

// The target |t| = p / q (q = 10^decimals for a decimal, decimals < 0 for a
// rational), its sign, and the interval's ends as offsets on |t|.
struct ShapedTarget {
  const BigInt& p;
  const BigInt& q;
  int32_t decimals;
  bool negative;
  const IntervalOffsets& ends;
};

// Fills the simplest fraction and rowsOmitted of `result`, hands it to
// `onSummary`, then each kept row to `onRow` until it returns false.
void streamShapedRows(ExactResult& result, const ShapedTarget& target, const ExactOptions& options,
                      const FractionShapes& shapes,
                      const std::function<void(const ExactResult&)>& onSummary,
                      const ExactRowSink& onRow);

// The simplest fraction of the interval (open with options.openInterval),
// cut at t by the side, with the denominators and numerators of `shapes`.
void setShapedSimplest(ExactResult& result, const ShapedTarget& target,
                       const ExactOptions& options, const FractionShapes& shapes);

// How many rows the number numerator / denominator (denominator > 0) has
// over the shapes, on the side: they are made, one search each.
BigInt countShapedRows(const BigInt& numerator, const BigInt& denominator,
                       const ExactOptions& options, const FractionShapes& shapes);

// Whether the row's fraction lies strictly inside the interval.
bool isStrictlyInside(const ExactRow& row, const ShapedTarget& target);
