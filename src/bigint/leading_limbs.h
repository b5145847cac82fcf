#pragma once

#include <cstdint>

#include "bigint/big_int.h"

// Numbers read from their leading limbs only: what a caller needs to compare
// magnitudes or take logarithms of numbers thousands of limbs long without
// touching the rest. leading_limbs.cpp proves the bounds stated here.

// The leading limbs of a value x: |x| = value * 10^(9 * exponent) * (1 + t)
// with |t| below 2 * 10^-18 plus the rounding to double (below 10^-18, plus
// the rounding, for a plain value); `value` lies in [10^18, 10^27 + 10^9].
// sign is that of x, 0 only for x = 0 (and then value is 0).
struct LeadingLimbs {
  double value = 0;
  int64_t exponent = 0;
  int32_t sign = 0;
};

LeadingLimbs leadingLimbs(const BigInt& x);

// The leading limbs of a + direction * b (direction +1 or -1), read from the
// top of a and b without forming the sum: a few limbs, more only where the
// two cancel.
LeadingLimbs leadingLimbsOfSum(const BigInt& a, int32_t direction, const BigInt& b);

// log10 |x| for x non-zero, from its leading limbs: within
// 10^-14 + 2^-52 * |log10 |x||. -infinity for x = 0.
double log10Estimate(const BigInt& x);
