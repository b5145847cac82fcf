// Expression targets on any bytes up to 512, cut to 10..60 decimals with the
// precision loop capped at 200 digits: either the decimals, written as
// "-"?I.D with exactly that many after the point, or one error line whose
// column lies in the text (0 for the whole text, one past its end for what
// is missing there) — never both, never neither, and no crash or hang. A
// rational's decimals are checked against GMP's own division.
#include <fuzzer/FuzzedDataProvider.h>
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "expr/expression_digits.h"
#include "expr/expression_value.h"

namespace {

constexpr long kCapDigits = 200;

void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

void checkError(const ExprError& error, size_t size) {
  if (error.column < 0 || static_cast<size_t>(error.column) > size + 1) fail("error column");
  if (!error.failed() || error.text().empty()) fail("empty error message");
  if (error.text().find('\n') != std::string::npos) fail("error spans lines");
}

void checkDecimals(const std::string& text, int32_t decimals) {
  size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
  const size_t point = text.find('.');
  if (point == std::string::npos || point == at) fail("no integer digits");
  if (text.size() - point - 1 != static_cast<size_t>(decimals)) fail("decimal count");
  for (; at < text.size(); ++at) {
    if (at != point && (text[at] < '0' || text[at] > '9')) fail("not a digit");
  }
  if (text.find_first_not_of("-0.") == std::string::npos && text[0] == '-') fail("signed zero");
}

// p / q cut toward zero to `decimals`, by GMP.
std::string gmpCut(const Rational& v, int32_t decimals) {
  mpz_t p, q, scale;
  mpz_inits(p, q, scale, nullptr);
  char* raw = fmpz_get_str(nullptr, 10, fmpq_numref(v.get()));
  mpz_set_str(p, raw, 10);
  flint_free(raw);
  raw = fmpz_get_str(nullptr, 10, fmpq_denref(v.get()));
  mpz_set_str(q, raw, 10);
  flint_free(raw);
  const bool negative = mpz_sgn(p) < 0;
  mpz_abs(p, p);
  mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(decimals));
  mpz_mul(p, p, scale);
  mpz_tdiv_q(p, p, q);
  char* text = mpz_get_str(nullptr, 10, p);
  std::string digits(text);
  free(text);
  const bool zero = mpz_sgn(p) == 0;
  mpz_clears(p, q, scale, nullptr);
  if (digits.size() < static_cast<size_t>(decimals) + 1) {
    digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
  }
  std::string out = negative && !zero ? "-" : "";
  out.append(digits, 0, digits.size() - static_cast<size_t>(decimals));
  out.push_back('.');
  out.append(digits, digits.size() - static_cast<size_t>(decimals));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int32_t decimals = input.ConsumeIntegralInRange<int32_t>(10, 60);
  std::string text = input.ConsumeRemainingBytesAsString();
  if (text.size() > 512) text.resize(512);

  auto prepared = prepareExpression(text);
  if (const ExprError* error = std::get_if<ExprError>(&prepared)) {
    checkError(*error, text.size());
    return 0;
  }
  const ExpressionValue& value = std::get<ExpressionValue>(prepared);
  const ExpressionDigits digits = expressionDigits(value, decimals, kCapDigits);
  if (digits.cancelled) fail("cancelled without a flag");
  if (digits.ok == digits.error.failed()) fail("exactly one of decimals and error");
  if (!digits.ok) {
    if (digits.error.text().find('\n') != std::string::npos) fail("error spans lines");
    return 0;
  }
  checkDecimals(digits.text, decimals);
  if (value.rational && digits.text != gmpCut(value.exact, decimals)) fail("rational cut");
  return 0;
}
