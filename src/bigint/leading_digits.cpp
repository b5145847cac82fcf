#include "bigint/leading_digits.h"

#include <algorithm>
#include <string_view>

#include "limbs/limb_ops.h"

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
LeadingDigits leadOf(std::string_view digits, int64_t shiftLimbs, size_t count) {
  LeadingDigits lead;
  lead.digits = digits.substr(0, count);
  lead.digits.append(count - lead.digits.size(), '0');
  lead.exponent = static_cast<int64_t>(digits.size()) - 1 + 9 * shiftLimbs;
  return lead;
}

// The quick paths work in 128-bit words: two leading limbs are below 10^18,
// four below 10^36 < 2^120.
using Word128 = unsigned __int128;

Word128 valueOf(LimbSpan a) {
  Word128 v = 0;
  for (size_t i = a.size(); i-- > 0;) v = v * kLimbBase + a[i];
  return v;
}

// The decimal digits of v, written into `buffer` (40 bytes); returns them.
std::string_view wordDigits(Word128 v, char* buffer) {
  char* end = buffer + 40;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(v % 10));
    v /= 10;
  } while (v != 0);
  return std::string_view(p, static_cast<size_t>(end - p));
}

// a + 1.
Limbs incremented(LimbSpan a) {
  const uint64_t one[] = {1};
  return addLimbs(a, one);
}

// 10^0 .. 10^38, every power of ten below 2^128.
struct PowersOfTen {
  Word128 value[39];
  constexpr PowersOfTen() : value() {
    value[0] = 1;
    for (int i = 1; i < 39; ++i) value[i] = value[i - 1] * 10;
  }
};
constexpr PowersOfTen kPowersOfTen;

// Number of decimal digits of v >= 1.
int digitCount(Word128 v) {
  int n = 1;
  while (n < 39 && v >= kPowersOfTen.value[n]) ++n;
  return n;
}

// True, with `lead` set, when every integer in [low, high] has the same
// length and the same first `count` digits (then so has anything between):
// both have L digits and agree after dropping their last L - count.
bool decided(Word128 low, Word128 high, size_t count, int64_t shiftLimbs, LeadingDigits& lead) {
  const int length = digitCount(low);
  if (digitCount(high) != length) return false;
  const int dropped = length > static_cast<int>(count) ? length - static_cast<int>(count) : 0;
  const Word128 head = low / kPowersOfTen.value[dropped];
  if (head != high / kPowersOfTen.value[dropped]) return false;
  char buffer[40];
  lead = leadOf(wordDigits(head, buffer), shiftLimbs, count);
  lead.exponent += dropped;
  return true;
}

LeadingDigits productLeadingDigitsOfLimbs(LimbSpan a, LimbSpan b, size_t count) {
  // a = aHigh B^sa + aLow with 0 <= aLow < B^sa, the same for b; then
  //   aHigh bHigh <= floor(a b / B^(sa + sb)) <= (aHigh + 1)(bHigh + 1) - 1,
  // where a side that was not cut (s = 0) needs no + 1. When both bounds have
  // the same length and the same first digits, so has every number between.
  // First with two leading limbs each, in 128-bit words: both bounds are
  // then at least B when something was cut, so they hold nine digits or more.
  {
    const size_t sa = a.size() > 2 ? a.size() - 2 : 0;
    const size_t sb = b.size() > 2 ? b.size() - 2 : 0;
    const Word128 aHigh = valueOf(a.subspan(sa));
    const Word128 bHigh = valueOf(b.subspan(sb));
    const Word128 low = aHigh * bHigh;
    const Word128 high = (aHigh + (sa > 0)) * (bHigh + (sb > 0)) - 1;
    LeadingDigits lead;
    if (sa == 0 && sb == 0) {
      char buffer[40];
      return leadOf(wordDigits(low, buffer), 0, count);
    }
    if (decided(low, high, count, static_cast<int64_t>(sa + sb), lead)) return lead;
  }
  // Then three limbs each, then the whole product.
  const size_t sa = a.size() > kKeptLimbs ? a.size() - kKeptLimbs : 0;
  const size_t sb = b.size() > kKeptLimbs ? b.size() - kKeptLimbs : 0;
  const LimbSpan aHigh = a.subspan(sa);
  const LimbSpan bHigh = b.subspan(sb);
  const int64_t shift = static_cast<int64_t>(sa + sb);
  const std::string low = limbDigits(multiplyLimbs(aHigh, bHigh));
  if (sa == 0 && sb == 0) return leadOf(low, 0, count);

  const Limbs aUpper = sa > 0 ? incremented(aHigh) : Limbs(aHigh.begin(), aHigh.end());
  const Limbs bUpper = sb > 0 ? incremented(bHigh) : Limbs(bHigh.begin(), bHigh.end());
  const Limbs one{1};
  const std::string high = limbDigits(subtractLimbs(multiplyLimbs(aUpper, bUpper), one));
  // Both bounds are at least B^2, far longer than `count` digits.
  if (low.size() == high.size() && low.compare(0, count, high, 0, count) == 0) {
    return leadOf(low, shift, count);
  }
  return leadOf(limbDigits(multiplyLimbs(a, b)), 0, count);
}

LeadingDigits quotientLeadingDigitsOfLimbs(LimbSpan a, LimbSpan b, size_t count) {
  // Bounds first: with aHigh the top limbs of a (a = aHigh B^sa + aLow) and
  // bHigh those of b, z = a / (b B^(sa - sb)) lies in
  // (aHigh / (bHigh + 1), (aHigh + 1) / bHigh) (no + 1 on a side not cut), so
  // floor(z) lies between the floors of the two. When they share their length
  // and first digits, so does z. First four limbs of a and two of b in
  // 128-bit words (aHigh >= B^3 and bHigh < B^2 keep floor(z) >= B), then
  // five and three limbs, then one exact division.
  if (a.size() >= 4) {
    const size_t sa = a.size() - 4;
    const size_t sb = b.size() > 2 ? b.size() - 2 : 0;
    const Word128 aHigh = valueOf(a.subspan(sa));
    const Word128 bHigh = valueOf(b.subspan(sb));
    const Word128 low = aHigh / (bHigh + (sb > 0));
    const Word128 high = (aHigh + (sa > 0)) / bHigh;
    LeadingDigits lead;
    const int64_t shift = static_cast<int64_t>(sa) - static_cast<int64_t>(sb);
    if (decided(low, high, count, shift, lead)) return lead;
  }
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

}  // namespace

LeadingDigits productLeadingDigits(const BigInt& a, const BigInt& b, size_t count) {
  return productLeadingDigitsOfLimbs(a.limbs, b.limbs, count);
}

LeadingDigits quotientLeadingDigits(const BigInt& a, const BigInt& b, size_t count) {
  return quotientLeadingDigitsOfLimbs(a.limbs, b.limbs, count);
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

std::string errorTextOfQuotient(const BigInt& a, const BigInt& b, int64_t shift) {
  if (BigInt::isZero(a)) return kZeroErrorText;
  return scientificText(quotientLeadingDigits(a, b, kErrorTextDigits), shift);
}

std::string errorTextOfProduct(const BigInt& a, const BigInt& b, int64_t shift) {
  if (BigInt::isZero(a) || BigInt::isZero(b)) return kZeroErrorText;
  return scientificText(productLeadingDigits(a, b, kErrorTextDigits), shift);
}

std::string errorBoundTextOfQuotient(const BigInt& a, const BigInt& b, int64_t shift) {
  if (BigInt::isZero(a)) return kZeroErrorText;
  LeadingDigits lead = quotientLeadingDigits(a, b, kErrorTextDigits);
  // The cut digits D give D 10^(exponent - 6) <= a / b < (D + 1) 10^(exponent - 6);
  // the value is D itself when a 10^(6 - exponent) = D b.
  const int64_t place = lead.exponent - static_cast<int64_t>(kErrorTextDigits - 1);
  const BigInt digits = BigInt::parseFixed(lead.digits, 0);
  BigInt left = a;
  BigInt right = BigInt::mul(digits, b);
  if (place < 0) {
    left = BigInt::mulPow10(left, static_cast<int32_t>(-place));
  } else {
    right = BigInt::mulPow10(right, static_cast<int32_t>(place));
  }
  if (BigInt::compareMagnitude(left, right) == 0) return scientificText(lead, shift);
  std::string up = BigInt::toIntegerText(BigInt::add(digits, BigInt::fromInt64(1)));
  if (up.size() > kErrorTextDigits) {
    up.pop_back();  // 9999999 + 1: 1000000 one place up
    ++lead.exponent;
  }
  lead.digits = std::move(up);
  return scientificText(lead, shift);
}
