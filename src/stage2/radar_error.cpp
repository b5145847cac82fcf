#include "stage2/radar_error.h"

#include <algorithm>

// Deciding a Stage 2 probe from leading limbs.
//
// The problem. A probe asks whether a candidate fraction's error is strictly
// below the best one's, where for a fraction N / D at scale S
//
//   e = |trunc(N * 10^S / D) - T|.
//
// Write y = M / D with the offset M = N * 10^S - T * D, so that
// N * 10^S / D = T + y. T is an integer, so trunc(T + y) is T + floor(y) when
// T + y is at least 0 and T + ceil(y) when it is negative. Either way
//
//   e = floor(|y|) or ceil(|y|),   hence   |y| - 1 < e < |y| + 1.       (1)
//
// The exact e takes a division of M by D, which costs one pass over D per
// limb of the quotient: the whole working scale far from the lock. By (1) the
// order of two errors is already settled by
//
//   |y_best| - |y_cand| > 2   =>   e_cand < e_best   (the move is taken),
//   |y_cand| - |y_best| > 2   =>   e_cand > e_best   (the probe fails),  (2)
//
// and leading limbs tell |y_cand| - |y_best| in one of two ways.
//
// - When y_cand and y_best have the same sign, |y_cand| - |y_best| is
//   +-(y_cand - y_best), and that change is a short product: a numerator
//   move by sigma * s moves M by sigma * s * 10^S and leaves D, so
//
//     y_cand - y_best = sigma * s * 10^S / D,
//
//   and a denominator move by sigma * s from D to D' leaves N, so from
//   y = N * 10^S / D - T
//
//     y_cand - y_best = -sigma * s * N * 10^S / (D * D').
//
//   Neither has a cancelling difference in it: leading limbs give it to
//   fifteen digits however small it is beside y, so a move that changes the
//   error by more than a few units is decided even when it changes only the
//   error's fortieth digit (a numerator far larger than its step does that).
//
// - Otherwise (the move crosses y = 0, or changes y by a few units at most)
//   the magnitudes |y_cand| and |y_best| are estimated and compared.
//
// Leading limbs. With B = 10^9, a reading of M, D, N, a step or 10^S
// (bigint/leading_limbs.h, whose file proves it) is an integer h in
// [B^2, B^3 + B) with an exponent j:
//
//   |X| = h * B^j * (1 + t),   |t| < 2 B^-2.
//
// Estimates. A quotient of readings is the double m with the exponent k, the
// sum of the dividends' exponents less the sum of the divisors': for y = M / D
// and for the numerator's change, m = fl(fl(h_1) / fl(h_2)); for the
// denominator's change, m = fl(fl(fl(h_1) / fl(h_4)) * fl(fl(h_2) / fl(h_5))
// * fl(h_3)). fl rounds to double, within u = 2^-53 relative. The sign is the
// product of the readings' signs, exact. Counting one factor 1 +- 2 B^-2 per
// reading and 1 +- u per rounding (three, or nine), and B^-2 = 10^-18 being
// below u / 100:
//
//   |quantity| = m * B^k * (1 + r),   |r| < 4u with two readings,
//                                     |r| < 10u with five;
//   10^-9 / 2 < m < 2 * 10^9 with two,   1 / 2 < m < 2 * 10^45 with five, (3)
//
// the ranges being those of the quotients of integers in [B^2, B^3 + B),
// widened by the roundings.
//
// The change test. Let P(k) be the double nearest B^k for |k| <= 6. The
// change is certainly above 2 in magnitude when k > 6 (then
// m * B^k > B^6 / 2, by (3)), or when |k| <= 6 and fl(m * P(k)) > 2.5, since
// that is m * B^k within two more roundings, so the change exceeds
// 2.5 (1 - 13u) > 2. With y_cand and y_best of the same sign, the answer is
// then kNotSmaller when the change has the sign of y_best (|y| grows by more
// than 2) and kSmaller when it has the other (|y| falls by more than 2), by
// (2).
//
// The magnitude test. Let K be the larger of the two exponents of y when it
// exceeds 2, and 0 otherwise. Both estimates are scaled to units of B^K: a
// for the candidate, b for the best, each the mantissa times P(k - K), or 0
// when k - K is below -6, where the true scaled value is below
// 2 * 10^9 * B^-7 * (1 + 4u) < 3 * 10^-54 by (3). Otherwise the scaling adds
// two roundings, and with (3) the true scaled value lies within a factor
// 1 +- 7u of the computed one. The code computes, with e = 2^-48 = 32u,
//
//   d = b - a - e * (a + b)   (e times a double is exact; the sum and the two
//                              differences round: d is within 2.01u (a + b)),
//
// and answers kSmaller when d > g, with g = 2.5 for K = 0 and g = 0
// otherwise; kNotSmaller likewise with a and b swapped. Proof for kSmaller
// (the other is its mirror image): the true scaled values A and B' satisfy
// A <= a (1 + 7u) + 3 * 10^-54 and B' >= b (1 - 7u), hence
//
//   B' - A >= d - 2.01u (a + b) + (e - 7u)(a + b) - 3 * 10^-54
//          >= d + 22u (a + b) - 3 * 10^-54.
//
// For K = 0 the scaled values are the values themselves, and d > 2.5 gives
// |y_best| - |y_cand| > 2. For K >= 3 the estimate whose exponent is K is
// scaled by exactly 1, so a + b > 10^-9 / 2 by (3), and d > 0 gives
// B' - A > 11u * 10^-9 - 3 * 10^-54 > 10^-24 > 2 * B^-K, which is
// |y_best| - |y_cand| > 2 once multiplied by B^K. Either way (2) applies.
//
// Doubles hold every scaled value with room to spare: below 2 * 10^27 for
// K = 0, below 2 * 10^9 for K >= 3. An estimate of 0 is exact (M = 0, so
// e = 0): as the best one, nothing can be below it; as the candidate's, it
// enters the comparison as a = 0 with no error at all, and the estimate
// whose exponent is K >= 3 is then the best one.
//
// The fallback. When no test passes, both errors are computed exactly by
// ratioMinusTarget: |M| divided by |D| with its remainder, then floor or
// ceil by the signs, as in the derivation of (1). That is the definition of
// e rewritten, not an approximation, so the fallback decides as a fresh
// divScaled would. It runs when the move changes y by a few units at most,
// which happens near the lock, where the quotient is a word or two and the
// division one pass over D, or when a crossing of y = 0 lands almost as far
// on the other side.

namespace {

// P(power): the double nearest to B^power for |power| <= 6; 0 below.
double powerOfBase(int64_t power) {
  static constexpr double kPowers[] = {1e-54, 1e-45, 1e-36, 1e-27, 1e-18, 1e-9, 1.0,
                                       1e9,   1e18,  1e27,  1e36,  1e45,  1e54};
  if (power < -6) return 0.0;
  return kPowers[power + 6];
}

constexpr double kSlack = 0x1p-48;

// d > g for the scaled pair: `lower` is certainly the smaller by more than 2.
bool clearlyBelow(double lower, double upper, double margin) {
  return upper - lower - kSlack * (lower + upper) > margin;
}

bool changeExceedsTwo(const Estimate& change) {
  if (change.sign == 0 || change.exponent < -6) return false;
  if (change.exponent > 6) return true;
  return change.mantissa * powerOfBase(change.exponent) > 2.5;
}

int32_t signOf(const BigInt& value) {
  return BigInt::isZero(value) ? 0 : value.sign;
}

}  // namespace

Estimate offsetOverDenominator(const LeadingLimbs& offset, const LeadingLimbs& denominator) {
  if (offset.sign == 0) return {};
  return {offset.value / denominator.value, offset.exponent - denominator.exponent,
          offset.sign * denominator.sign};
}

Estimate numeratorMoveChange(int32_t direction, const LeadingLimbs& offsetStep,
                             const LeadingLimbs& denominator) {
  Estimate change = offsetOverDenominator(offsetStep, denominator);
  change.sign *= direction;
  return change;
}

Estimate denominatorMoveChange(int32_t direction, const LeadingLimbs& step,
                               const LeadingLimbs& numerator, const LeadingLimbs& unit,
                               const LeadingLimbs& denominator,
                               const LeadingLimbs& movedDenominator) {
  if (numerator.sign == 0) return {};
  return {
      (step.value / denominator.value) * (numerator.value / movedDenominator.value) * unit.value,
      step.exponent + numerator.exponent + unit.exponent - denominator.exponent -
          movedDenominator.exponent,
      -direction * numerator.sign * denominator.sign * movedDenominator.sign};
}

ErrorOrder compareErrors(const Estimate& candidate, const Estimate& best, const Estimate& change) {
  if (best.sign == 0) return ErrorOrder::kNotSmaller;  // the best error is 0
  if (candidate.sign == best.sign && changeExceedsTwo(change)) {
    return change.sign == best.sign ? ErrorOrder::kNotSmaller : ErrorOrder::kSmaller;
  }
  const int64_t top = std::max(candidate.exponent, best.exponent);
  const int64_t unit = top > 2 ? top : 0;
  const double margin = unit == 0 ? 2.5 : 0.0;
  const double a = candidate.mantissa * powerOfBase(candidate.exponent - unit);
  const double b = best.mantissa * powerOfBase(best.exponent - unit);
  if (clearlyBelow(a, b, margin)) return ErrorOrder::kSmaller;
  if (clearlyBelow(b, a, margin)) return ErrorOrder::kNotSmaller;
  return ErrorOrder::kTooClose;
}

BigInt ratioMinusTarget(const BigInt& offset, const BigInt& numerator, const BigInt& denominator) {
  BigInt remainder;
  BigInt quotient = BigInt::divRemMagnitude(offset, denominator, remainder);
  const int32_t offsetSign = signOf(offset) * signOf(denominator);  // the sign of y
  const bool ratioNegative = signOf(numerator) * signOf(denominator) < 0;
  // floor(y) rounds the magnitude up below zero, ceil(y) above it.
  if (!BigInt::isZero(remainder) && (offsetSign < 0) != ratioNegative) {
    quotient = BigInt::add(quotient, BigInt::fromInt64(1));
  }
  if (!BigInt::isZero(quotient)) quotient.sign = offsetSign;
  return quotient;
}
