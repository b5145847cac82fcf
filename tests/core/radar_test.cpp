#include "pipeline/radar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "core/radar_gmp_reference.h"
#include "core/sanitized_build.h"
#include "pipeline/app_state.h"
#include "pipeline/target_text.h"

namespace {

struct RadarRun {
  LockResult lock;
  std::vector<RadarStep> log;
};

RadarRun radar(const std::string& target, const std::string& numerator,
               const std::string& denominator, int32_t cycles, int32_t divisor = 10) {
  RadarRun run;
  runRadar(target, numerator, denominator, cycles, divisor, run.lock.numerator,
           run.lock.denominator, run.lock.ratio, run.lock.target, run.log);
  return run;
}

RadarRun reference(const std::string& target, const std::string& numerator,
                   const std::string& denominator, int32_t cycles, int32_t divisor = 10) {
  RadarRun run;
  radar_gmp::runRadarGmp(target, numerator, denominator, cycles, divisor, run.lock.numerator,
                         run.lock.denominator, run.lock.ratio, run.lock.target, run.log);
  return run;
}

// "<integer>." followed by `decimals` characters: the given leading ones, then zeros.
std::string fixed(const std::string& integer, const std::string& leading, int decimals) {
  return integer + "." + leading + std::string(static_cast<size_t>(decimals) - leading.size(), '0');
}

std::string negated(std::string text) {
  text.insert(text.begin(), '-');
  return text;
}

std::vector<int32_t> cyclesOf(const std::vector<RadarStep>& log) {
  std::vector<int32_t> cycles;
  for (const RadarStep& step : log) cycles.push_back(step.cycle);
  return cycles;
}

void expectSameRun(const RadarRun& fast, const RadarRun& plain) {
  EXPECT_EQ(fast.lock.numerator, plain.lock.numerator);
  EXPECT_EQ(fast.lock.denominator, plain.lock.denominator);
  EXPECT_EQ(fast.lock.ratio, plain.lock.ratio);
  EXPECT_EQ(fast.lock.target, plain.lock.target);
  ASSERT_EQ(fast.log.size(), plain.log.size());
  for (size_t i = 0; i < fast.log.size(); ++i) {
    EXPECT_EQ(fast.log[i].cycle, plain.log[i].cycle);
    EXPECT_EQ(fast.log[i].numerator, plain.log[i].numerator);
    EXPECT_EQ(fast.log[i].denominator, plain.log[i].denominator);
    EXPECT_EQ(fast.log[i].ratio, plain.log[i].ratio);
  }
}

}  // namespace

TEST(RunRadar, TargetTwoHalvesTheDenominator) {
  const RadarRun run = radar("2", "1", "1", 1);
  ASSERT_EQ(run.log.size(), 20u);
  for (size_t i = 0; i < run.log.size(); ++i) {
    EXPECT_EQ(run.log[i].cycle, static_cast<int32_t>(i + 1));
    EXPECT_EQ(run.log[i].numerator, fixed("1", "", 65));
    EXPECT_EQ(run.log[i].denominator, fixed("0", "5", 65));
    EXPECT_EQ(run.log[i].ratio, fixed("2", "", 65));
  }
  EXPECT_EQ(run.lock.numerator, fixed("1", "", 150));
  EXPECT_EQ(run.lock.denominator, fixed("0", "5", 150));
  EXPECT_EQ(run.lock.ratio, fixed("2", "", 150));
  EXPECT_EQ(run.lock.target, fixed("2", "", 150));
}

TEST(RunRadar, LargeTargetsStopOnTheZeroDenominatorAndTheMoveCap) {
  const RadarRun thousand = radar("1000", "1", "1", 1);
  EXPECT_EQ(thousand.lock.numerator, fixed("5", "", 150));
  EXPECT_EQ(thousand.lock.denominator, fixed("0", "005", 150));
  EXPECT_EQ(thousand.lock.ratio, fixed("1000", "", 150));
  ASSERT_GE(thousand.log.size(), 2u);
  EXPECT_EQ(thousand.log[0].denominator, fixed("0", "005", 65));
  EXPECT_EQ(thousand.log[0].ratio, fixed("200", "", 65));

  const RadarRun capped = radar("100000", "1", "1", 1);
  EXPECT_EQ(capped.lock.numerator, fixed("191", "", 150));
  EXPECT_EQ(capped.lock.denominator, fixed("0", "005", 150));
  EXPECT_EQ(capped.lock.ratio, fixed("38200", "", 150));
  EXPECT_EQ(capped.lock.target, fixed("100000", "", 150));
}

TEST(RunRadar, NegativeTargetCrossesZero) {
  const RadarRun run = radar("-2", "1", "1", 1);
  EXPECT_EQ(run.lock.numerator, negated(fixed("2", "", 150)));
  EXPECT_EQ(run.lock.denominator, fixed("1", "", 150));
  EXPECT_EQ(run.lock.ratio, negated(fixed("2", "", 150)));
  EXPECT_EQ(run.lock.target, negated(fixed("2", "", 150)));
}

TEST(RunRadar, StartingOnTheTargetNeverMoves) {
  const RadarRun run = radar("1.5", "3", "2", 1);
  for (const RadarStep& step : run.log) {
    EXPECT_EQ(step.numerator, fixed("3", "", 65));
    EXPECT_EQ(step.denominator, fixed("2", "", 65));
    EXPECT_EQ(step.ratio, fixed("1", "5", 65));
  }
}

TEST(RunRadar, InitialTargetLogsThirtyNineCycles) {
  const RadarRun run = radar(kInitialTargetText, "312689", "99532", 80);
  std::vector<int32_t> expected = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int32_t c = 10; c <= 155; c += 5) expected.push_back(c);
  expected.push_back(158);
  EXPECT_EQ(cyclesOf(run.log), expected);
  ASSERT_EQ(run.log.size(), 39u);
  EXPECT_EQ(run.log[0].numerator.size(), std::string("312689.").size() + 120u);
  EXPECT_EQ(run.lock.target, std::string(kInitialTargetText) + std::string(30, '0'));
  EXPECT_EQ(run.lock.ratio.size(), 2 + 150u);
  // The lock agrees with the target on every digit the target gives.
  EXPECT_EQ(run.lock.ratio.substr(0, 122), kInitialTargetText);
}

TEST(RunRadar, ShortTargetLogsEveryThirdCycle) {
  const RadarRun run = radar("3.14159", "22", "7", 100);
  std::vector<int32_t> expected = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int32_t c = 9; c <= 99; c += 3) expected.push_back(c);
  expected.push_back(100);
  EXPECT_EQ(cyclesOf(run.log), expected);
  EXPECT_EQ(run.log.size(), 40u);
}

TEST(RunRadar, ScaleFollowsTheTargetDecimals) {
  // 260 decimals work at scale 310, so the lock shows all 260; 250 stay at 300.
  const RadarRun wide = radar("1." + std::string(260, '1'), "1", "1", 1);
  EXPECT_EQ(wide.lock.target, "1." + std::string(260, '1'));
  EXPECT_EQ(wide.log[0].numerator.size(), 2 + 260u);
}

TEST(RunRadar, DegenerateInputsStartFromZeroAndOne) {
  struct Case {
    const char* target;
    const char* numerator;
    const char* denominator;
  };
  // 511 characters, the most the Num and Den fields hold: an equal pair gives
  // the ratio 1 exactly, and a tiny fraction cut at the working scale is 0.
  const std::string longDigits(511, '7');
  const std::string tiny = "0." + std::string(508, '0') + "1";
  const Case cases[] = {
      {"", "", ""},
      {"abc", "x", "0"},
      {"0", "0", "-0"},
      {"-0", "5", ""},
      {"2", "1", "-3"},
      {"0.5", "-1", "-2"},
      {"7", "0", "0.0001"},
      {" 1 , 5 ", "3", "2"},
      {"1", longDigits.c_str(), longDigits.c_str()},
      {"1.25", tiny.c_str(), tiny.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " | " + c.numerator + " | " + c.denominator);
    expectSameRun(radar(c.target, c.numerator, c.denominator, 1),
                  reference(c.target, c.numerator, c.denominator, 1));
  }
  const RadarRun zero = radar("", "", "", 1);
  EXPECT_EQ(zero.log.size(), 20u);
  EXPECT_EQ(zero.lock.target, fixed("0", "", 150));
}

TEST(RunRadar, ProgressIsReportedAfterEveryCycle) {
  std::vector<int32_t> seen;
  RadarProgress progress;
  progress.context = &seen;
  progress.report = [](void* context, int32_t cycle, int32_t cycles) {
    static_cast<std::vector<int32_t>*>(context)->push_back(cycle * 1000 + cycles);
  };
  LockResult lock;
  std::vector<RadarStep> log;
  runRadar("2", "1", "1", 22, 10, lock.numerator, lock.denominator, lock.ratio, lock.target, log,
           progress);
  ASSERT_EQ(seen.size(), 22u);
  EXPECT_EQ(seen.front(), 1022);
  EXPECT_EQ(seen.back(), 22022);
}

TEST(RunRadar, MatchesThePlainReferenceOnRandomInputs) {
  std::mt19937_64 random(20261213);
  auto digits = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  // Random targets (some negative, some with ',' or without a point) and a
  // starting fraction near them, so that the search converges as it does in
  // use; a start far away only lengthens every sweep on both sides.
  const int trials = kSanitizedBuild ? 25 : 40;
  for (int trial = 0; trial < trials; ++trial) {
    std::string target = random() % 4 == 0 ? "-" : "";
    target += digits(static_cast<int>(random() % 3));
    if (random() % 6 != 0) {
      target += random() % 5 == 0 ? ',' : '.';
      target += digits(static_cast<int>(random() % (trial % 4 == 0 ? 120 : 30)));
    }
    const double value = parseTargetValue(normalizeTargetText(target));
    char denominator[32] = "0";  // a zero denominator starts from 1
    double denominatorValue = 1.0;
    if (random() % 8 != 0) {
      denominatorValue = static_cast<double>(1 + random() % 999) / 100.0;
      if (random() % 5 == 0) denominatorValue = -denominatorValue;
      std::snprintf(denominator, sizeof denominator, "%.2f", denominatorValue);
    }
    char numerator[32];
    std::snprintf(numerator, sizeof numerator, "%.1f", value * denominatorValue);
    // Large divisors shrink the steps fast, so that later sweeps run to the
    // cap of accepted moves: the sanitized build keeps to small ones.
    const int32_t divisor = static_cast<int32_t>(2 + random() % (kSanitizedBuild ? 19 : 999));
    const int32_t cycles = static_cast<int32_t>(1 + random() % 60);
    SCOPED_TRACE(target + " | " + numerator + " | " + denominator + " | " +
                 std::to_string(divisor) + " | " + std::to_string(cycles));
    expectSameRun(radar(target, numerator, denominator, cycles, divisor),
                  reference(target, numerator, denominator, cycles, divisor));
  }
}

TEST(RunRadar, MatchesThePlainReferenceOnTheListedCases) {
  struct Case {
    const char* target;
    const char* numerator;
    const char* denominator;
    int32_t cycles;
  };
  const Case cases[] = {
      {"2", "1", "1", 1},          {"1000", "1", "1", 1},
      {"100000", "1", "1", 1},     {"-2", "1", "1", 1},
      {"3.14159", "22", "7", 100}, {kInitialTargetText, "355", "113", 80},
      {"0.001", "1", "1000", 1},   {"-0.5", "1", "-2", 5},
      {"1.5", "-3", "2", 3},       {"2", "1", "-0.004", 1},
      {"0", "5", "3", 1},          {"3,25 ", "1", "0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " | " + c.numerator + " | " + c.denominator);
    expectSameRun(radar(c.target, c.numerator, c.denominator, c.cycles),
                  reference(c.target, c.numerator, c.denominator, c.cycles));
  }
}
