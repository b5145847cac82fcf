// Logarithms with a rational value are exact rationals, in every form they
// can be written, while irrational ones still go through the balls. The
// values are worked out by hand: log_b(x) = p/q exactly when x^q = b^p.
#include "expr/exact_logarithm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expr/expression_digits.h"
#include "expr/expression_value.h"

namespace {

// "p/q" for an exact rational, "ball" for a value left to Arb, or the error.
std::string exactValueOf(const std::string& text) {
  auto prepared = prepareExpression(text);
  if (const ExprError* error = std::get_if<ExprError>(&prepared)) return "error:" + error->text();
  const ExpressionValue& value = std::get<ExpressionValue>(prepared);
  if (!value.rational) return "ball";
  char* raw = fmpq_get_str(nullptr, 10, value.exact.get());
  std::string written(raw);
  flint_free(raw);
  return written;
}

// The digits as --expr prints them, or the error, with the precision capped.
std::string digitsOf(const std::string& text, int decimals, long capDigits) {
  auto prepared = prepareExpression(text);
  if (const ExprError* error = std::get_if<ExprError>(&prepared)) return "error:" + error->text();
  const ExpressionDigits digits =
      expressionDigits(std::get<ExpressionValue>(prepared), decimals, capDigits);
  return digits.ok ? digits.text : "error:" + digits.error.text();
}

TEST(ExactLogarithm, RationalValuesAreExactInEveryForm) {
  const struct {
    std::string text;
    std::string value;
  } cases[] = {
      // Whole powers of the base, both ways.
      {"log2(8)", "3"},
      {"log2(1/8)", "-3"},
      {"log10(1000)", "3"},
      {"log10(0.001)", "-3"},
      {"log(8, 2)", "3"},
      {"log(1e-6, 0.01)", "3"},
      {"log(32, 1/2)", "-5"},
      {"log(10^300, 1000)", "100"},
      // Both x and b powers of a common root: 8 = 2^3, 4 = 2^2; 1/9 = 3^-2, 27 = 3^3.
      {"log(8, 4)", "3/2"},
      {"log(1/9, 27)", "-2/3"},
      {"log(2, 32)", "1/5"},
      {"log(0.5, 0.25)", "1/2"},
      {"log(36, 216)", "2/3"},
      {"log(216, 36)", "3/2"},
      // Rational roots: 4/9 = (2/3)^2, 8/27 = (2/3)^3, 9/4 = (2/3)^-2.
      {"log(4/9, 8/27)", "2/3"},
      {"log(9/4, 8/27)", "-2/3"},
      {"log(2^60*3^60, 6^4)", "15"},
      // 1 is b^0 for every base; ln x is rational only there.
      {"log(1, 7)", "0"},
      {"ln(1)", "0"},
      {"log(1)", "0"},
      // Inside a rational expression, and as an exponent.
      {"log(8, 4) + 1/2", "2"},
      {"2^log(8, 2)", "8"},
      // The exponents reach millions: 2^2000000 is 4^1000000.
      {"log10(1e1000000)", "1000000"},
      {"log(2^2000000, 4)", "1000000"},
      // Irrational: no x^q = b^p.
      {"log(3, 2)", "ball"},
      {"log2(3)", "ball"},
      {"log10(2)", "ball"},
      {"ln(2)", "ball"},
      {"log(2)", "ball"},
      {"log(8, 6)", "ball"},
      {"log(12, 18)", "ball"},  // 2^2 3 against 2 3^2
      {"log(4/9, 2/9)", "ball"},
      {"log(2^60*3^61, 6^4)", "ball"},
      {"log(2^2000000*3, 2)", "ball"},
      {"log(8, pi)", "ball"},
      // Outside the domain nothing is exact; the balls report the error.
      {"log(1, 1)", "ball"},
      {"log(0, 2)", "ball"},
      {"log(8, -2)", "ball"},
  };
  for (const auto& c : cases) EXPECT_EQ(exactValueOf(c.text), c.value) << c.text;
}

TEST(ExactLogarithm, DigitsAreDecidedWhereTheBallStraddledACut) {
  const struct {
    std::string text;
    std::string digits;
  } cases[] = {
      {"log10(0.001)", "-3.0000000000"},
      {"log(8, 2)", "3.0000000000"},
      {"log(2, 32)", "0.2000000000"},
      {"log(8, 4)", "1.5000000000"},
      {"log(1/9, 27)", "-0.6666666666"},
      // Inside an expression that is not rational the exact value is the ball.
      {"log(8, 2) + sqrt(4)", "5.0000000000"},
      {"log(3, 2)", "1.5849625007"},
      // The domain errors stay those the balls report; log(1, 1) is no 0.
      {"log(1, 1)", "error:column 8: log to base 1"},
      {"log(8, 1)", "error:column 8: log to base 1"},
      {"log(0, 2)", "error:column 1: log is defined only above 0"},
      {"log(-8, 2)", "error:column 1: log is defined only above 0"},
      {"log(8, -2)", "error:column 8: the base of log is defined only above 0"},
      {"log2(0)", "error:column 1: log2 is defined only above 0"},
      {"ln(-1)", "error:column 1: ln is defined only above 0"},
      {"log(8, 2/0)", "error:column 10: division by zero"},
  };
  for (const auto& c : cases) EXPECT_EQ(digitsOf(c.text, 10, 1000), c.digits) << c.text;
}

// Brute force over small rationals: log_b(x) is p/q exactly when x^q = b^p,
// and for numerators and denominators up to 12 every such relation has
// |p|, q <= 4 (the largest exponent of a prime power up to 12 is 3, of 2).
TEST(ExactLogarithm, AgreesWithBruteForceOverSmallRationals) {
  std::vector<Rational> values;
  for (long n = 1; n <= 12; ++n) {
    for (long d = 1; d <= 12; ++d) {
      Rational r;
      fmpq_set_si(r.get(), n, static_cast<ulong>(d));
      bool seen = false;
      for (const Rational& v : values) seen = seen || fmpq_equal(v.get(), r.get());
      if (!seen) values.push_back(std::move(r));
    }
  }
  for (const Rational& x : values) {
    for (const Rational& b : values) {
      if (fmpq_is_one(b.get())) continue;
      Rational expected, left, right;
      bool rational = false;
      for (long q = 1; q <= 4 && !rational; ++q) {
        for (long p = -4; p <= 4 && !rational; ++p) {
          fmpq_pow_si(left.get(), x.get(), q);
          fmpq_pow_si(right.get(), b.get(), p);
          if (fmpq_equal(left.get(), right.get())) {
            fmpq_set_si(expected.get(), p, static_cast<ulong>(q));
            rational = true;
          }
        }
      }
      Rational found;
      const bool exact = exactLogarithm(x, b, found);
      char* xs = fmpq_get_str(nullptr, 10, x.get());
      char* bs = fmpq_get_str(nullptr, 10, b.get());
      const std::string where = std::string("log(") + xs + ", " + bs + ")";
      flint_free(xs);
      flint_free(bs);
      ASSERT_EQ(exact, rational) << where;
      if (rational) {
        EXPECT_TRUE(fmpq_equal(found.get(), expected.get())) << where;
      }
    }
  }
}

}  // namespace
