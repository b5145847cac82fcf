// Expression targets at 1000 decimals against MPFR, which computes each value
// on its own with a wide margin and is then cut toward zero; the boundary
// cases of the cut; the errors with their columns; the limits.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "expr/expression_digits.h"
#include "expr/expression_parser.h"
#include "expr/expression_value.h"

namespace {

constexpr int kDecimals = 1000;
constexpr mpfr_prec_t kOracleBits = 4000;

// x * 10^d cut toward zero by MPFR, written "-"?I.D with d decimals.
std::string mpfrCut(const std::function<void(mpfr_t)>& compute, int decimals) {
  mpfr_t x, scale;
  mpfr_inits2(kOracleBits, x, scale, nullptr);
  compute(x);
  mpfr_ui_pow_ui(scale, 10, static_cast<unsigned long>(decimals), MPFR_RNDN);
  mpfr_mul(x, x, scale, MPFR_RNDN);
  mpz_t cut;
  mpz_init(cut);
  mpfr_get_z(cut, x, MPFR_RNDZ);
  const bool negative = mpz_sgn(cut) < 0;
  mpz_abs(cut, cut);
  char* raw = mpz_get_str(nullptr, 10, cut);
  std::string digits(raw);
  free(raw);
  mpz_clear(cut);
  mpfr_clears(x, scale, nullptr);
  if (digits.size() < static_cast<size_t>(decimals) + 1) {
    digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
  }
  std::string text = negative ? "-" : "";
  text.append(digits, 0, digits.size() - static_cast<size_t>(decimals));
  text.push_back('.');
  text.append(digits, digits.size() - static_cast<size_t>(decimals));
  return text;
}

// "ok:<digits>" or "error:<message>", the way a caller sees the outcome.
std::string digitsOf(const std::string& text, int decimals, long capDigits = 100000) {
  auto prepared = prepareExpression(text);
  std::string outcome;
  if (const ExprError* error = std::get_if<ExprError>(&prepared)) {
    outcome = "error:";
    outcome.append(error->text());
    return outcome;
  }
  const ExpressionDigits digits =
      expressionDigits(std::get<ExpressionValue>(prepared), decimals, capDigits);
  outcome = digits.ok ? "ok:" : "error:";
  outcome.append(digits.ok ? digits.text : digits.error.text());
  return outcome;
}

using Oracle = std::function<void(mpfr_t)>;

// Small helpers for the oracle side, in MPFR's own functions.
Oracle ratio(long p, long q) {
  return [=](mpfr_t x) {
    mpfr_set_si(x, p, MPFR_RNDN);
    mpfr_div_si(x, x, q, MPFR_RNDN);
  };
}
Oracle unary(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), Oracle arg) {
  return [=](mpfr_t x) {
    arg(x);
    f(x, x, MPFR_RNDN);
  };
}
Oracle constant(int (*f)(mpfr_ptr, mpfr_rnd_t)) {
  return [=](mpfr_t x) { f(x, MPFR_RNDN); };
}
Oracle binary(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t), Oracle a, Oracle b) {
  return [=](mpfr_t x) {
    mpfr_t y;
    mpfr_init2(y, kOracleBits);
    a(x);
    b(y);
    f(x, x, y, MPFR_RNDN);
    mpfr_clear(y);
  };
}
Oracle integer(long n) {
  return ratio(n, 1);
}

int phiOf(mpfr_ptr x, mpfr_rnd_t r) {
  mpfr_sqrt_ui(x, 5, r);
  mpfr_add_ui(x, x, 1, r);
  return mpfr_div_2ui(x, x, 1, r);
}
int lnOf(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t r) {
  return mpfr_log(y, x, r);
}
int cubeRoot(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t r) {
  return mpfr_cbrt(y, x, r);
}
int fifthRoot(mpfr_ptr y, mpfr_srcptr x, mpfr_rnd_t r) {
  return mpfr_rootn_ui(y, x, 5, r);
}

TEST(ExpressionValues, ThousandDecimalsAgreeWithMpfr) {
  struct Case {
    std::string text;
    Oracle oracle;
  };
  const Oracle pi = constant(mpfr_const_pi);
  const Oracle e = unary(mpfr_exp, integer(1));
  const std::vector<Case> cases = {
      // Precedence and exact rationals.
      {"1+2*3^2", integer(19)},
      {"-2^2", integer(-4)},
      {"2^3^2", integer(512)},
      {"(1+2)*3-4/8", ratio(17, 2)},
      {"2^-1^2 - 1", ratio(-1, 2)},
      {"1/3", ratio(1, 3)},
      {"-(22/7)", ratio(-22, 7)},
      {"0.1+0.2", ratio(3, 10)},
      {"1.5e-3*2e2", ratio(3, 10)},
      {"(-3)^3/2^-2", integer(-108)},
      // Constants.
      {"pi", pi},
      {"e", e},
      {"phi", constant(phiOf)},
      {"euler", constant(mpfr_const_euler)},
      {"catalan", constant(mpfr_const_catalan)},
      // Every function.
      {"sqrt(2)", unary(mpfr_sqrt, integer(2))},
      {"cbrt(-2)", unary(cubeRoot, integer(-2))},
      {"root(-7, 5)", unary(fifthRoot, integer(-7))},
      {"exp(1/3)", unary(mpfr_exp, ratio(1, 3))},
      {"ln(2)", unary(lnOf, integer(2))},
      {"log(10)", unary(lnOf, integer(10))},
      {"log(5, 3)", binary(mpfr_div, unary(lnOf, integer(5)), unary(lnOf, integer(3)))},
      {"log2(3)", unary(mpfr_log2, integer(3))},
      {"log10(2)", unary(mpfr_log10, integer(2))},
      {"log(3)/log(2)", unary(mpfr_log2, integer(3))},
      {"sin(1)", unary(mpfr_sin, integer(1))},
      {"cos(-1)", unary(mpfr_cos, integer(-1))},
      {"tan(1)", unary(mpfr_tan, integer(1))},
      {"asin(1/3)", unary(mpfr_asin, ratio(1, 3))},
      {"acos(-1/3)", unary(mpfr_acos, ratio(-1, 3))},
      {"atan(2)", unary(mpfr_atan, integer(2))},
      {"sinh(1/2)", unary(mpfr_sinh, ratio(1, 2))},
      {"cosh(1/2)", unary(mpfr_cosh, ratio(1, 2))},
      {"tanh(-1/2)", unary(mpfr_tanh, ratio(-1, 2))},
      {"gamma(1/3)", unary(mpfr_gamma, ratio(1, 3))},
      {"gamma(-2.5)", unary(mpfr_gamma, ratio(-5, 2))},
      {"zeta(3)", unary(mpfr_zeta, integer(3))},
      // Fractional powers and mixtures.
      {"2^(1/12)", binary(mpfr_pow, integer(2), ratio(1, 12))},
      {"pi^2/6", binary(mpfr_div, binary(mpfr_mul, pi, pi), integer(6))},
      {"e^pi - pi", binary(mpfr_sub, binary(mpfr_pow, e, pi), pi)},
      {"-sqrt(3)/2", binary(mpfr_div, unary(mpfr_neg, unary(mpfr_sqrt, integer(3))), integer(2))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(digitsOf(c.text, kDecimals), "ok:" + mpfrCut(c.oracle, kDecimals)) << c.text;
  }
}

TEST(ExpressionValues, CutIsTowardZeroAndExactAtTheBoundaries) {
  struct Case {
    std::string text;
    int decimals;
    std::string expected;
  };
  const std::vector<Case> cases = {
      // A terminating decimal is exact; so is any rational.
      {"1/4", 10, "ok:0.2500000000"},
      {"-1/8", 10, "ok:-0.1250000000"},
      {"2/3", 10, "ok:0.6666666666"},
      {"-2/3", 10, "ok:-0.6666666666"},
      {"10^20+1/2", 10, "ok:100000000000000000000.5000000000"},
      // Negative values cut toward zero, not down.
      {"-pi", 10, "ok:-3.1415926535"},
      // A ball around 0 narrower than a unit of the last place cuts to 0 on both ends.
      {"pi-pi", 10, "ok:0.0000000000"},
      {"sin(pi)", 10, "ok:0.0000000000"},
      // sin(pi/6) = 1/2 sits on a boundary that no ball separates.
      {"sin(pi/6)", 10,
       "error:cannot cut the value to 10 decimals at 2000 digits: it lies on or too near the "
       "boundary between 0.4999999999 and 0.5000000000; 0 decimals are certain"},
      {"1+sin(pi/6)/1000", 10,
       "error:cannot cut the value to 10 decimals at 2000 digits: it lies on or too near the "
       "boundary between 1.0004999999 and 1.0005000000; 3 decimals are certain"},
  };
  for (const Case& c : cases) EXPECT_EQ(digitsOf(c.text, c.decimals, 2000), c.expected) << c.text;
}

// At the cap, a ball still wider than a unit of the last decimal says that
// the precision ran out, whatever its ends cut to; only a narrower one that
// straddles a boundary of the cut blames the boundary. A small cap keeps each
// case a few evaluations at a few dozen bits.
TEST(ExpressionValues, PrecisionRunningOutIsNotABoundary) {
  const std::string ranOut = "a higher --max-precision (at most 1000000) may decide it";
  const struct {
    std::string text;
    long capDigits;
    std::string expected;
  } cases[] = {
      {"sin(1e1000000)", 10,
       "error:cannot cut the value to 10 decimals at 10 digits: the precision ran out, the value "
       "is only known to lie between -1.0000000000 and 1.0000000000; 0 decimals are certain; " +
           ranOut},
      // 0.5 enclosed at 34 bits: about 1.5e-10 wide, wider than 1e-10.
      {"sin(pi/6)", 10,
       "error:cannot cut the value to 10 decimals at 10 digits: the precision ran out, the value "
       "is only known to lie between 0.4999999999 and 0.5000000000; 0 decimals are certain; " +
           ranOut},
      {"sin(pi/6)", 50,
       "error:cannot cut the value to 10 decimals at 50 digits: it lies on or too near the "
       "boundary between 0.4999999999 and 0.5000000000; 0 decimals are certain"},
      {"pi", 50, "ok:3.1415926535"},
  };
  for (const auto& c : cases) EXPECT_EQ(digitsOf(c.text, 10, c.capDigits), c.expected) << c.text;
}

TEST(ExpressionErrors, EachNamesItsColumn) {
  const std::string deep = std::string(200, '(') + "1" + std::string(200, ')');
  const std::string tooDeep = "1+" + std::string(201, '(') + "1" + std::string(201, ')');
  std::string longest = "1";
  while (longest.size() + 2 <= kMaxExpressionBytes) longest += "+1";
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      // Syntax.
      {"sqr(2)", "column 1: unknown function 'sqr'"},
      {"1 + sqr(2)", "column 5: unknown function 'sqr'"},
      {"x+1", "column 1: unknown name 'x'"},
      {"2pi", "column 2: missing operator before 'pi' (there is no implicit multiplication)"},
      {"pi pi", "column 4: missing operator before 'pi' (there is no implicit multiplication)"},
      {"2(3)", "column 2: missing operator before '(' (there is no implicit multiplication)"},
      {"2**3", "column 2: '**' is not an operator; a power is written '^'"},
      {"Pi", "column 1: names are lower case: 'Pi'"},
      {"sqrt 2", "column 1: 'sqrt' needs its argument in parentheses"},
      {"pi(2)", "column 1: 'pi' is a constant, not a function"},
      {"root(8)", "column 1: 'root' takes 2 arguments, not 1"},
      {"log(1, 2, 3)", "column 1: 'log' takes 1 or 2 arguments, not 3"},
      {"(1+2", "column 1: '(' is never closed"},
      {"1+2)", "column 4: unexpected ')', expected an operator or the end"},
      {"1+", "column 3: the expression ends where a number, a name or '(' is expected"},
      {"3 $ 4", "column 3: unexpected '$', expected an operator or the end"},
      {"1 + \xc3\xa9", "column 5: unexpected byte 0xc3, expected a number, a name or '('"},
      {"  ", "column 3: empty expression"},
      {"1.2.3", "column 4: missing operator before '.' (there is no implicit multiplication)"},
      {"1e9999999",
       "column 2: the exponent of '1e9999999' is out of range (at most 1000000 either way)"},
      {tooDeep, "column 203: nested deeper than 200 levels"},
      {longest + "+", "longer than 8191 bytes"},
      // Domain.
      {"ln(0)", "column 1: ln is defined only above 0"},
      {"log(-2)", "column 1: log is defined only above 0"},
      {"1/0", "column 3: division by zero"},
      {"1/(2-2)", "column 3: division by zero"},
      {"pi/(1-1)", "column 4: division by zero"},
      {"0^-1", "column 1: division by zero: 0 to a negative power"},
      {"sqrt(-1)", "column 1: sqrt is defined only from 0 up"},
      {"asin(2)", "column 1: asin is defined only from -1 to 1"},
      {"acos(-1.5)", "column 1: acos is defined only from -1 to 1"},
      {"gamma(-3)", "column 1: gamma has a pole at 0, -1, -2, ..."},
      {"zeta(1)", "column 1: zeta has a pole at 1"},
      {"log(5, 1)", "column 8: log to base 1"},
      {"(-8)^(1/3)", "column 1: a negative number to a power that is not a whole number"},
      {"root(2, 1/2)", "column 9: the degree of root must be a whole number from 1 to 1000000"},
      // Edges that no precision separates.
      {"1/(pi-pi)", "column 3: cannot decide whether the divisor is 0 at 1000 digits"},
      {"sqrt(pi-pi)",
       "column 1: cannot decide whether the argument of sqrt is below 0 at 1000 digits"},
      {"asin(sin(pi/2))",
       "column 1: cannot decide whether the argument of asin lies in [-1, 1] at 1000 digits"},
      // Sizes that would exhaust time or memory.
      {"10^10^10", "column 1: the exact value needs more than 4194304 bits"},
      {"1e1000000^5", "column 1: the exact value needs more than 4194304 bits"},
      {"exp(1e30)", "column 1: the exponential is out of range (|x| above 2907269)"},
      {"exp(-1e30)", "column 1: the exponential is out of range (|x| above 2907269)"},
      {"cosh(1e10)", "column 1: the exponential is out of range (|x| above 2907269)"},
      {"pi^(10^10)", "column 1: the power is too large (above 2^4194304)"},
      {"2^(10^10+1/2)", "column 1: the exponential is out of range (|x| above 2907269)"},
      // Whole powers are bounded both ways, as the exponential is (found by
      // fuzzing: the first hung on a squaring per bit of n, the second's
      // exact ends asked for exabytes).
      {"e-3e-7^9e90099", "column 3: the power is too small (below 2^-4194304)"},
      {"pi*993993e-9^9e09^09", "column 4: the power is too small (below 2^-4194304)"},
      {"e-(1/2)^(10^7)", "column 3: the power is too small (below 2^-4194304)"},
      {"pi^-(10^10)", "column 1: the power is too small (below 2^-4194304)"},
      {"pi*3^(10^400)", "column 4: the power is too large (above 2^4194304)"},
      {"gamma(1e30)", "column 1: gamma is out of range (|x| above 100000)"},
      {"zeta(-1e30)", "column 1: zeta is out of range (x below -100000)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(digitsOf(c.text, 10, 1000), "error:" + c.expected) << c.text;
  EXPECT_EQ(digitsOf(deep, 10), "ok:1.0000000000");
  // Powers of 0, 1 and -1 keep their size whatever the exponent; a small
  // one within the bound is still a value.
  for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{
           {"pi*1^(9e99999)", "ok:3.1415926535"},
           {"pi*(-1)^(9e99999+1)", "ok:-3.1415926535"},
           {"pi*(-1)^(10^30)", "ok:3.1415926535"},
           {"pi*0^(9e99999)", "ok:0.0000000000"},
           {"e-(1/2)^(10^6)", "ok:2.7182818284"},
       }) {
    EXPECT_EQ(digitsOf(text, 10, 1000), expected) << text;
  }
  EXPECT_EQ(digitsOf(longest, 10), "ok:" + std::to_string(longest.size() / 2 + 1) + ".0000000000");
}

}  // namespace
