/*
 * Reads the exact stage's denominator bound after trimming C-locale blanks: either "10^K", built
 * as a power of ten, or a nonzero run of decimal digits. `bound` is written only on success.
 */
#include "exact/denominator_bound.h"

#include "bigint/decimal_chars.h"

namespace {

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!isDecimalDigit(c)) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isCLocaleSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isCLocaleSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool parseDenominatorBound(std::string_view text, BigInt& bound) {
  text = trimmed(text);
  BigInt value;
  if (text.starts_with("10^")) {
    std::string_view exponent = text.substr(3);
    if (!allDigits(exponent)) return false;
    while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
    // Seven digits are at most 9,999,999, so the accumulation below cannot overflow int32 before
    // the kMaxBoundExponent check.
    if (exponent.size() > 7) return false;
    int32_t k = 0;
    for (char c : exponent) k = k * 10 + (c - '0');
    if (k > kMaxBoundExponent) return false;
    value = BigInt::mulPow10(BigInt::fromInt64(1), k);
  } else {
    if (!allDigits(text)) return false;
    value = BigInt::parseFixed(text, 0);
    if (BigInt::isZero(value)) return false;
  }
  bound = std::move(value);
  return true;
}
