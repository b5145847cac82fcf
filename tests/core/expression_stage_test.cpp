// The exact stage on expression targets: a ball's rows are certified by the
// stage's own certainty, so they must be the certain rows of a long decimal
// of the same number (the generators, checked against MPFR elsewhere); a
// rational keeps its finite continued fraction; the precision cap leaves
// rows marked, never guessed.
#include "real_interval/expression_stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constants/constants.h"
#include "exact_brute_force.h"
#include "exact_output/exact_output.h"

namespace {

BigInt tenTo(int32_t k) {
  return BigInt::mulPow10(BigInt::fromInt64(1), k);
}

std::string fractionText(const ExactRow& row) {
  return BigInt::toIntegerText(row.numerator) + "/" + BigInt::toIntegerText(row.denominator);
}

std::vector<std::string> termTexts(const ExactResult& r) {
  std::vector<std::string> texts;
  for (const BigInt& term : r.terms) texts.push_back(BigInt::toIntegerText(term));
  return texts;
}

TEST(ExpressionStage, PiRowsAreCertifiedAndAreTheCertainRowsOfItsDecimals) {
  ExactOptions options;
  options.maxDen = tenTo(200);
  const ExpressionStageOutcome pi = computeExpressionApproximations("pi", options, 100000);
  ASSERT_TRUE(pi.result) << pi.error;
  ASSERT_TRUE(pi.result->expression);
  EXPECT_TRUE(pi.result->expression->certified);
  const auto decimal = computeExactApproximations(computePi(1000), options);
  ASSERT_TRUE(decimal);
  std::vector<std::string> certain, proven;
  for (const ExactRow& row : decimal->rows) {
    if (row.certain) certain.push_back(fractionText(row));
  }
  for (const ExactRow& row : pi.result->rows) {
    EXPECT_TRUE(row.certain) << fractionText(row);
    proven.push_back(fractionText(row));
  }
  EXPECT_EQ(proven, certain);
  EXPECT_GT(proven.size(), 300u);
  // The ball fixes only a prefix of the expansion, and those are pi's terms.
  const std::vector<std::string> terms = termTexts(*pi.result);
  const std::vector<std::string> decimalTerms = termTexts(*decimal);
  ASSERT_LE(terms.size(), decimalTerms.size());
  EXPECT_TRUE(std::equal(terms.begin(), terms.end(), decimalTerms.begin()));
  EXPECT_EQ(static_cast<int64_t>(terms.size()), pi.result->certainTerms);
}

TEST(ExpressionStage, ContinuedFractionsOfRootsAndRationals) {
  ExactOptions options;
  options.maxDen = tenTo(100);
  const ExpressionStageOutcome root = computeExpressionApproximations("sqrt(2)", options, 100000);
  ASSERT_TRUE(root.result) << root.error;
  const std::vector<std::string> terms = termTexts(*root.result);
  ASSERT_GT(terms.size(), 200u);
  EXPECT_EQ(terms[0], "1");
  for (size_t i = 1; i < terms.size(); ++i) EXPECT_EQ(terms[i], "2") << i;

  const struct {
    const char* text;
    std::vector<std::string> terms;
    std::string last;
  } rationals[] = {
      {"355/113", {"3", "7", "16"}, "355/113"},
      {"0.1+0.2", {"0", "3", "3"}, "3/10"},
      {"-(1/3)^2", {"0", "9"}, "-1/9"},
      {"2^10/3", {"341", "3"}, "1024/3"},
  };
  for (const auto& r : rationals) {
    const ExpressionStageOutcome outcome = computeExpressionApproximations(r.text, options, 100000);
    ASSERT_TRUE(outcome.result) << r.text << ": " << outcome.error;
    EXPECT_EQ(termTexts(*outcome.result), r.terms) << r.text;
    EXPECT_EQ(outcome.result->expression->precisionDigits, 0) << r.text;
    EXPECT_TRUE(outcome.result->expression->certified) << r.text;
    ASSERT_FALSE(outcome.result->rows.empty());
    EXPECT_EQ(fractionText(outcome.result->rows.back()), r.last) << r.text;
    EXPECT_EQ(outcome.result->rows.back().side, ExactSide::kExact) << r.text;
  }
}

// The rows of every y with 0 < |y - 1/2| < 10^-100, up to 10^60, worked out
// by hand: a fraction p/q other than 1/2 lies at least 1/(2q) from 1/2, so
// beyond |y - 1/2| while q < 10^99; the rows are round(y)/1 and 1/2. The
// first flips at y = 1/2 (0/1 below, 1/1 from there on), so no ball round
// 1/2 makes it certain; 1/2 is a row of every such y, certain, and lies in
// the ball, so its side is undecided and its errors are bounds.
TEST(ExpressionStage, AtTheCapRowsStayMarkedAndErrorsAreReported) {
  ExactOptions options;
  options.maxDen = tenTo(60);
  const ExpressionStageOutcome half = computeExpressionApproximations("sin(pi/6)", options, 300);
  ASSERT_TRUE(half.result) << half.error;
  const ExactResult& r = *half.result;
  EXPECT_FALSE(r.expression->certified);
  EXPECT_FALSE(r.expression->rowsMayBeMissing);
  EXPECT_EQ(r.expression->precisionDigits, 300);
  ASSERT_EQ(r.rows.size(), 2u);
  const ExactRow& integer = r.rows[0];
  EXPECT_EQ(BigInt::toIntegerText(integer.denominator), "1");
  EXPECT_FALSE(integer.certain);
  // The centre's own integer, on its side of the centre.
  const bool centreBelowHalf = r.target < "0.5";
  EXPECT_EQ(fractionText(integer), centreBelowHalf ? "0/1" : "1/1");
  EXPECT_EQ(integer.side, centreBelowHalf ? ExactSide::kBelow : ExactSide::kAbove);
  const ExactRow& exact = r.rows[1];
  EXPECT_EQ(fractionText(exact), "1/2");
  EXPECT_TRUE(exact.certain);
  EXPECT_EQ(exact.side, ExactSide::kUndecided);
  // At most the ball's width (the ends differ in their last decimal, near
  // the 300th), and a bound: never below the true error, 0.
  const double bound = std::stod(exact.error);
  EXPECT_GT(bound, 0.0);
  EXPECT_LT(bound, 1e-290);
  EXPECT_NEAR(std::stod(exact.q2Error), 4.0 * bound, 4e-6 * bound);

  EXPECT_EQ(computeExpressionApproximations("1/(pi-pi)", options, 300).error,
            "column 3: cannot decide whether the divisor is 0 at 300 digits");
  EXPECT_EQ(computeExpressionApproximations("sqr(2)", options, 300).error,
            "column 1: unknown function 'sqr'");
}

// exp(ln(24/47)) is 24/47, which no ball tells apart from numbers a hair
// away. Up to 10^10 those numbers all have the rows of 24/47 itself (brute
// force), and 24/47, in the ball, has no side: its errors are bounds, from
// the farther end of the ball.
TEST(ExpressionStage, ARowInTheBallHasNoSide) {
  ExactOptions options;
  options.maxDen = tenTo(10);
  const ExpressionStageOutcome hit =
      computeExpressionApproximations("exp(ln(24/47))", options, 100000);
  ASSERT_TRUE(hit.result) << hit.error;
  const ExactResult& r = *hit.result;
  EXPECT_TRUE(r.expression->certified);
  const std::vector<SmallFraction> expected = bruteForceRows(24, 47, 10000);
  ASSERT_EQ(r.rows.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const ExactRow& row = r.rows[i];
    EXPECT_EQ(fractionText(row), int128Text(expected[i].p) + "/" + int128Text(expected[i].q));
    EXPECT_TRUE(row.certain);
    const Int128 sign = expected[i].p * 47 - 24 * expected[i].q;
    const ExactSide side =
        sign == 0 ? ExactSide::kUndecided : (sign < 0 ? ExactSide::kBelow : ExactSide::kAbove);
    EXPECT_EQ(row.side, side) << fractionText(row);
  }
  // The ends are 41-decimal numbers 10^-40 apart; 24/47 lies 4.468...e-42
  // above the low one and so 5.531914...e-41 below the high one.
  EXPECT_EQ(r.low, "0.51063829787234042553191489361702127659570");
  EXPECT_EQ(r.high, "0.51063829787234042553191489361702127659580");
  EXPECT_EQ(r.rows.back().error, "5.531915e-41");    // 5.5319148...e-41 rounded up
  EXPECT_EQ(r.rows.back().q2Error, "1.222000e-37");  // 47^2 times it: 1.2220000...e-37
  // Rows of the fractions near it, outside the ball, keep their side.
  EXPECT_EQ(r.rows[r.rows.size() - 2].side, ExactSide::kAbove);

  // The text marks the bounds; csv and json name the side.
  const std::string text = formatExactResult(r, ExactFormat::kText);
  EXPECT_NE(text.find("undecided  <=5.531915e-41  <=1.222000e-37  yes\n"), std::string::npos)
      << text;
  EXPECT_NE(formatExactResult(r, ExactFormat::kCsv)
                .find("24;47;convergent;4;;undecided;5.531915e-41;1.222000e-37;true\n"),
            std::string::npos);
  EXPECT_NE(formatExactResult(r, ExactFormat::kJson).find("\"side\": \"undecided\""),
            std::string::npos);
}

// A row in the ball is certain only when it is a row of every number in
// it. With a ball 10^-300 wide round 24/47 and a bound of 10^300, the last
// rows are fractions in the ball beyond 47: rows of numbers on one side of
// 24/47, and never of 24/47 itself, whose rows end at 47.
TEST(ExpressionStage, ARowInTheBallIsCertainOnlyWhenEveryNumberHasIt) {
  ExactOptions options;
  options.maxDen = tenTo(300);
  options.maxRows = 5;
  const ExpressionStageOutcome hit =
      computeExpressionApproximations("exp(ln(24/47))", options, 300);
  ASSERT_TRUE(hit.result) << hit.error;
  const ExactResult& r = *hit.result;
  EXPECT_FALSE(r.expression->certified);
  ASSERT_EQ(r.rows.size(), 5u);
  EXPECT_EQ(bruteForceRows(24, 47, 100000).back(), (SmallFraction{24, 47}));
  for (const ExactRow& row : r.rows) {
    EXPECT_GT(BigInt::digitCount(row.denominator), 250u);
    EXPECT_EQ(row.side, ExactSide::kUndecided);
    EXPECT_FALSE(row.certain);
  }
}

}  // namespace
