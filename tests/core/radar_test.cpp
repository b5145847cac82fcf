#include "stage2/radar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <random>
#include <string>

#include "core/radar_gmp_reference.h"
#include "core/sanitized_build.h"
#include "pipeline/app_state.h"
#include "stage2/radar_error.h"
#include "target_text/target_text.h"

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

// The cycle numbers handed to the progress callback, in order.
std::vector<int32_t> reportedCycles(const std::string& target, const std::string& numerator,
                                    const std::string& denominator, int32_t cycles,
                                    int32_t divisor = 10) {
  std::vector<int32_t> seen;
  RadarProgress progress;
  progress.context = &seen;
  progress.report = [](void* context, int32_t cycle, int32_t) {
    static_cast<std::vector<int32_t>*>(context)->push_back(cycle);
  };
  LockResult lock;
  std::vector<RadarStep> log;
  runRadar(target, numerator, denominator, cycles, divisor, lock.numerator, lock.denominator,
           lock.ratio, lock.target, log, progress);
  return seen;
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
    EXPECT_EQ(fast.log[i].numeratorStep, plain.log[i].numeratorStep);
    EXPECT_EQ(fast.log[i].denominatorStep, plain.log[i].denominatorStep);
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

// Every probe fails, so each cycle cuts both steps by ten: after cycle c the
// numerator's is 10^-(2 + c) and the denominator's 5 * 10^-(3 + c), logged
// with the 300 decimals of the scale.
TEST(RunRadar, StartingOnTheTargetNeverMovesAndCutsEveryStep) {
  const RadarRun run = radar("1.5", "3", "2", 1);
  ASSERT_EQ(run.log.size(), 21u);
  for (const RadarStep& step : run.log) {
    EXPECT_EQ(step.numerator, fixed("3", "", 65));
    EXPECT_EQ(step.denominator, fixed("2", "", 65));
    EXPECT_EQ(step.ratio, fixed("1", "5", 65));
    const size_t zeros = static_cast<size_t>(step.cycle) + 1;
    EXPECT_EQ(step.numeratorStep, fixed("0", std::string(zeros, '0') + "1", 300));
    EXPECT_EQ(step.denominatorStep, fixed("0", std::string(zeros + 1, '0') + "5", 300));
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

// Where the search has branches of its own: divisors 2 and 1000, targets far
// below and far above 1, starts on the other side of zero or on the target
// itself (every probe a tie), a numerator of 0 (every denominator probe a tie,
// far from the lock), and fractions started a few units off the target.
TEST(RunRadar, MatchesThePlainReferenceWhereTheSearchBranches) {
  std::mt19937_64 random(8128);
  auto digits = [&](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  const int trials = kSanitizedBuild ? 8 : 24;
  for (int trial = 0; trial < trials; ++trial) {
    std::string target;
    switch (trial % 4) {
      case 0:  // tiny
        target = "0." + std::string(static_cast<size_t>(random() % 200), '0') + "1" + digits(20);
        break;
      case 1:  // huge, integer digits only
        target = digits(static_cast<int>(random() % 40));
        target.insert(0, 1, '1');
        break;
      case 2:  // up to 300 decimals, around 1
        target = digits(1) + "." + digits(static_cast<int>(random() % 300));
        break;
      default:  // a short target that a short fraction hits exactly
        target = std::to_string(random() % 50) + "." + std::to_string(random() % 8) + "25";
        break;
    }
    if (random() % 3 == 0) target.insert(target.begin(), '-');
    const double value = parseTargetValue(normalizeTargetText(target));
    const double denominatorValue = static_cast<double>(1 + random() % 500) / 7.0;
    char numerator[64];
    char denominator[64];
    std::snprintf(denominator, sizeof denominator, "%.3f", denominatorValue);
    switch (trial % 3) {
      case 0:  // across zero: the numerator starts with the wrong sign
        std::snprintf(numerator, sizeof numerator, "%.3f", -value * denominatorValue);
        break;
      case 1:  // a numerator of 0
        std::snprintf(numerator, sizeof numerator, "0");
        break;
      default:  // near the target, or on it (the target over 1) for the short ones
        if (trial % 4 == 3) {
          std::snprintf(numerator, sizeof numerator, "%s", target.c_str());
          std::snprintf(denominator, sizeof denominator, "1");
        } else {
          std::snprintf(numerator, sizeof numerator, "%.6f", value * denominatorValue);
        }
        break;
    }
    const int32_t divisor = trial % 2 == 0 ? 2 : 1000;
    const int32_t cycles = static_cast<int32_t>(1 + random() % 40);
    SCOPED_TRACE(target + " | " + numerator + " | " + denominator + " | " +
                 std::to_string(divisor) + " | " + std::to_string(cycles));
    expectSameRun(radar(target, numerator, denominator, cycles, divisor),
                  reference(target, numerator, denominator, cycles, divisor));
  }
}

// A numerator of 0 gives every denominator the same ratio, 0: the probe
// ties the best error exactly while that error is the whole target, so the
// estimates cannot tell and the exact errors decide.
TEST(RunRadar, ATieFarFromTheLockIsDecidedExactly) {
  const int32_t scale = 300;
  const BigInt target = BigInt::parseFixed("7.25", scale);
  const BigInt zero;
  const BigInt unit = BigInt::mulPow10(BigInt::fromInt64(1), scale);
  const BigInt denominator = BigInt::parseFixed("3", scale);
  const BigInt moved = BigInt::parseFixed("2.995", scale);
  auto yOf = [&](const BigInt& d) {
    return offsetOverDenominator(leadingLimbs(BigInt::sub(zero, BigInt::mul(target, d))),
                                 leadingLimbs(d));
  };
  // The first denominator probe of a run from 0 / 3.
  const Estimate change = denominatorMoveChange(
      -1, leadingLimbs(BigInt::parseFixed("0.005", scale)), leadingLimbs(zero), leadingLimbs(unit),
      leadingLimbs(denominator), leadingLimbs(moved));
  ASSERT_EQ(compareErrors(yOf(moved), yOf(denominator), change), ErrorOrder::kTooClose);
  expectSameRun(radar("7.25", "0", "3", 1), reference("7.25", "0", "3", 1));
  expectSameRun(radar("-7.25", "0", "-3", 30, 3), reference("-7.25", "0", "-3", 30, 3));
}

// Runs far past the point where every probe fails: the search stops early
// (the progress jumps to the last cycle), yet the log and lock are those of
// the plain search, which runs every cycle.
TEST(RunRadar, AFixedPointLogsWhatEveryCycleWould) {
  struct Case {
    const char* target;
    const char* numerator;
    const char* denominator;
    int32_t cycles;
    int32_t divisor;
  };
  const Case cases[] = {
      {"2", "1", "1", 700, 10},      // exact lock, both steps down to one unit
      {"1000", "1", "1", 500, 10},   // the denominator stuck before zero
      {"-0.5", "1", "-2", 600, 10},  // on the target from the start
      {kInitialTargetText, "355", "113", 1000, 10},
      {kInitialTargetText, "312689", "99532", 5000, 10},
      {"3.14159", "22", "7", 3000, 2},  // steps shrink slowly
      {"0.1", "1", "9", 400, 1000},     // and fast
      {"7.25", "0", "3", 700, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " | " + c.numerator + " | " + c.denominator + " | " +
                 std::to_string(c.cycles));
    expectSameRun(radar(c.target, c.numerator, c.denominator, c.cycles, c.divisor),
                  reference(c.target, c.numerator, c.denominator, c.cycles, c.divisor));
    const std::vector<int32_t> reports =
        reportedCycles(c.target, c.numerator, c.denominator, c.cycles, c.divisor);
    EXPECT_LT(reports.size(), static_cast<size_t>(c.cycles));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back(), c.cycles);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
  }
}

// Two billion cycles on the initial target: the lock of a 5000-cycle run,
// and a log row for every logged cycle up to the last.
TEST(RunRadar, TwoBillionCyclesCostNoMoreThanTheSearch) {
  const int32_t cycles = 2000000000;
  const RadarRun longRun = radar(kInitialTargetText, "312689", "99532", cycles);
  const RadarRun shortRun = radar(kInitialTargetText, "312689", "99532", 5000);
  EXPECT_EQ(longRun.lock.numerator, shortRun.lock.numerator);
  EXPECT_EQ(longRun.lock.denominator, shortRun.lock.denominator);
  EXPECT_EQ(longRun.lock.ratio, shortRun.lock.ratio);
  std::vector<int32_t> expected = {1, 2, 3, 4, 5, 6, 7, 8};
  for (int32_t c = 66666666; c <= cycles; c += 66666666) expected.push_back(c);
  expected.push_back(cycles);
  EXPECT_EQ(cyclesOf(longRun.log), expected);
  const RadarStep& last = shortRun.log.back();
  for (size_t i = 8; i < longRun.log.size(); ++i) {
    EXPECT_EQ(longRun.log[i].numerator, last.numerator);
    EXPECT_EQ(longRun.log[i].denominator, last.denominator);
    EXPECT_EQ(longRun.log[i].ratio, last.ratio);
  }
}

// runRadar keeps its own contract: a divisor below 2 runs as 2 (0 divided by
// zero and a negative one became a huge step divisor), a cycle count below
// the minimum runs the minimum, and INT32_MAX cycles end, counting to the
// last without overflow.
TEST(RunRadar, GuardsTheDivisorAndTheCycleCount) {
  const RadarRun withTwo = radar("3.14159", "22", "7", 1, 2);
  for (int32_t divisor : {1, 0, -1, -7, INT32_MIN}) {
    SCOPED_TRACE(divisor);
    expectSameRun(radar("3.14159", "22", "7", 1, divisor), withTwo);
  }
  const RadarRun minimum = radar("3.14159", "22", "7", 1);
  for (int32_t cycles : {0, -1, INT32_MIN}) {
    SCOPED_TRACE(cycles);
    expectSameRun(radar("3.14159", "22", "7", cycles), minimum);
  }

  const RadarRun longest = radar("3.14159", "22", "7", INT32_MAX);
  ASSERT_FALSE(longest.log.empty());
  EXPECT_EQ(longest.log.back().cycle, INT32_MAX);
  EXPECT_EQ(longest.log[longest.log.size() - 2].cycle, INT32_MAX / 30 * 30);
  EXPECT_EQ(longest.lock.ratio, radar("3.14159", "22", "7", 5000).lock.ratio);
  EXPECT_EQ(reportedCycles("3.14159", "22", "7", INT32_MAX).back(), INT32_MAX);
}
