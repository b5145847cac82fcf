#include "bigint/leading_limbs.h"

#include <algorithm>
#include <cmath>

// Reading a number from its leading limbs.
//
// The reading. With B = 10^9, the leading limbs of a non-zero X are read from
// the top down into an integer h, h = h * B + (next limb), until h >= B^2, or
// until the limbs run out (then h is exact, and is multiplied by B until it
// reaches B^2, the exponent counting down). With j the index of the last limb
// read, X = h * B^j + R, where R is the part below that limb: 0 <= R < B^j
// for a plain value (its limbs all have its sign), and |R| < 2 B^j for a sum
// a + b read without forming it, whose limbs below j are those of a and b,
// each below B^j. Before each step |h| < B^2, so after it |h| < B^3 + 2B:
// inside 128 bits. So
//
//   |X| = h * B^j * (1 + t),   |t| < 2 B^-2,   B^2 <= h < B^3 + B,
//
// and for a plain value 0 <= t < B^-2. `value` is h rounded to double,
// within 2^-53 relative. Reading a sum costs three limbs, or as many more as
// the top of a and b cancel: h then starts from 0 or a small value and grows
// only once the limbs differ.
//
// The logarithm. For x != 0 read as above, the estimate is
//
//   L^ = fl(fl(log10(value)) + 9 j)
//
// and log10 |x| = log10 h + 9 j + log10(1 + t). Each step is off by little:
//   - log10(1 + t) lies in [0, B^-2 / ln 10) = [0, 4.4e-19);
//   - value = h (1 + d) with |d| <= 2^-53 moves the logarithm by at most
//     2^-53 / ln 10 < 5e-17;
//   - log10(value) lies in [18, 27.01), where a unit in the last place is
//     2^-48; std::log10 is within 2 of them (glibc's bound): 7.2e-15;
//   - 9 j is an integer, exact in a double, and the sum rounds by at most
//     2^-53 |L^|.
// In all |L^ - log10 |x|| < 10^-14 + 2^-52 |log10 |x||. Reading two limbs
// instead would leave t up to B^-1 and the estimate up to 4.4e-10 too low,
// always low: a sum of many such estimates drifts in one direction.

namespace {

// The limb of x at index i as a signed value, 0 above its top.
int64_t signedLimb(const BigInt& x, size_t i, int32_t sign) {
  return i < x.limbs.size() ? sign * static_cast<int64_t>(x.limbs[i]) : 0;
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

double log10Estimate(const BigInt& x) {
  const LeadingLimbs lead = leadingLimbs(x);
  if (lead.sign == 0) return -HUGE_VAL;
  return std::log10(lead.value) + 9.0 * static_cast<double>(lead.exponent);
}
