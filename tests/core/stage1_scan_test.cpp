#include "pipeline/stage1_scan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "pipeline/target_text.h"

namespace {

constexpr double kDefaultThreshold = static_cast<double>(0.05f);

std::vector<RangeEntry> scanText(const char* text, int32_t bound = 100000) {
  return scanBestApproximations(parseTargetValue(normalizeTargetText(text)), bound,
                                kDefaultThreshold);
}

void expectRow(const RangeEntry& row, int64_t numerator, int64_t denominator) {
  EXPECT_EQ(row.numerator, numerator);
  EXPECT_EQ(row.denominator, denominator);
}

// Every list is a run of strict improvements under the threshold.
void expectListInvariants(const std::vector<RangeEntry>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_LE(rows[i].error, kDefaultThreshold);
    EXPECT_EQ(rows[i].ratio,
              static_cast<double>(rows[i].numerator) / static_cast<double>(rows[i].denominator));
    if (i > 0) {
      EXPECT_LT(rows[i - 1].denominator, rows[i].denominator);
      EXPECT_GT(rows[i - 1].error, rows[i].error);
    }
  }
}

}  // namespace

TEST(ScanBestApproximations, PiGives161RowsFrom19Over6) {
  const auto rows = scanText(
      "3.141592653589793238462643383279502884197169399375105820974944592307816406286208998628034825"
      "3421170679821480865132823066470");
  ASSERT_EQ(rows.size(), 161u);
  expectRow(rows[0], 19, 6);
  expectRow(rows[1], 22, 7);
  expectRow(rows[10], 355, 113);
  expectRow(rows[11], 52163, 16604);
  expectRow(rows.back(), 312689, 99532);
  EXPECT_NEAR(rows.back().error, 2.9e-11, 0.05e-11);
  expectListInvariants(rows);
}

TEST(ScanBestApproximations, EAndSquareRootOfTwo) {
  const auto e = scanText("2.71828182845904523536028747135266249775724709369995");
  ASSERT_EQ(e.size(), 21u);
  expectRow(e.front(), 11, 4);
  expectRow(e.back(), 271801, 99990);
  expectListInvariants(e);

  const auto root = scanText("1.41421356237309504880168872420969807856967187537694");
  ASSERT_EQ(root.size(), 17u);
  expectRow(root.front(), 7, 5);
  expectRow(root.back(), 114243, 80782);
  expectListInvariants(root);
}

TEST(ScanBestApproximations, SmallTableOfTargets) {
  struct Case {
    const char* text;
    size_t rows;
    int64_t firstNumerator, firstDenominator;
  };
  const Case cases[] = {
      {"3,5", 1, 7, 2},   {"3 . 5", 1, 7, 2}, {"3.5", 1, 7, 2}, {"1,000.5", 1, 1, 1},
      {"-3.5", 1, -7, 2}, {"0.5", 1, 1, 2},   {"", 1, 0, 1},    {"abc", 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto rows = scanText(c.text);
    ASSERT_EQ(rows.size(), c.rows);
    expectRow(rows[0], c.firstNumerator, c.firstDenominator);
    EXPECT_EQ(rows[0].error, 0.0);
  }
}

TEST(ScanBestApproximations, SmallTargetWaitsForTheFirstNonZeroNumerator) {
  const auto rows = scanText("0.001");
  ASSERT_EQ(rows.size(), 501u);
  expectRow(rows.front(), 1, 500);
  expectRow(rows.back(), 1, 1000);
  EXPECT_EQ(rows.back().error, 0.0);
}

TEST(ScanBestApproximations, BoundAndThresholdEdges) {
  EXPECT_TRUE(scanBestApproximations(3.5, 0, 1.0).empty());
  EXPECT_TRUE(scanBestApproximations(3.5, -5, 1.0).empty());
  // At or under the threshold: 0.5 away from 3.5 with a threshold of 0.5 counts.
  const auto rows = scanBestApproximations(3.5, 1, 0.5);
  ASSERT_EQ(rows.size(), 1u);
  expectRow(rows[0], 4, 1);
}

TEST(ScanBestApproximations, NonFiniteAndHugeTargetsStayDefined) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(scanBestApproximations(nan, 1000, kDefaultThreshold).empty());
  EXPECT_TRUE(scanBestApproximations(inf, 1000, kDefaultThreshold).empty());
  EXPECT_TRUE(scanBestApproximations(-inf, 1000, kDefaultThreshold).empty());
  // Out-of-range numerators are unspecified but must not crash.
  scanBestApproximations(1e300, 1000, kDefaultThreshold);
  scanBestApproximations(-1e19, 1000, kDefaultThreshold);
}

TEST(TestDenominator, UpdatesBestOnEveryStrictImprovement) {
  Stage1Search search{3.141592653589793, kDefaultThreshold};
  RangeEntry row;
  EXPECT_FALSE(testDenominator(search, 1, row));  // 3/1, above the threshold
  EXPECT_DOUBLE_EQ(search.best, 0.14159265358979312);
  EXPECT_FALSE(testDenominator(search, 2, row));  // 6/2 ties 3/1: not an improvement
  EXPECT_TRUE(testDenominator(search, 6, row));   // 19/6 skips ahead of 13/4 and 16/5
  expectRow(row, 19, 6);
}
