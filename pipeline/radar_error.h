#pragma once

#include <cstdint>

#include "bigint/big_int.h"

// The error of a Stage 2 fraction N / D against the target T, all at the
// working scale S,
//
//   e = |divScaled(N, D, S) - T|,
//
// seen through the fraction's offset from the target:
//
//   M = N * 10^S - T * D,   so that   N * 10^S / D = T + M / D.
//
// Stage 2 keeps M exact beside N and D and asks of every probe one question:
// is the candidate's error strictly below the best one? radar_error.cpp
// explains how the estimates below answer it, and when they cannot.

// The leading limbs of a value x: |x| = value * 10^(9 * exponent) * (1 + t)
// with |t| below 2 * 10^-18 plus the rounding to double; `value` lies in
// [10^18, 10^27 + 10^9]. sign is that of x, 0 only for x = 0 (and then
// value is 0).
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

// |M / D| to about fifteen digits: mantissa * 10^(9 * exponent). The mantissa
// lies in (10^-9 / 2, 2 * 10^9); it is 0 only for M = 0.
struct ErrorEstimate {
  double mantissa = 0;
  int64_t exponent = 0;
};

// The estimate from the leading limbs of M and of D (D non-zero).
ErrorEstimate estimateError(const LeadingLimbs& offset, const LeadingLimbs& denominator);

enum class ErrorOrder {
  kSmaller,     // the candidate's error is certainly below the best one
  kNotSmaller,  // certainly not below it
  kTooClose,    // the estimates cannot tell; compare the exact errors
};

// The order of two errors as far as their estimates can tell.
ErrorOrder compareErrorEstimates(const ErrorEstimate& candidate, const ErrorEstimate& best);

// divScaled(N, D, S) - T, exactly: floor(M / D) when N / D is at least 0,
// ceil(M / D) when it is negative. One division of M by D (non-zero), whose
// quotient has as many limbs as the error: a word or two near the lock.
BigInt ratioMinusTarget(const BigInt& offset, const BigInt& numerator, const BigInt& denominator);
