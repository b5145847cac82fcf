/*
 * Estimates base-10 logarithms for the plots. For a big integer it forwards to log10Estimate. For
 * decimal text it parses by hand: it keeps up to nine significant digits as a mantissa and adds
 * the decimal exponent as an integer. A number like 1e-50000 therefore never has to fit in a
 * double.
 */
#include "plot/log10_estimate.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "bigint/leading_limbs.h"

namespace {

// d1.d2d3... x 10^exponent as a logarithm.
double log10OfLead(std::string_view digits, int64_t exponent) {
  // Builds d1.d2d3..., which lies in [1, 10) because the first digit kept is never zero.
  double mantissa = 0.0;
  double place = 1.0;
  for (const char c : digits) {
    mantissa += (c - '0') * place;
    place /= 10.0;
  }
  return std::log10(mantissa) + static_cast<double>(exponent);
}

}  // namespace

double log10OfMagnitude(const BigInt& x) { return log10Estimate(x); }

bool log10OfDecimalText(std::string_view text, double& value) {
  size_t i = 0;
  // The sign is skipped; only the magnitude is measured.
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::string digits;      // the first significant digits
  int64_t pointShift = 0;  // the power of ten of the first significant digit
  bool seenPoint = false;
  bool seenDigit = false;
  int64_t integerDigits = 0;
  int64_t leadingFractionZeros = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (c >= '0' && c <= '9') {
      seenDigit = true;
      // Leading zeros are not significant. Those after the point are counted to locate the first
      // significant digit.
      if (digits.empty() && c == '0') {
        if (seenPoint) ++leadingFractionZeros;
        continue;
      }
      if (!seenPoint) ++integerDigits;
      // Digits past the ninth are dropped from the mantissa, but integer digits still count toward
      // the exponent.
      if (digits.size() < 9) digits.push_back(c);
    } else {
      // Parsing stops at the first other character, which the check below then requires to start
      // an exponent.
      break;
    }
  }
  if (!seenDigit) return false;
  int64_t exponent = 0;
  if (i < text.size()) {
    if (text[i] != 'e' && text[i] != 'E') return false;
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      // Growth stops once the exponent reaches 2^40, so a very long exponent cannot overflow
      // int64.
      if (exponent < (int64_t{1} << 40)) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  if (digits.empty()) return false;  // zero
  // "345.6" has 3 integer digits, giving a shift of 2. "0.00012" has 3 leading fraction zeros,
  // giving a shift of -4, so 1.2 x 10^-4.
  pointShift = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
  value = log10OfLead(digits, pointShift + exponent);
  return true;
}
