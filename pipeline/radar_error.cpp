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
// The estimate. With B = 10^9, the leading limbs of a non-zero X are read
// from the top down into an integer h, h = h * B + (next limb), until
// h >= B^2, or until the limbs run out (then h is exact, and is multiplied by
// B until it reaches B^2, the exponent counting down). With j the index of
// the last limb read, X = h * B^j + R, where R is the part below that limb:
// |R| < B^j for a plain value, and |R| < 2 B^j for a sum a + b read without
// forming it, whose limbs below j are those of a and b, each below B^j. So
//
//   |X| = h * B^j * (1 + t),   |t| < 2 B^-2,   B^2 <= h < B^3 + B.
//
// Reading a sum this way costs three limbs, or as many more as the top of a
// and b cancel: h then starts from 0 or a small value and grows only once the
// limbs differ.
//
// The estimate of |y| is m = fl(fl(h(M)) / fl(h(D))) with exponent
// k = j(M) - j(D), fl being a rounding to double, within u = 2^-53 relative.
// The bound the comparison relies on:
//
//   |y| = m * B^k * (1 + r),   |r| < 4u,   10^-9 / 2 < m < 2 * 10^9.    (3)
//
// Proof: |y| / (m * B^k) is (1 + t_M) / (1 + t_D) times three factors
// within (1 + u)^+-1, one per rounding, so it lies between
// 1 - 3u - 4B^-2 - O(u^2) and 1 + 3u + 4B^-2 + O(u^2); 4B^-2 = 4 * 10^-18 is
// below u / 25. h(M) / h(D) lies in (B^-1 / 1.000000001, 1.000000001 B), and
// the roundings move m from it by a factor within 1 + 4u.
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
// K = 0, below 2 * 10^9 for K >= 3. An estimate of 0 is exact (M = 0, so
// e = 0): as the best one, nothing can be below it; as the candidate's, it
// enters the comparison as a = 0 with no error at all, and the estimate
// whose exponent is K >= 3 is then the best one.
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

// The limb of x at index i as a signed value, 0 above its top.
int64_t signedLimb(const BigInt& x, size_t i, int32_t sign) {
  return i < x.limbs.size() ? sign * static_cast<int64_t>(x.limbs[i]) : 0;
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

LeadingLimbs leadingLimbs(const BigInt& x) {
  static const BigInt zero;
  return leadingLimbsOfSum(x, 1, zero);
}

LeadingLimbs leadingLimbsOfSum(const BigInt& a, int32_t direction, const BigInt& b) {
  constexpr __int128 kBase = BigInt::kBase;
  constexpr __int128 kTwoLimbs = kBase * kBase;
  const int32_t bSign = direction * b.sign;
  // Below B^2 before each step, so below B^3 + 2B after it: inside 128 bits.
  __int128 h = 0;
  for (size_t i = std::max(a.limbs.size(), b.limbs.size()); i-- > 0;) {
    h = h * kBase + signedLimb(a, i, a.sign) + signedLimb(b, i, bSign);
    if (h >= kTwoLimbs || h <= -kTwoLimbs) {
      return {static_cast<double>(h < 0 ? -h : h), static_cast<int64_t>(i), h < 0 ? -1 : 1};
    }
  }
  if (h == 0) return {};
  LeadingLimbs exact{0, 0, h < 0 ? -1 : 1};
  if (h < 0) h = -h;
  for (; h < kTwoLimbs; --exact.exponent) h *= kBase;
  exact.value = static_cast<double>(h);
  return exact;
}

ErrorEstimate estimateError(const LeadingLimbs& offset, const LeadingLimbs& denominator) {
  if (offset.sign == 0) return {};
  return {offset.value / denominator.value, offset.exponent - denominator.exponent};
}

ErrorOrder compareErrorEstimates(const ErrorEstimate& candidate, const ErrorEstimate& best) {
  if (best.mantissa == 0) return ErrorOrder::kNotSmaller;  // the best error is 0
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
