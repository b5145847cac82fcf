#include "bigint/leading_digits.h"

#include <algorithm>

namespace {

constexpr size_t kKeptLimbs = 3;

// The decimal digits of a limb array (no high zero limbs).
std::string limbDigits(LimbSpan a) {
  std::string text = std::to_string(a.back());
  for (size_t i = a.size() - 1; i-- > 0;) {
    const std::string group = std::to_string(a[i]);
    text.append(9 - group.size(), '0');
    text += group;
  }
  return text;
}

// The first `count` digits of an integer whose digits are `digits`, standing
// for value x B^shiftLimbs; an integer shorter than `count` is padded with
// zeros, which are its digits after the point.
LeadingDigits leadOf(const std::string& digits, int64_t shiftLimbs, size_t count) {
  LeadingDigits lead;
  lead.digits = digits.substr(0, count);
  lead.digits.append(count - lead.digits.size(), '0');
  lead.exponent = static_cast<int64_t>(digits.size()) - 1 + 9 * shiftLimbs;
  return lead;
}

Limbs multiplied(LimbSpan a, LimbSpan b) {
  Limbs out(a.size() + b.size());
  multiplyLimbs(out.data(), a, b);
  trimHighZeroLimbs(out);
  return out;
}

// a + 1.
Limbs incremented(LimbSpan a) {
  const uint64_t one[] = {1};
  return addLimbs(a, one);
}

}  // namespace

LeadingDigits productLeadingDigits(LimbSpan a, LimbSpan b, size_t count) {
  // a = aHigh B^sa + aLow with 0 <= aLow < B^sa, the same for b; then
  //   aHigh bHigh <= floor(a b / B^(sa + sb)) <= (aHigh + 1)(bHigh + 1) - 1,
  // where a side that was not cut (s = 0) needs no + 1. When both bounds have
  // the same length and the same first digits, so has every number between.
  const size_t sa = a.size() > kKeptLimbs ? a.size() - kKeptLimbs : 0;
  const size_t sb = b.size() > kKeptLimbs ? b.size() - kKeptLimbs : 0;
  const LimbSpan aHigh = a.subspan(sa);
  const LimbSpan bHigh = b.subspan(sb);
  const int64_t shift = static_cast<int64_t>(sa + sb);
  const std::string low = limbDigits(multiplied(aHigh, bHigh));
  if (sa == 0 && sb == 0) return leadOf(low, 0, count);

  const Limbs aUpper = sa > 0 ? incremented(aHigh) : Limbs(aHigh.begin(), aHigh.end());
  const Limbs bUpper = sb > 0 ? incremented(bHigh) : Limbs(bHigh.begin(), bHigh.end());
  const Limbs one{1};
  const std::string high = limbDigits(subtractLimbs(multiplied(aUpper, bUpper), one));
  // Both bounds are at least B^2, far longer than `count` digits.
  if (low.size() == high.size() && low.compare(0, count, high, 0, count) == 0) {
    return leadOf(low, shift, count);
  }
  return leadOf(limbDigits(multiplied(a, b)), 0, count);
}

LeadingDigits quotientLeadingDigits(LimbSpan a, LimbSpan b, size_t count) {
  // Bounds first: with aHigh the top five limbs of a (a = aHigh B^sa + aLow)
  // and bHigh the top three of b, z = a / (b B^(sa - sb)) lies in
  // (aHigh / (bHigh + 1), (aHigh + 1) / bHigh), so floor(z) lies in
  // [floor(aHigh / (bHigh + 1)), floor((aHigh + 1) / bHigh)], both at least B.
  // When they share their length and first digits, so does z.
  constexpr size_t kDividendLimbs = kKeptLimbs + 2;
  if (a.size() > kDividendLimbs && b.size() > kKeptLimbs) {
    const LimbSpan aHigh = a.subspan(a.size() - kDividendLimbs);
    const LimbSpan bHigh = b.subspan(b.size() - kKeptLimbs);
    Limbs low, high;
    divideLimbsTruncated(aHigh, incremented(bHigh), low);
    divideLimbsTruncated(incremented(aHigh), bHigh, high);
    const std::string lowDigits = limbDigits(low);
    const std::string highDigits = limbDigits(high);
    if (lowDigits.size() == highDigits.size() &&
        lowDigits.compare(0, count, highDigits, 0, count) == 0) {
      const int64_t shift = static_cast<int64_t>(a.size() - kDividendLimbs) -
                            static_cast<int64_t>(b.size() - kKeptLimbs);
      return leadOf(lowDigits, shift, count);
    }
  }
  // Exactly: with a' = floor(a / B^shift) of nb + 2 limbs (shift < 0:
  // a' = a B^-shift), m = floor(a' / b) = floor(a / (b B^shift)) is at least
  // B: its first nine digits are those of a / b, and its length gives the
  // exponent.
  const int64_t shift = static_cast<int64_t>(a.size()) - static_cast<int64_t>(b.size() + 2);
  Limbs dividend;
  if (shift >= 0) {
    dividend.assign(a.begin() + shift, a.end());
  } else {
    dividend.assign(static_cast<size_t>(-shift), 0);
    dividend.insert(dividend.end(), a.begin(), a.end());
  }
  Limbs quotient;
  divideLimbsTruncated(dividend, b, quotient);
  return leadOf(limbDigits(quotient), shift, count);
}

std::string scientificText(const LeadingDigits& lead, int64_t shift) {
  const int64_t exponent = lead.exponent + shift;
  std::string text(1, lead.digits[0]);
  text += '.';
  text.append(lead.digits, 1, std::string::npos);
  text += exponent < 0 ? "e-" : "e+";
  const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  if (magnitude.size() < 2) text += '0';
  text += magnitude;
  return text;
}
