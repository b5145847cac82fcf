// The gear search against brute force over every tuple of tooth counts
// (core/gear_brute_force.h), for a table of targets and gear boxes; the
// known 127-tooth train; refused targets and queries; an 8000-digit target;
// cancel.

#include "gears/gear_search.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gear_brute_force.h"

namespace {

struct TargetCase {
  const char* name;
  const char* text;
};

const TargetCase kTargets[] = {
    {"pi", "3.1415926535897932384626433832795028841971"},
    {"e", "2.7182818284590452353602874713526624977572"},
    {"inch", "25.4"},
    {"half", "0.5"},
    {"one", "1"},
    {"beyond", "1000000"},
    {"below", "0.0001"},
};

void checkAgainstBruteForce(const GearQuery& query, size_t& tiesSeen) {
  const BruteForce brute(query);
  for (const TargetCase& c : kTargets) {
    SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(query.stages) + " stages over " +
                 gearBoxText(query.box));
    GearTarget target;
    std::string error;
    ASSERT_TRUE(gearTargetFromText(c.text, target, error)) << error;
    const GearSearchResult got = searchGearTrains(target, query);
    const mpz_class n(BigInt::toIntegerText(target.numerator));
    const mpz_class d(BigInt::toIntegerText(target.denominator));
    const std::vector<Expected> want = expectedResults(brute, n, d, query.top);
    ASSERT_EQ(got.results.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      SCOPED_TRACE("result " + std::to_string(i));
      const GearResult& g = got.results[i];
      const Expected& w = want[i];
      EXPECT_EQ(g.numerator, w.value.first);
      EXPECT_EQ(g.denominator, w.value.second);
      EXPECT_EQ(g.train.totalTeeth, w.train.total);
      std::vector<int> drivers, drivens;
      for (const auto& [a, b] : g.train.stages) {
        drivers.push_back(a);
        drivens.push_back(b);
        if (query.stageRatio) {
          // The pairing shown keeps the limit: the train is buildable as shown.
          const auto& m = *query.stageRatio;
          EXPECT_LE(static_cast<uint64_t>(a) * m.denominator,
                    static_cast<uint64_t>(b) * m.numerator);
          EXPECT_LE(static_cast<uint64_t>(b) * m.denominator,
                    static_cast<uint64_t>(a) * m.numerator);
        }
      }
      EXPECT_EQ(drivers, w.train.drivers);
      EXPECT_EQ(drivens, w.train.drivens);
      const mpz_class q(std::to_string(w.value.second));
      EXPECT_EQ(g.error, cutScientific(w.distance, q * d));
      EXPECT_EQ(g.ppm, cutScientific(w.distance * 1000000, q * n));
      EXPECT_EQ(g.side, w.side < 0   ? GearSide::kBelow
                        : w.side > 0 ? GearSide::kAbove
                                     : GearSide::kExact);
      if (i > 0 && cmp(w.distance * mpz_class(std::to_string(want[i - 1].value.second)),
                       want[i - 1].distance * q) == 0) {
        ++tiesSeen;
      }
    }
    // The summary's last line is the first result; the others are the best
    // of fewer stages, checked by their own searches below.
    ASSERT_FALSE(got.perStage.empty());
    EXPECT_EQ(got.perStage.back().numerator, got.results.front().numerator);
    EXPECT_EQ(got.perStage.size(), static_cast<size_t>(query.stages));
  }
}

GearBox range(int low, int high) {
  GearBox box;
  box.low = low;
  box.high = high;
  return box;
}

GearBox set(std::vector<int32_t> gears) {
  GearBox box;
  box.isSet = true;
  box.set = std::move(gears);
  return box;
}

StageRatioLimit ratioLimit(uint64_t numerator, uint64_t denominator) {
  return {numerator, denominator, ""};
}

TEST(GearSearch, RangeModeMatchesBruteForce) {
  size_t ties = 0;
  checkAgainstBruteForce({1, range(10, 30), std::nullopt, 12}, ties);
  checkAgainstBruteForce({2, range(10, 30), std::nullopt, 12}, ties);
  checkAgainstBruteForce({3, range(10, 19), std::nullopt, 12}, ties);
  // 0.5 over one stage of 10..30: 11/25 and 14/25 lie 0.06 away on either side.
  EXPECT_GT(ties, 0u) << "the table should exercise the tie rule";
}

TEST(GearSearch, SetModeUsesEachGearOnceAsBruteForce) {
  size_t ties = 0;
  checkAgainstBruteForce({1, set({12, 15, 20, 20, 24, 30, 45, 127}), std::nullopt, 10}, ties);
  checkAgainstBruteForce(
      {2, set({12, 15, 20, 20, 24, 30, 45, 50, 60, 127}), std::nullopt, 10, GearSpace::kEveryTrain},
      ties);
  checkAgainstBruteForce({2, set({12, 15, 20, 20, 24, 30, 45, 50, 60, 127}), std::nullopt, 10},
                         ties);
  checkAgainstBruteForce(
      {3, set({13, 17, 20, 24, 24, 31, 36, 40, 47, 55, 72, 100}), std::nullopt, 10}, ties);
  // Walked train by train, its 18480 trains pass the 2N + 1024 values at
  // which the walk drops those too far from the target.
  checkAgainstBruteForce({3, set({13, 17, 20, 24, 24, 31, 36, 40, 47, 55, 72, 100}), std::nullopt,
                          10, GearSpace::kEveryTrain},
                         ties);
}

// Every source of candidates: half trains of admissible stages (chosen for
// these small cases), side products checked one by one, and every train
// walked (chosen for a set whose pairs of half trains are many).
TEST(GearSearch, StageRatioLimitMatchesBruteForce) {
  size_t ties = 0;
  for (GearSpace space : {GearSpace::kChosen, GearSpace::kSideProducts, GearSpace::kEveryTrain}) {
    checkAgainstBruteForce({2, range(10, 30), ratioLimit(3, 2), 10, space}, ties);
    checkAgainstBruteForce({3, range(10, 19), ratioLimit(6, 5), 10, space}, ties);
    checkAgainstBruteForce(
        {2, set({12, 15, 20, 20, 24, 30, 45, 50, 60, 127}), ratioLimit(5, 2), 10, space}, ties);
    checkAgainstBruteForce({1, set({12, 15, 20, 20, 24, 30, 45, 127}), ratioLimit(1, 1), 3, space},
                           ties);
    // Only the doubled counts make a stage a/a: a set's limited search must
    // build its stages from the gears it holds.
    checkAgainstBruteForce({2, set({20, 20, 24, 24, 30, 45}), ratioLimit(1, 1), 3, space}, ties);
    checkAgainstBruteForce({2, set({20, 21, 22, 24, 24, 25, 30}), ratioLimit(11, 10), 5, space},
                           ties);
  }
}

TEST(GearSearch, MetricThreadOnAnInchLatheTakesThe127ToothGear) {
  GearTarget target;
  std::string error;
  ASSERT_TRUE(gearTargetFromText("25.4", target, error));
  const GearSearchResult r =
      searchGearTrains(target, {2, set({20, 25, 30, 40, 50, 60, 100, 127}), std::nullopt, 3});
  ASSERT_FALSE(r.results.empty());
  const GearResult& first = r.results.front();
  EXPECT_EQ(first.numerator, 127u);
  EXPECT_EQ(first.denominator, 5u);
  EXPECT_EQ(first.side, GearSide::kExact);
  EXPECT_EQ(first.error, "0.000000e+00");
  EXPECT_EQ(gearTrainText(first.train), "100/20 \u00b7 127/25");
}

TEST(GearSearch, TargetsThatAreNotPositiveDecimalsAreRefused) {
  for (const char* text : {"0", "0.000", "-3.5", "-0.1", "abc", "1e5", ""}) {
    GearTarget target;
    std::string error;
    EXPECT_FALSE(gearTargetFromText(text, target, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  GearTarget target;
  std::string error;
  ASSERT_TRUE(gearTargetFromText(" 3,25 ", target, error));
  EXPECT_EQ(target.text, "3.25");
}

TEST(GearSearch, EightThousandDigitTargetsKeepExactErrors) {
  // 1/3 to 8000 decimals lies 10^-8000 / 3 below the exact 1/3 that
  // 20/60 makes: the search must see the difference that no double holds.
  GearTarget target;
  std::string error;
  ASSERT_TRUE(gearTargetFromText("0." + std::string(8000, '3'), target, error));
  const GearSearchResult r = searchGearTrains(target, {1, range(12, 100), std::nullopt, 2});
  ASSERT_EQ(r.results.size(), 2u);
  EXPECT_EQ(r.results[0].numerator, 1u);
  EXPECT_EQ(r.results[0].denominator, 3u);
  EXPECT_EQ(r.results[0].side, GearSide::kAbove);
  EXPECT_EQ(r.results[0].error, "3.333333e-8001");
  EXPECT_EQ(gearTrainText(r.results[0].train), "12/36");
}

TEST(GearSearch, QueriesTooLargeOrTooSmallAreNamed) {
  EXPECT_NE(gearQueryProblem({5, range(12, 100), std::nullopt, 20}), "");
  EXPECT_NE(gearQueryProblem({3, set({20, 25, 30, 40, 50}), std::nullopt, 20}), "");
  EXPECT_EQ(gearQueryProblem({3, set({20, 25, 30, 40, 50, 60}), std::nullopt, 20}), "");
  EXPECT_NE(gearQueryProblem({4, range(5, 400), std::nullopt, 20}), "");
  EXPECT_EQ(gearQueryProblem({4, range(12, 100), std::nullopt, 20}), "");
}

TEST(GearSearch, CancelEndsTheSearch) {
  GearTarget target;
  std::string error;
  ASSERT_TRUE(gearTargetFromText("3.14159", target, error));
  std::atomic<bool> cancel{true};
  const GearSearchResult r =
      searchGearTrains(target, {3, range(12, 100), std::nullopt, 20}, &cancel);
  EXPECT_TRUE(r.cancelled);
}

}  // namespace
