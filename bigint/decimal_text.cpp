#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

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

// Appends the magnitude in decimal: the top limb without leading zeros,
// every lower limb as exactly nine digits.
void appendMagnitudeDigits(std::string& out, const BigInt& v) {
  char top[10];
  writeNineDigits(top, v.limbs.back());
  size_t lead = 0;
  while (lead < 8 && top[lead] == '0') ++lead;
  const size_t start = out.size();
  const size_t length = (9 - lead) + 9 * (v.limbs.size() - 1);
  out.resize(start + length);
  char* p = out.data() + start;
  for (size_t i = lead; i < 9; ++i) *p++ = top[i];
  for (size_t i = v.limbs.size() - 1; i-- > 0; p += 9) writeNineDigits(p, v.limbs[i]);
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
