#include "pipeline/radar_error.h"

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
// and the magnitudes of y are what leading limbs give cheaply.
//
// The estimate. With B = 10^9, let h(X) be the three leading limbs of |X| read
// as one integer, zero limbs appended below when X is shorter, and j(X) its
// limb count minus 3. Then B^2 <= h(X) < B^3 for X non-zero, and
//
//   |X| = h(X) * B^j(X) * (1 + t),   0 <= t < B^-2   (t = 0 up to 3 limbs).
//
// The estimate of |y| is m = fl(fl(h(M)) / fl(h(D))) with exponent
// k = j(M) - j(D), fl being a rounding to double, within u = 2^-53 relative.
// The bound the comparison relies on:
//
//   |y| = m * B^k * (1 + r),   |r| < 4u,   10^-9 / 2 < m < 2 * 10^9.    (3)
//
// Proof: |y| / (m * B^k) is (1 + t_M) / (1 + t_D) times three factors
// within (1 + u)^+-1, one per rounding, so it lies between
// 1 - 3u - B^-2 - O(u^2) and 1 + 3u + B^-2 + O(u^2); B^-2 = 10^-18 is below
// u / 100. h(M) / h(D) lies in (B^-1, B), and the roundings move m from it by
// a factor within 1 + 4u.
//
// The comparison. Let K be the larger of the two exponents when it exceeds
// 2, and 0 otherwise. Both estimates are scaled to units of B^K: a for the
// candidate, b for the best, each the mantissa times the double nearest to
// B^(k - K). B^(k - K) is taken as 0 below B^-4; the true scaled value is then
// below 2 * 10^9 * B^-5 * (1 + 4u) < 3 * 10^-36. Otherwise the scaling adds
// two roundings, and with (3) the true scaled value lies within a factor
// 1 +- 7u of the computed one. The code computes, with e = 2^-48 = 32u,
//
//   d = b - a - e * (a + b)   (e times a double is exact; the sum and the two
//                              differences round: d is within 2.01u (a + b)),
//
// and answers kSmaller when d > g, with g = 2.5 for K = 0 and g = 0
// otherwise; kNotSmaller likewise with a and b swapped. Proof for kSmaller
// (the other is its mirror image): the true scaled values A and B' satisfy
// A <= a (1 + 7u) + 3 * 10^-36 and B' >= b (1 - 7u), hence
//
//   B' - A >= d - 2.01u (a + b) + (e - 7u)(a + b) - 3 * 10^-36
//          >= d + 22u (a + b) - 3 * 10^-36.
//
// For K = 0 the scaled values are the values themselves, and d > 2.5 gives
// |y_best| - |y_cand| > 2. For K >= 3 the estimate whose exponent is K is
// scaled by exactly 1, so a + b > 10^-9 / 2 by (3), and d > 0 gives
// B' - A > 11u * 10^-9 - 3 * 10^-36 > 10^-24 > 2 * B^-K, which is
// |y_best| - |y_cand| > 2 once multiplied by B^K. Either way (2) applies.
//
// Doubles hold every scaled value with room to spare: below 2 * 10^27 for
// K = 0, below 2 * 10^9 for K >= 3. An estimate of 0 (M = 0, so e = 0) goes
// to the exact comparison, which then costs nothing.
//
// The fallback. When neither test passes, both errors are computed exactly
// by ratioMinusTarget: |M| divided by |D| with its remainder, then floor or
// ceil by the signs, as in the derivation of (1). That is the definition of
// e rewritten, not an approximation, so the fallback decides as a fresh
// divScaled would. It runs when the two errors are within about 2 + 2^-46 e
// of each other: near the lock, where the quotient is a word or two and the
// division one pass over D, or at a near tie far from it, which a search
// whose steps shrink with its error rarely meets.

namespace {

struct LeadingLimbs {
  double value;      // fl(h(X))
  int64_t exponent;  // j(X)
};

LeadingLimbs leadingLimbs(const BigInt& x) {
  const std::vector<uint64_t>& limbs = x.limbs;
  const size_t count = limbs.size();
  unsigned __int128 h = limbs[count - 1];
  h = h * BigInt::kBase + (count >= 2 ? limbs[count - 2] : 0);
  h = h * BigInt::kBase + (count >= 3 ? limbs[count - 3] : 0);
  return {static_cast<double>(h), static_cast<int64_t>(count) - 3};
}

// The double nearest to B^power for power in [-4, 2]; 0 below.
double powerOfBase(int64_t power) {
  static constexpr double kPowers[] = {1e-36, 1e-27, 1e-18, 1e-9, 1.0, 1e9, 1e18};
  if (power < -4) return 0.0;
  return kPowers[power + 4];
}

constexpr double kSlack = 0x1p-48;

// d > g for the scaled pair: `lower` is certainly the smaller by more than 2.
bool clearlyBelow(double lower, double upper, double margin) {
  return upper - lower - kSlack * (lower + upper) > margin;
}

int32_t signOf(const BigInt& value) {
  return BigInt::isZero(value) ? 0 : value.sign;
}

}  // namespace

ErrorEstimate estimateError(const BigInt& offset, const BigInt& denominator) {
  if (BigInt::isZero(offset)) return {};
  const LeadingLimbs m = leadingLimbs(offset);
  const LeadingLimbs d = leadingLimbs(denominator);
  return {m.value / d.value, m.exponent - d.exponent};
}

ErrorOrder compareErrorEstimates(const ErrorEstimate& candidate, const ErrorEstimate& best) {
  if (candidate.mantissa == 0 || best.mantissa == 0) return ErrorOrder::kTooClose;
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
