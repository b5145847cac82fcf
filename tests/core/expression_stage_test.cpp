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

TEST(ExpressionStage, AtTheCapRowsStayMarkedAndErrorsAreReported) {
  ExactOptions options;
  options.maxDen = tenTo(60);
  // sin(pi/6) = 1/2 exactly: no ball ever proves the row 1/2, whose both
  // sides the ball keeps touching.
  const ExpressionStageOutcome half = computeExpressionApproximations("sin(pi/6)", options, 300);
  ASSERT_TRUE(half.result) << half.error;
  EXPECT_FALSE(half.result->expression->certified);
  EXPECT_EQ(half.result->expression->precisionDigits, 300);
  bool someUncertain = false;
  for (const ExactRow& row : half.result->rows) someUncertain = someUncertain || !row.certain;
  EXPECT_TRUE(someUncertain);

  EXPECT_EQ(computeExpressionApproximations("1/(pi-pi)", options, 300).error,
            "column 3: cannot decide whether the divisor is 0 at 300 digits");
  EXPECT_EQ(computeExpressionApproximations("sqr(2)", options, 300).error,
            "column 1: unknown function 'sqr'");
}

}  // namespace
