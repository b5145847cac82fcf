#include "stage1/stage1_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "core/sanitized_build.h"
#include "oracles/plain_stage1_loop.h"
#include "target_text/target_text.h"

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

// A product that does not round into 64 bits is skipped, never judged with
// an unspecified numerator; the edges of the range are exact. The threshold
// is the largest a float holds, so any judged candidate would show as a row.
TEST(ScanBestApproximations, ProductsOutsideTheSixtyFourBitRangeAreSkipped) {
  const double inf = std::numeric_limits<double>::infinity();
  const double everything = static_cast<double>(std::numeric_limits<float>::max());
  struct Case {
    double target;
    size_t rows;
    int64_t numerator;  // of the single row
  };
  const Case cases[] = {
      {std::nan(""), 0, 0},
      {inf, 0, 0},
      {-inf, 0, 0},
      {1e19, 0, 0},
      {-9.3e18, 0, 0},  // llround gave LLONG_MIN, 7.7e16 away: once a row
      {0x1p63, 0, 0},
      {1e300, 0, 0},
      {-std::numeric_limits<double>::max(), 0, 0},
      {-0x1p63, 1, std::numeric_limits<int64_t>::min()},
      {0x1p63 - 1024, 1, 9223372036854774784},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const auto rows = scanBestApproximations(c.target, 100000, everything);
    ASSERT_EQ(rows.size(), c.rows);
    if (c.rows == 1) {
      expectRow(rows[0], c.numerator, 1);
      EXPECT_EQ(rows[0].error, 0.0);
    }
  }
}

// The chunks of the two-thread scan, cut through runs of improvements: for
// 0.001 every q from 500 to 1000 improves, and for pi 19/6 is found at q = 6.
// Every cut gives the rows of one plain pass.
TEST(ScanBestApproximations, ChunkBoundariesInsideImprovementRunsChangeNothing) {
  struct Case {
    double target;
    int32_t bound;
  };
  const Case cases[] = {{0.001, 3000}, {3.141592653589793, 20000}, {-0.0123, 5000}, {0.0, 50}};
  const int64_t chunkLengths[] = {1, 2, 3, 5, 6, 7, 499, 500, 501, 640, 1000, 1001};
  for (const Case& c : cases) {
    const auto expected = plainStage1Loop(c.target, c.bound, kDefaultThreshold);
    for (int64_t chunkLength : chunkLengths) {
      for (int threads : {1, 2}) {
        SCOPED_TRACE(testing::Message()
                     << c.target << " chunk " << chunkLength << " threads " << threads);
        uint64_t dropped = 7;
        const auto rows = scanBestApproximations(c.target, c.bound, kDefaultThreshold, &dropped,
                                                 Stage1ScanPlan{chunkLength, threads});
        EXPECT_TRUE(sameRows(rows, expected));
        EXPECT_EQ(dropped, 0u);
      }
    }
  }
}

// Random targets through many small chunks on two threads.
TEST(ScanBestApproximations, RandomTargetsInSmallChunksMatchThePlainLoop) {
  // A fixed seed, shown with every failure, so that a failure replays.
  const unsigned seed = 1717;
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-12, 12);
  for (int i = 0; i < 300; ++i) {
    const double target = std::ldexp(mantissa(random), exponent(random));
    const int32_t bound = 1 + static_cast<int32_t>(random() % 20000);
    const int64_t chunkLength = 1 + static_cast<int64_t>(random() % 3000);
    SCOPED_TRACE(testing::Message() << "seed " << seed << " target " << target << " bound " << bound
                                    << " chunk " << chunkLength);
    const auto rows = scanBestApproximations(target, bound, kDefaultThreshold, nullptr,
                                             Stage1ScanPlan{chunkLength, 2});
    ASSERT_TRUE(sameRows(rows, plainStage1Loop(target, bound, kDefaultThreshold)));
  }
}

// The row limit keeps the last rows and counts the others, however the
// chunks fall.
TEST(ScanBestApproximations, RowLimitKeepsTheLastRowsAndCountsTheRest) {
  const auto all = plainStage1Loop(0.001, 4000, kDefaultThreshold);  // 501 rows
  ASSERT_EQ(all.size(), 501u);
  for (size_t maxRows : {size_t{0}, size_t{1}, size_t{10}, size_t{500}, size_t{501}, size_t{600}}) {
    for (int64_t chunkLength : {int64_t{3}, int64_t{700}, int64_t{1} << 20}) {
      SCOPED_TRACE(testing::Message() << "limit " << maxRows << " chunk " << chunkLength);
      uint64_t dropped = 0;
      const auto rows = scanBestApproximations(0.001, 4000, kDefaultThreshold, &dropped,
                                               Stage1ScanPlan{chunkLength, 2, maxRows});
      const size_t kept = std::min(maxRows, all.size());
      EXPECT_TRUE(sameRows(rows, std::vector<RangeEntry>(all.end() - kept, all.end())));
      EXPECT_EQ(dropped, all.size() - kept);
    }
  }
}

// The program's own limit: 0.0000001 improves at every q from 5000000 (where
// q v reaches 1/2) to 10000000 (1/10000000, exact), 5000001 rows as 1/q.
TEST(ScanBestApproximations, AMillionRowsAtMost) {
  uint64_t dropped = 0;
  const auto rows = scanBestApproximations(1e-7, 20000000, kDefaultThreshold, &dropped);
  ASSERT_EQ(rows.size(), kMaxRangeRows);
  EXPECT_EQ(dropped, 4000001u);
  for (size_t i = 0; i < rows.size(); i += 1009) expectRow(rows[i], 1, 9000001 + int64_t(i));
  expectRow(rows.back(), 1, 10000000);
  EXPECT_EQ(rows.back().error, 0.0);
}

// The named constants up to their exact hits (pi at q = 78256779, e at
// 98914198, 1/sqrt(2) at 131836323, -phi at 102334155), far past which the
// scan with "Max Den" 2e9 has nothing left to find.
TEST(ScanBestApproximations, ConstantsAtMaxDenTwoBillionMatchThePlainLoop) {
  if (kSanitizedBuild) GTEST_SKIP() << "a plain pass over 4e8 denominators";
  struct Case {
    double target;
    int64_t exactAt;
  };
  const Case cases[] = {{3.141592653589793, 78256779},
                        {2.718281828459045, 98914198},
                        {1 / std::sqrt(2.0), 131836323},
                        {-1.618033988749895, 102334155}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const auto expected = plainStage1Loop(c.target, c.exactAt, 1e-12);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.back().denominator, c.exactAt);
    EXPECT_EQ(expected.back().error, 0.0);
    EXPECT_TRUE(sameRows(scanBestApproximations(c.target, 2000000000, 1e-12), expected));
  }
}

TEST(TestDenominator, UpdatesBestOnEveryStrictImprovement) {
  Stage1Search search{3.141592653589793, kDefaultThreshold};
  RangeEntry row;
  EXPECT_FALSE(testDenominator(search, 1, row));  // 3/1, above the threshold
  EXPECT_DOUBLE_EQ(search.best, 0.14159265358979312);
  EXPECT_FALSE(testDenominator(search, 2, row));  // 6/2 ties 3/1: not an improvement
  EXPECT_DOUBLE_EQ(search.best, 0.14159265358979312);
  EXPECT_FALSE(testDenominator(search, 3, row));  // 9/3 ties again
  EXPECT_DOUBLE_EQ(search.best, 0.14159265358979312);
  // 13/4 and 16/5 improve on the best but stay above the threshold: no row.
  EXPECT_FALSE(testDenominator(search, 4, row));
  EXPECT_DOUBLE_EQ(search.best, 3.25 - 3.141592653589793);
  EXPECT_FALSE(testDenominator(search, 5, row));
  EXPECT_DOUBLE_EQ(search.best, 3.2 - 3.141592653589793);
  EXPECT_TRUE(testDenominator(search, 6, row));
  expectRow(row, 19, 6);
}
