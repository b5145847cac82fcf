// Intervals with real ends (an expression +- X, or two expressions) against
// brute force in 128-bit integers: the rows of the midpoint, each row's
// certainty (a row of both ends), `inside` and the simplest fraction. An
// irrational end enters the brute force as MPFR's value cut to 30 decimals,
// nowhere near any boundary of these small denominators.
#include "real_interval/real_interval_stage.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exact_brute_force.h"
#include "expr/precision_loop.h"
#include "real_interval/expression_stage.h"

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
  const std::optional<SmallFraction> simplest =
      bruteForceSimplest(l, h, d, l + h, 2 * d, maxQ, kScale);
  ASSERT_EQ(result.hasSimplest, simplest.has_value()) << label;
  if (simplest) {
    EXPECT_EQ(int128Text(smallOf(result.simplestNumerator)), int128Text(simplest->p)) << label;
    EXPECT_EQ(int128Text(smallOf(result.simplestDenominator)), int128Text(simplest->q)) << label;
  }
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
      {"sqrt(2)/2",
       [](mpfr_t v) { mpfr_sqrt_ui(v, 2, MPFR_RNDN), mpfr_div_ui(v, v, 2, MPFR_RNDN); }, "0.0002",
       2, 10000},
      {"pi", [](mpfr_t v) { mpfr_const_pi(v, MPFR_RNDN); }, "0.001", 1, 1000},
      {"-e",
       [](mpfr_t v) {
         mpfr_set_ui(v, 1, MPFR_RNDN), mpfr_exp(v, v, MPFR_RNDN), mpfr_neg(v, v, MPFR_RNDN);
       },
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

  // [pi, 4 atan(1)] cannot be told from an empty interval: at the cap the
  // rows stand, not certified, with nothing claimed inside and no simplest
  // fraction.
  const auto twice = computeIntervalApproximations("pi", "4*atan(1)", options, 60);
  ASSERT_TRUE(twice.result) << twice.error;
  EXPECT_FALSE(twice.result->expression->certified);
  EXPECT_FALSE(twice.result->hasSimplest);
  for (const ExactRow& row : twice.result->rows) EXPECT_FALSE(row.inside);
}

// A point's simplest fraction is its value when that is an exact rational
// within the limits, and none otherwise: no precision proves a value
// irrational. A point is decided at once, whether it is t +- 0, [A, A] or
// an expression's ball.
TEST(RealIntervalStage, APointHasASimplestFractionOnlyWhenRational) {
  const struct {
    const char* low;
    const char* high;  // nullptr: low +- 0; "": the expression alone
    int64_t maxDen;
    const char* simplest;
  } cases[] = {
      {"pi", nullptr, 1000, "none"},
      {"pi", "pi", 1000, "none"},
      {"pi", " pi ", 10, "none"},
      {"pi", "", 1000, "none"},
      {"log(3)/log(2)", "", 100000, "none"},
      {"exp(ln(24/47))", "", 100, "none"},  // 24/47, but never proven so
      {"1/3", nullptr, 3, "1/3"},
      {"1/3", nullptr, 2, "none"},
      {"-1/3", "-1/3", 3, "-1/3"},
      {"355/113", "", 113, "355/113"},
      {"355/113", "", 112, "none"},
      {"0.5", "", 10, "1/2"},
      {"sqrt(4)", "", 10, "2/1"},  // a ball that is a point
      {"sqrt(4)", nullptr, 10, "2/1"},
  };
  for (const auto& c : cases) {
    ExactOptions options;
    options.maxDen = BigInt::fromInt64(c.maxDen);
    const std::string label = std::string(c.low) + (c.high ? std::string(" ") + c.high : " +- 0");
    const ExpressionStageOutcome outcome =
        c.high == nullptr ? computeToleranceApproximations(c.low, "0", options, 1000)
        : *c.high == '\0' ? computeExpressionApproximations(c.low, options, 1000)
                          : computeIntervalApproximations(c.low, c.high, options, 1000);
    ASSERT_TRUE(outcome.result) << label << ": " << outcome.error;
    const ExactResult& result = *outcome.result;
    EXPECT_TRUE(result.expression->certified) << label;
    // Decided at once: the first precision, that of max-den.
    EXPECT_LE(result.expression->precisionDigits, 60) << label;
    EXPECT_EQ(result.hasSimplest ? BigInt::toIntegerText(result.simplestNumerator) + "/" +
                                       BigInt::toIntegerText(result.simplestDenominator)
                                 : "none",
              c.simplest)
        << label;
  }
}

// The precision doubles until the simplest fraction is proven, even when
// the rows and the terms agree before. Each end or midpoint lies within
// e^-100 of a simple fraction, which the first precisions cannot tell:
//   - [0.2, 1/3 - e^-100]: 1/3 is in the outer interval only; the last row,
//     1/4, and the certain terms are the same for both, and 1/4 is the answer;
//   - [-0.4, 1.4 + e^-100]: the midpoint is above 1/2, so of 0 and 1 the
//     integer 1 is the nearer;
//   - 1/3 + e^-100 +- 0.01 cut by a side at the target: below keeps 1/3,
//     above starts just past it, where 12/35 is the simplest (brute force
//     with 1/3 + 10^-43 in place of the end).
TEST(RealIntervalStage, TheSimplestFractionIsProvenBeforeTheLoopStops) {
  const struct {
    const char* low;
    const char* high;  // nullptr: low +- 0.01
    int64_t maxDen;
    ExactSideChoice side;
    const char* simplest;
  } cases[] = {
      {"0.2", "1/3 - exp(-100)", 10, ExactSideChoice::kBoth, "1/4"},
      {"-0.4", "1.4 + exp(-100)", 10, ExactSideChoice::kBoth, "1/1"},
      {"1/3 + exp(-100)", nullptr, 400, ExactSideChoice::kBelow, "1/3"},
      {"1/3 + exp(-100)", nullptr, 400, ExactSideChoice::kAbove, "12/35"},
      {"1/3 + exp(-100)", nullptr, 400, ExactSideChoice::kBoth, "1/3"},
  };
  for (const auto& c : cases) {
    ExactOptions options;
    options.maxDen = BigInt::fromInt64(c.maxDen);
    options.maxRows = 1;
    options.side = c.side;
    const std::string label = std::string(c.low) + " " + (c.high ? c.high : "+- 0.01");
    const ExpressionStageOutcome outcome =
        c.high ? computeIntervalApproximations(c.low, c.high, options, 1000)
               : computeToleranceApproximations(c.low, "0.01", options, 1000);
    ASSERT_TRUE(outcome.result) << label << ": " << outcome.error;
    EXPECT_TRUE(outcome.result->expression->certified) << label;
    ASSERT_TRUE(outcome.result->hasSimplest) << label;
    EXPECT_EQ(BigInt::toIntegerText(outcome.result->simplestNumerator) + "/" +
                  BigInt::toIntegerText(outcome.result->simplestDenominator),
              c.simplest)
        << label;
  }
}

// Real ends under max-num and a side, against brute force on the ends cut
// to 30 decimals: the simplest fraction of [a, b] cut at the midpoint.
TEST(RealIntervalStage, TheSimplestFractionOfRealEndsMeetsTheLimits) {
  const MpfrValue rootTwo = [](mpfr_t v) { mpfr_sqrt_ui(v, 2, MPFR_RNDN); };
  const MpfrValue pi = [](mpfr_t v) { mpfr_const_pi(v, MPFR_RNDN); };
  const MpfrValue minusE = [](mpfr_t v) {
    mpfr_set_ui(v, 1, MPFR_RNDN);
    mpfr_exp(v, v, MPFR_RNDN);
    mpfr_neg(v, v, MPFR_RNDN);
  };
  const struct {
    const char* low;
    MpfrValue lowValue;
    const char* high;
    MpfrValue highValue;
  } intervals[] = {
      {"sqrt(2)", rootTwo, "pi", pi},
      {"-e", minusE, "sqrt(2)", rootTwo},
      {"-e", minusE, "-sqrt(2)/2",
       [](mpfr_t v) {
         mpfr_sqrt_ui(v, 2, MPFR_RNDN);
         mpfr_div_si(v, v, -2, MPFR_RNDN);
       }},
      {"pi", pi, "pi+0.001",
       [](mpfr_t v) {
         mpfr_const_pi(v, MPFR_RNDN);
         mpfr_add_d(v, v, 0.001, MPFR_RNDN);
       }},
  };
  const struct {
    ExactSideChoice choice;
    int side;
  } sides[] = {
      {ExactSideChoice::kBoth, 0}, {ExactSideChoice::kBelow, -1}, {ExactSideChoice::kAbove, 1}};
  const Int128 maxNums[] = {0, 1, 2, 3, 300};  // 0: none
  for (const auto& in : intervals) {
    const End a = endOf(in.lowValue), b = endOf(in.highValue);
    for (const auto& s : sides) {
      for (const Int128 maxNum : maxNums) {
        ExactOptions options = smallOptions();
        options.side = s.choice;
        if (maxNum > 0) options.maxNum = BigInt::fromInt64(static_cast<int64_t>(maxNum));
        const std::string label = std::string("[") + in.low + ", " + in.high + "] side " +
                                  std::to_string(s.side) + " max-num " + int128Text(maxNum);
        const auto outcome = computeIntervalApproximations(in.low, in.high, options, 1000);
        ASSERT_TRUE(outcome.result) << label << ": " << outcome.error;
        EXPECT_TRUE(outcome.result->expression->certified) << label;
        Int128 lo = a.num, hi = b.num;
        const Int128 mid2 = a.num + b.num;  // the midpoint over 2 kScale
        if (s.side < 0) hi = std::min(hi, mid2 / 2);
        if (s.side > 0) lo = std::max(lo, mid2 / 2);
        const std::optional<SmallFraction> expected =
            bruteForceSimplest(lo, hi, kScale, mid2, 2 * kScale, 400, maxNum > 0 ? maxNum : kScale);
        ASSERT_EQ(outcome.result->hasSimplest, expected.has_value()) << label;
        if (expected) {
          EXPECT_EQ(int128Text(smallOf(outcome.result->simplestNumerator)), int128Text(expected->p))
              << label;
          EXPECT_EQ(int128Text(smallOf(outcome.result->simplestDenominator)),
                    int128Text(expected->q))
              << label;
        }
      }
    }
  }
}

}  // namespace
