// The exact stage's inputs and bounds: the decimal syntax, the interval's
// ends as texts, rows left out by max-rows (counts beyond 64 bits) and the
// list of convergents.
#include <gtest/gtest.h>

#include <string>

#include "exact/exact_stage.h"

namespace {

std::string text(const BigInt& v) {
  return BigInt::toIntegerText(v);
}

BigInt tenTo(int32_t k) {
  return BigInt::mulPow10(BigInt::fromInt64(1), k);
}

}  // namespace

TEST(ExactStageInputs, OnlyPlainDecimalsAreTargets) {
  const char* const bad[] = {"",        "-",   "+",        ".",    "-.",  "abc", "1e5",
                             "1.2.3",   "--1", "+-1",      "0x10", "inf", "nan", "1,2,3",
                             "3.14abc", "1-2", "\xd9\xa1", "1/2",  "  "};
  for (const char* t : bad) {
    EXPECT_FALSE(computeExactApproximations(t, ExactOptions{})) << "'" << t << "'";
  }
  // Normalised as Stage 1 does: white space out, ',' to '.'.
  struct Good {
    const char* raw;
    const char* normalized;
  };
  const Good good[] = {{" 3 , 5 \n", "3.5"}, {"-.5", "-.5"}, {"5.", "5."}, {"+7", "+7"}};
  for (const Good& g : good) {
    const auto result = computeExactApproximations(g.raw, ExactOptions{});
    ASSERT_TRUE(result) << g.raw;
    EXPECT_EQ(result->target, g.normalized);
  }
}

TEST(ExactStageInputs, IntervalEndsAreExactDecimals) {
  struct Case {
    const char* target;
    DigitsMeaning meaning;
    const char* low;
    const char* high;
  };
  const Case cases[] = {
      {"3.14159", DigitsMeaning::kEither, "3.141585", "3.14160"},
      {"3.14159", DigitsMeaning::kRounded, "3.141585", "3.141595"},
      {"3.14159", DigitsMeaning::kTruncated, "3.14159", "3.14160"},
      {"3.14159", DigitsMeaning::kExact, "3.14159", "3.14159"},
      {"-2.25", DigitsMeaning::kEither, "2.245", "2.26"},  // on |t|
      {"5.", DigitsMeaning::kEither, "4.5", "6"},
      {"-0", DigitsMeaning::kRounded, "-0.5", "0.5"},
      {"0.0", DigitsMeaning::kEither, "-0.05", "0.1"},
  };
  for (const Case& c : cases) {
    const auto result = computeExactApproximations(c.target, {.meaning = c.meaning});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->low, c.low) << c.target;
    EXPECT_EQ(result->high, c.high) << c.target;
  }
  // Zero read as rounded: the ends straddle it, nothing is certain but 0 itself.
  const auto zero = computeExactApproximations("0.0", ExactOptions{});
  EXPECT_EQ(zero->certainTerms, 0);
  EXPECT_EQ(text(zero->simplestNumerator), "0");
  ASSERT_EQ(zero->rows.size(), 1u);
  EXPECT_TRUE(zero->rows[0].certain);  // 0/1 is the row of every y in (-1/2, 1/2)
}

// 0.000000001 = [0; 10^9]: the row 0/1, then the intermediates 1/j for
// j = 500000001 .. 999999999, then 1/10^9: 500,000,001 rows in all.
TEST(ExactStageInputs, MaxRowsKeepsTheLastRowsAndCountsTheRest) {
  ExactOptions options;
  options.maxDen = tenTo(9);
  options.maxRows = 3;
  auto result = computeExactApproximations("0.000000001", options);
  ASSERT_TRUE(result);
  EXPECT_EQ(text(result->rowsOmitted), "499999998");
  ASSERT_EQ(result->rows.size(), 3u);
  EXPECT_EQ(text(result->rows[0].denominator), "999999998");
  EXPECT_EQ(text(result->rows[0].j), "999999998");
  EXPECT_EQ(result->rows[0].kind, ExactRowKind::kIntermediate);
  EXPECT_EQ(text(result->rows[2].denominator), "1000000000");
  EXPECT_EQ(result->rows[2].kind, ExactRowKind::kConvergent);
  EXPECT_EQ(result->rows[2].side, ExactSide::kExact);

  // A bound inside the family cuts it there.
  options.maxDen = BigInt::fromInt64(999999990);
  result = computeExactApproximations("0.000000001", options);
  EXPECT_EQ(text(result->rowsOmitted), "499999988");  // 1 + 499999990 rows, 3 kept
  EXPECT_EQ(text(result->rows.back().denominator), "999999990");

  // 8000 decimals and a bound of 10^8000: 5 10^7999 + 1 rows, the count far
  // beyond 64 bits.
  const std::string tiny = "0." + std::string(7999, '0') + "1";
  options.maxDen = tenTo(8000);
  options.maxRows = 2;
  result = computeExactApproximations(tiny, options);
  ASSERT_TRUE(result);
  EXPECT_EQ(text(result->rowsOmitted), "4" + std::string(7999, '9'));
  ASSERT_EQ(result->rows.size(), 2u);
  EXPECT_EQ(text(result->rows[0].denominator), std::string(8000, '9'));
  EXPECT_EQ(text(result->rows[1].denominator), text(tenTo(8000)));
  // With the default bound only 0/1 remains.
  result = computeExactApproximations(tiny, ExactOptions{});
  ASSERT_EQ(result->rows.size(), 1u);
  EXPECT_EQ(text(result->rows[0].numerator), "0");
  EXPECT_EQ(result->rows[0].error, "1.000000e-8000");
}

// Every convergent up to the bound, also convergent 0 where it is no row.
TEST(ExactStageInputs, ConvergentsOnlyListsEveryConvergent) {
  ExactOptions options;
  options.convergentsOnly = true;
  auto result = computeExactApproximations("-.75", options);  // [0; 1, 3]
  ASSERT_EQ(result->rows.size(), 3u);
  const char* const nums[] = {"0", "-1", "-3"};
  const char* const dens[] = {"1", "1", "4"};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(result->rows[k].index, static_cast<int32_t>(k));
    EXPECT_EQ(text(result->rows[k].numerator), nums[k]);
    EXPECT_EQ(text(result->rows[k].denominator), dens[k]);
  }
  EXPECT_EQ(result->rows[0].side, ExactSide::kAbove);  // 0 > -0.75
  EXPECT_FALSE(result->rows[0].certain);               // no row of -0.75 at all
  EXPECT_TRUE(result->rows[1].certain);

  options.maxDen = BigInt::fromInt64(113);
  result = computeExactApproximations("3.14159", options);  // [3; 7, 15, 1, 25, ...]
  ASSERT_EQ(result->rows.size(), 4u);
  EXPECT_EQ(text(result->rows.back().numerator), "355");
  options.maxRows = 2;
  result = computeExactApproximations("3.14159", options);
  EXPECT_EQ(text(result->rowsOmitted), "2");
  EXPECT_EQ(text(result->rows[0].denominator), "106");
}
