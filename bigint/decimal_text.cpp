#include <algorithm>
#include <string>

#include "bigint/big_int.h"

namespace {

// White space as the C locale classifies it; bytes outside ASCII are not.
bool isCLocaleSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

// "00" .. "99", so that a limb is written two digits per division.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// out[0..9) = the limb (below 10^9) as exactly nine digits.
void writeNineDigits(char* out, uint64_t limb) {
  auto v = static_cast<uint32_t>(limb);
  for (int i = 7; i >= 1; i -= 2) {
    const uint32_t pair = v % 100;
    v /= 100;
    out[i] = kDigitPairs[2 * pair];
    out[i + 1] = kDigitPairs[2 * pair + 1];
  }
  out[0] = static_cast<char>('0' + v);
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
