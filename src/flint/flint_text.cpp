/*
 * Writes FLINT integers and rationals as decimal text and converts FLINT integers to BigInt.
 */
#include "flint/flint_text.h"

std::string digitsOf(const fmpz* v) {
  // A null buffer makes FLINT allocate the string, so it is released with flint_free after it is
  // copied.
  char* raw = fmpz_get_str(nullptr, 10, v);
  std::string text(raw);
  flint_free(raw);
  return text;
}

// The digits of |scaled| are left-padded to at least decimals + 1, so the integer part is never
// empty. For example, scaled = -5 with decimals = 3 gives "0005" and then "-0.005".
std::string decimalText(const fmpz* scaled, long decimals) {
  Integer magnitude;
  fmpz_abs(magnitude.get(), scaled);
  std::string digits = digitsOf(magnitude.get());
  const size_t width = static_cast<size_t>(decimals);
  if (digits.size() <= width) {
    std::string padded(width + 1 - digits.size(), '0');
    padded += digits;
    digits.swap(padded);
  }
  std::string text = fmpz_sgn(scaled) < 0 ? "-" : "";
  text.append(digits, 0, digits.size() - width);
  if (width > 0) {
    text.push_back('.');
    text.append(digits, digits.size() - width, width);
  }
  return text;
}

std::string rationalText(const fmpq* v) {
  char* raw = fmpq_get_str(nullptr, 10, v);
  std::string text(raw);
  flint_free(raw);
  return text;
}

BigInt bigIntOf(const fmpz* v) {
  Integer magnitude;
  fmpz_abs(magnitude.get(), v);
  // Only the magnitude's digits are parsed; the sign is set afterwards.
  BigInt b = BigInt::parseFixed(digitsOf(magnitude.get()), 0);
  if (fmpz_sgn(v) < 0) b.sign = -1;
  return b;
}
