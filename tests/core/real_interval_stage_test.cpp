// Intervals with real ends (an expression +- X, or two expressions) against
// brute force in 128-bit integers: the rows of the midpoint, each row's
// certainty (a row of both ends), `inside` and the simplest fraction. An
// irrational end enters the brute force as MPFR's value cut to 30 decimals,
// nowhere near any boundary of these small denominators.
#include "real_interval/real_interval_stage.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <functional>
#include <string>
#include <vector>

#include "exact_brute_force.h"
#include "expr/precision_loop.h"

namespace {

constexpr Int128 kScale = static_cast<Int128>(1000000000000000LL) * 1000000000000000LL;  // 10^30

// An end for the brute force: num / den.
struct End {
  Int128 num;
  Int128 den;
};

using MpfrValue = std::function<void(mpfr_t)>;

End endOf(const MpfrValue& value) {
  mpfr_t v;
  mpfr_init2(v, 300);
  value(v);
  mpfr_mul_d(v, v, 1e15, MPFR_RNDN);
  mpfr_mul_d(v, v, 1e15, MPFR_RNDN);
  mpfr_round(v, v);
  // Through a decimal string: an MPFR integer of 101 bits fits in 128.
  char* text = nullptr;
  mpfr_asprintf(&text, "%.0Rf", v);
  Int128 n = 0;
  bool negative = false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '-') negative = true;
    if (*c >= '0' && *c <= '9') n = n * 10 + (*c - '0');
  }
  mpfr_free_str(text);
  mpfr_clear(v);
  return {negative ? -n : n, kScale};
}

Int128 ceilDiv(Int128 a, Int128 b) {
  return -floorDiv(-a, b);
}

Int128 smallOf(const BigInt& v) {
  const std::string text = BigInt::toIntegerText(v);
  Int128 n = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  }
  return text.front() == '-' ? -n : n;
}

bool contains(const std::vector<SmallFraction>& rows, const SmallFraction& f) {
  for (const SmallFraction& r : rows) {
    if (r == f) return true;
  }
  return false;
}

// Checks the stage's answer on [lo, hi] against brute force up to maxQ.
void expectBruteForce(const ExpressionStageOutcome& outcome, End lo, End hi, Int128 maxQ,
                      const std::string& label) {
  ASSERT_TRUE(outcome.result) << label << ": " << outcome.error;
  const ExactResult& result = *outcome.result;
  ASSERT_TRUE(result.expression) << label;
  EXPECT_TRUE(result.expression->certified) << label;
  EXPECT_TRUE(result.reportInside) << label;
  // Over one denominator: lo = L / D, hi = H / D, midpoint (L + H) / (2D).
  const Int128 d = lo.den == hi.den ? lo.den : lo.den * hi.den;
  const Int128 l = lo.num * (d / lo.den), h = hi.num * (d / hi.den);
  const std::vector<SmallFraction> rows = bruteForceRows(l + h, 2 * d, maxQ);
  const std::vector<SmallFraction> atLow = bruteForceRows(l, d, maxQ);
  const std::vector<SmallFraction> atHigh = bruteForceRows(h, d, maxQ);
  ASSERT_EQ(result.rows.size(), rows.size()) << label;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ExactRow& row = result.rows[i];
    const SmallFraction f{smallOf(row.numerator), smallOf(row.denominator)};
    EXPECT_EQ(f, rows[i]) << label << " row " << i;
    EXPECT_EQ(row.certain, contains(atLow, f) && contains(atHigh, f)) << label << " row " << i;
    EXPECT_EQ(row.inside, l * f.q <= f.p * d && f.p * d <= h * f.q) << label << " row " << i;
  }
  Int128 q = 1;
  while (ceilDiv(l * q, d) > floorDiv(h * q, d)) ++q;
  EXPECT_EQ(int128Text(smallOf(result.simplestDenominator)), int128Text(q)) << label;
}

ExactOptions smallOptions() {
  ExactOptions options;
  options.maxDen = BigInt::fromInt64(400);
  return options;
}

TEST(RealIntervalStage, ToleranceAroundAnExpressionAgreesWithBruteForce) {
  const struct {
    const char* expression;
    MpfrValue value;
    const char* tolerance;
    Int128 toleranceNum, toleranceDen;
  } cases[] = {
      {"sqrt(2)/2", [](mpfr_t v) { mpfr_sqrt_ui(v, 2, MPFR_RNDN), mpfr_div_ui(v, v, 2, MPFR_RNDN); },
       "0.0002", 2, 10000},
      {"pi", [](mpfr_t v) { mpfr_const_pi(v, MPFR_RNDN); }, "0.001", 1, 1000},
      {"-e", [](mpfr_t v) { mpfr_set_ui(v, 1, MPFR_RNDN), mpfr_exp(v, v, MPFR_RNDN), mpfr_neg(v, v, MPFR_RNDN); },
       "0.01", 1, 100},
      {"log(3)/log(2)",
       [](mpfr_t v) {
         mpfr_t two;
         mpfr_init2(two, 300);
         mpfr_set_ui(v, 3, MPFR_RNDN), mpfr_log(v, v, MPFR_RNDN);
         mpfr_set_ui(two, 2, MPFR_RNDN), mpfr_log(two, two, MPFR_RNDN);
         mpfr_div(v, v, two, MPFR_RNDN);
         mpfr_clear(two);
       },
       "0.00005", 5, 100000},
  };
  for (const auto& c : cases) {
    const End t = endOf(c.value);
    const Int128 x = c.toleranceNum * (kScale / c.toleranceDen);
    const auto outcome = computeToleranceApproximations(c.expression, c.tolerance, smallOptions(),
                                                        kDefaultMaxPrecisionDigits);
    expectBruteForce(outcome, {t.num - x, kScale}, {t.num + x, kScale}, 400, c.expression);
    if (outcome.result) {
      EXPECT_EQ(outcome.result->intervalLabel, "tolerance");
    }
  }
}

TEST(RealIntervalStage, EndsThatAreExpressionsOrRationalsAgreeWithBruteForce) {
  const MpfrValue piTenth = [](mpfr_t v) {
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_div_ui(v, v, 10, MPFR_RNDN);
  };
  const MpfrValue rootTwoLessOne = [](mpfr_t v) {
    mpfr_sqrt_ui(v, 2, MPFR_RNDN);
    mpfr_sub_ui(v, v, 1, MPFR_RNDN);
  };
  // Exact rational ends go to the brute force as they are.
  expectBruteForce(computeIntervalApproximations("1/3", "0.34", smallOptions(), 1000), {1, 3},
                   {34, 100}, 400, "[1/3, 0.34]");
  expectBruteForce(computeIntervalApproximations("-2/7", "1/9", smallOptions(), 1000), {-2, 7},
                   {1, 9}, 400, "[-2/7, 1/9]");
  expectBruteForce(computeIntervalApproximations("22/7", "22/7", smallOptions(), 1000), {22, 7},
                   {22, 7}, 400, "[22/7, 22/7]");
  // Real ends, and one of each.
  expectBruteForce(computeIntervalApproximations("pi/10", "1/3", smallOptions(), 1000),
                   endOf(piTenth), {1, 3}, 400, "[pi/10, 1/3]");
  expectBruteForce(computeIntervalApproximations("sqrt(2)-1", "0.42", smallOptions(), 1000),
                   endOf(rootTwoLessOne), {42, 100}, 400, "[sqrt(2)-1, 0.42]");

  // Exact ends need no precision; a real end says how much it took.
  const auto exact = computeIntervalApproximations("1/3", "0.34", smallOptions(), 1000);
  ASSERT_TRUE(exact.result);
  EXPECT_EQ(exact.result->expression->precisionDigits, 0);
  EXPECT_EQ(exact.result->low, "1/3");
  EXPECT_EQ(exact.result->high, "17/50");
  EXPECT_EQ(exact.result->target, "101/300");
  const auto real = computeIntervalApproximations("pi/10", "1/3", smallOptions(), 1000);
  ASSERT_TRUE(real.result);
  EXPECT_GT(real.result->expression->precisionDigits, 0);
}

TEST(RealIntervalStage, ErrorsAndTheCap) {
  const ExactOptions options = smallOptions();
  EXPECT_EQ(computeIntervalApproximations("pi", "3", options, 1000).error,
            "the first end is above the second");
  EXPECT_EQ(computeIntervalApproximations("1", "ln(0)", options, 1000).error.substr(0, 8),
            "'ln(0)':");
  EXPECT_EQ(computeToleranceApproximations("pi", "-0.1", options, 1000).error,
            "the tolerance is not a decimal number from 0");
  EXPECT_EQ(computeToleranceApproximations("2pi", "0.1", options, 1000).error.substr(0, 9),
            "column 2:");

  // pi +- 0 is pi itself: certified, and no fraction is inside.
  const auto point = computeToleranceApproximations("pi", "0", options, 1000);
  ASSERT_TRUE(point.result) << point.error;
  EXPECT_TRUE(point.result->expression->certified);
  for (const ExactRow& row : point.result->rows) EXPECT_FALSE(row.inside);
  EXPECT_EQ(BigInt::toIntegerText(point.result->rows.back().numerator), "355");

  // [pi, pi] cannot be told from an empty interval: at the cap the rows
  // stand, not certified, with nothing claimed inside.
  const auto twice = computeIntervalApproximations("pi", "pi", options, 60);
  ASSERT_TRUE(twice.result) << twice.error;
  EXPECT_FALSE(twice.result->expression->certified);
  for (const ExactRow& row : twice.result->rows) EXPECT_FALSE(row.inside);
}

}  // namespace
