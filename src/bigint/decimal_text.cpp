#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bigint/big_int.h"
#include "bigint/decimal_chars.h"

namespace {

// out[0..9) = the limb (below 10^9) as exactly nine digits: the first by one
// division, the other eight r < 10^8 at once in the lanes of a 64-bit word.
// r is split into two 4-digit lanes of 32 bits, each lane into two 2-digit
// lanes of 16 bits, each of those into two digits of 8 bits; every lane
// division is a multiply and shift that is exact in its range (x * 10486
// >> 20 is x / 100 for x < 10^4, y * 103 >> 10 is y / 10 for y < 100) and
// whose product stays inside its lane. The first digit lands in the low
// byte, so the word is stored as is on a little-endian machine (checked
// against printf for every r below 10^8 when this was written).
void writeNineDigits(char* out, uint64_t limb) {
  static_assert(std::endian::native == std::endian::little);
  const auto v = static_cast<uint32_t>(limb);
  const uint32_t first = v / 100000000;
  const uint32_t r = v - first * 100000000;
  out[0] = static_cast<char>('0' + first);
  const uint64_t x = (r / 10000) | (uint64_t{r % 10000} << 32);
  const uint64_t hundreds = ((x * 10486) >> 20) & 0x0000007F0000007Full;
  const uint64_t pairs = ((x - hundreds * 100) << 16) | hundreds;
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000Full;
  const uint64_t digits = (((pairs - tens * 10) << 8) | tens) + 0x3030303030303030ull;
  std::memcpy(out + 1, &digits, 8);
}

#if defined(__SSE2__)
// out[0..18) = two limbs as nine digits each, `high` first: the same lane
// scheme with both limbs in one SSE2 register. The first digit of each limb
// by one division; the four 4-digit quarters of the rest in 16-bit lanes;
// mulhi by 5243 then >> 3 is x / 100 for x < 10^4, mulhi by 6554 is y / 10
// for y < 100; tens and ones interleave into bytes. Checked against printf
// when this was written (a 1-in-7 sweep of the limbs and every lane value).
void writeTwoLimbs(char* out, uint64_t high, uint64_t low) {
  const auto h = static_cast<uint32_t>(high);
  const auto l = static_cast<uint32_t>(low);
  const uint32_t hFirst = h / 100000000;
  const uint32_t lFirst = l / 100000000;
  const uint32_t hRest = h - hFirst * 100000000;
  const uint32_t lRest = l - lFirst * 100000000;
  const uint64_t lanes = uint64_t{hRest / 10000} | uint64_t{hRest % 10000} << 16 |
                         uint64_t{lRest / 10000} << 32 | uint64_t{lRest % 10000} << 48;
  const __m128i v = _mm_cvtsi64_si128(static_cast<long long>(lanes));
  const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(5243)), 3);
  const __m128i belowHundred = _mm_sub_epi16(v, _mm_mullo_epi16(hundreds, _mm_set1_epi16(100)));
  const __m128i pairs = _mm_unpacklo_epi16(hundreds, belowHundred);
  const __m128i tens = _mm_mulhi_epu16(pairs, _mm_set1_epi16(6554));
  const __m128i ones = _mm_sub_epi16(pairs, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
  const __m128i digits =
      _mm_add_epi8(_mm_or_si128(tens, _mm_slli_epi16(ones, 8)), _mm_set1_epi8('0'));
  out[0] = static_cast<char>('0' + hFirst);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 1), digits);
  out[9] = static_cast<char>('0' + lFirst);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 10), _mm_srli_si128(digits, 8));
}
#endif

// Decimal digits of the top limb, without leading zeros.
size_t topLimbDigits(uint64_t limb) {
  size_t n = 1;
  for (uint64_t p = 10; p <= limb && n < 9; p *= 10) ++n;
  return n;
}

// The magnitude in decimal at `out`: the top limb without leading zeros,
// every lower limb as exactly nine digits. Returns the end.
char* writeMagnitudeDigits(char* out, const BigInt& v) {
  char top[9];
  writeNineDigits(top, v.limbs.back());
  const size_t topLength = topLimbDigits(v.limbs.back());
  std::memcpy(out, top + 9 - topLength, topLength);
  out += topLength;
  size_t i = v.limbs.size() - 1;  // limbs below the top, from the highest
#if defined(__SSE2__)
  for (; i >= 2; i -= 2, out += 18) writeTwoLimbs(out, v.limbs[i - 1], v.limbs[i - 2]);
#endif
  for (; i-- > 0; out += 9) writeNineDigits(out, v.limbs[i]);
  return out;
}

size_t magnitudeLength(const BigInt& v) {
  return topLimbDigits(v.limbs.back()) + 9 * (v.limbs.size() - 1);
}

void appendMagnitudeDigits(std::string& out, const BigInt& v) {
  const size_t start = out.size();
  out.resize(start + magnitudeLength(v));
  writeMagnitudeDigits(out.data() + start, v);
}

std::string magnitudeDigits(const BigInt& v) {
  std::string digits;
  appendMagnitudeDigits(digits, v);
  return digits;
}

}  // namespace

std::string BigInt::toIntegerText(const BigInt& v) {
  std::string digits;
  appendIntegerText(digits, v);
  return digits;
}

void BigInt::appendIntegerText(std::string& out, const BigInt& v) {
  if (v.sign == -1 && !isZero(v)) out += '-';
  appendMagnitudeDigits(out, v);
}

size_t BigInt::digitCount(const BigInt& a) {
  return magnitudeLength(a);
}

size_t BigInt::integerTextLength(const BigInt& v) {
  return (v.sign == -1 && !isZero(v) ? 1 : 0) + magnitudeLength(v);
}

char* BigInt::writeIntegerText(char* out, const BigInt& v) {
  if (v.sign == -1 && !isZero(v)) *out++ = '-';
  return writeMagnitudeDigits(out, v);
}

std::string BigInt::toFixed(const BigInt& v, int32_t scale, int32_t decimals) {
  std::string digits = magnitudeDigits(v);
  const size_t s = static_cast<size_t>(scale);
  if (digits.size() <= s) digits.insert(0, s - digits.size() + 1, '0');
  const size_t integerLength = digits.size() - s;
  const size_t fractionLength = std::min(static_cast<size_t>(decimals), s);
  std::string text;
  text.reserve(integerLength + fractionLength + 2);
  if (v.sign == -1 && !isZero(v)) text.push_back('-');
  text.append(digits, 0, integerLength);
  text.push_back('.');
  text.append(digits, integerLength, fractionLength);
  return text;
}

BigInt BigInt::parseFixed(std::string_view text, int32_t scale) {
  std::string s;
  s.reserve(text.size());
  for (char c : text) {
    if (isCLocaleSpace(c)) continue;
    s.push_back(c == ',' ? '.' : c);
  }
  if (s.empty()) return BigInt{};
  int32_t sign = 1;
  std::string_view rest = s;
  if (rest.front() == '-') {
    sign = -1;
    rest.remove_prefix(1);
  }
  const size_t point = rest.find('.');
  std::string_view integerPart = rest.substr(0, point);
  std::string_view fractionPart =
      point == std::string_view::npos ? std::string_view{} : rest.substr(point + 1);
  const size_t s_scale = static_cast<size_t>(scale);
  if (fractionPart.size() > s_scale) fractionPart = fractionPart.substr(0, s_scale);

  std::string digits;
  digits.reserve(integerPart.size() + s_scale);
  for (char c : integerPart) {
    if (isDecimalDigit(c)) digits.push_back(c);
  }
  for (char c : fractionPart) {
    if (isDecimalDigit(c)) digits.push_back(c);
  }
  // The fraction's missing places, counted before non-digits were dropped.
  digits.append(s_scale - fractionPart.size(), '0');
  if (digits.empty()) return BigInt{};

  BigInt r;
  r.sign = sign;
  r.limbs.clear();
  r.limbs.reserve(digits.size() / 9 + 1);
  for (size_t end = digits.size(); end > 0;) {
    const size_t begin = end >= 9 ? end - 9 : 0;
    uint64_t limb = 0;
    for (size_t i = begin; i < end; ++i) limb = limb * 10 + static_cast<uint64_t>(digits[i] - '0');
    r.limbs.push_back(limb);
    end = begin;
  }
  trim(r);
  return r;
}
