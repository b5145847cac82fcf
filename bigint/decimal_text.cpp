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

// The magnitude in decimal: the top limb without leading zeros, every
// lower limb as exactly nine digits.
std::string magnitudeDigits(const BigInt& v) {
  std::string digits = std::to_string(v.limbs.back());
  digits.reserve(digits.size() + 9 * (v.limbs.size() - 1));
  char group[10];
  for (size_t i = v.limbs.size() - 1; i-- > 0;) {
    uint64_t limb = v.limbs[i];
    for (int j = 8; j >= 0; --j) {
      group[j] = static_cast<char>('0' + limb % 10);
      limb /= 10;
    }
    digits.append(group, 9);
  }
  return digits;
}

}  // namespace

std::string BigInt::toIntegerText(const BigInt& v) {
  std::string digits = magnitudeDigits(v);
  if (v.sign == -1 && !isZero(v)) digits.insert(digits.begin(), '-');
  return digits;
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
