// Where double precision suffices, the exact rows are Stage 1's rows: pi and
// e up to 10^6. For the square root of 2 the lists part at 19601, where the
// intermediate 27720/19601 beats 19601/13860 by 2.4e-18, far below the
// double's own distance from the root (about 1e-16): Stage 1 cannot see it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "constants/constants.h"
#include "exact/exact_stage.h"
#include "stage1/stage1_scan.h"
#include "target_text/target_text.h"

namespace {

struct Pair {
  std::string num, den;
  bool operator==(const Pair&) const = default;
};

std::vector<Pair> exactRows(const std::string& text) {
  ExactOptions options;
  options.maxDen = BigInt::fromInt64(1000000);
  const auto result = computeExactApproximations(text, options);
  std::vector<Pair> rows;
  for (const ExactRow& row : result->rows) {
    rows.push_back({BigInt::toIntegerText(row.numerator), BigInt::toIntegerText(row.denominator)});
  }
  return rows;
}

// Every strict improvement of Stage 1 (a threshold that admits them all).
std::vector<Pair> stage1Rows(const std::string& text) {
  std::vector<Pair> rows;
  for (const RangeEntry& row :
       scanBestApproximations(parseTargetValue(normalizeTargetText(text)), 1000000, 1e300)) {
    rows.push_back({std::to_string(row.numerator), std::to_string(row.denominator)});
  }
  return rows;
}

}  // namespace

TEST(ExactStageAgainstStage1, PiAndEAgreeUpToAMillion) {
  for (const std::string& text : {computePi(1000), computeE(1000)}) {
    const auto exact = exactRows(text);
    EXPECT_EQ(exact, stage1Rows(text)) << text.substr(0, 10);
    EXPECT_GT(exact.size(), 30u);
    EXPECT_EQ(exact.back().den.size(), 6u);
  }
}

TEST(ExactStageAgainstStage1, SquareRootOfTwoPartsAt19601) {
  const std::string text = computeSqrt(2, 1000);
  const auto exact = exactRows(text);
  const auto stage1 = stage1Rows(text);
  size_t common = 0;
  while (common < exact.size() && common < stage1.size() && exact[common] == stage1[common]) {
    ++common;
  }
  ASSERT_LT(common, exact.size());
  ASSERT_LT(common, stage1.size());
  EXPECT_EQ(stage1[common - 1], (Pair{"19601", "13860"}));
  EXPECT_EQ(exact[common], (Pair{"27720", "19601"}));
  EXPECT_EQ(stage1[common], (Pair{"47321", "33461"}));
}
