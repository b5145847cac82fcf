#pragma once

#include <cstdint>

#include "bigint/big_int.h"
#include "bigint/leading_limbs.h"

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

// A real number estimated from leading limbs: sign * mantissa * 10^(9 *
// exponent), to about fifteen digits (radar_error.cpp gives the bounds).
// sign is exact, and 0 only for the number 0.
struct Estimate {
  double mantissa = 0;
  int64_t exponent = 0;
  int32_t sign = 0;
};

// y = M / D of a fraction, from the leading limbs of M and of D (non-zero).
Estimate offsetOverDenominator(const LeadingLimbs& offset, const LeadingLimbs& denominator);

// y_cand - y_best when the numerator moves by direction * step: M moves by
// direction * step * 10^S (`offsetStep`, positive) and D stays.
Estimate numeratorMoveChange(int32_t direction, const LeadingLimbs& offsetStep,
                             const LeadingLimbs& denominator);

// y_cand - y_best when the denominator moves by direction * step, from
// `denominator` to `movedDenominator` (both non-zero), N staying:
// -direction * step * N * 10^S / (D * D'). `unit` is 10^S.
Estimate denominatorMoveChange(int32_t direction, const LeadingLimbs& step,
                               const LeadingLimbs& numerator, const LeadingLimbs& unit,
                               const LeadingLimbs& denominator,
                               const LeadingLimbs& movedDenominator);

enum class ErrorOrder {
  kSmaller,     // the candidate's error is certainly below the best one
  kNotSmaller,  // certainly not below it
  kTooClose,    // the estimates cannot tell; compare the exact errors
};

// The order of the candidate's error against the best one's, as far as the
// estimates of y = M / D of both and of their difference y_cand - y_best can
// tell.
ErrorOrder compareErrors(const Estimate& candidate, const Estimate& best, const Estimate& change);

// divScaled(N, D, S) - T, exactly: floor(M / D) when N / D is at least 0,
// ceil(M / D) when it is negative. One division of M by D (non-zero), whose
// quotient has as many limbs as the error: a word or two near the lock.
BigInt ratioMinusTarget(const BigInt& offset, const BigInt& numerator, const BigInt& denominator);
