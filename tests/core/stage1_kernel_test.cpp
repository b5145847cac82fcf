// Each Stage 1 kernel against the plain loop: the same rows and the same
// final best, over a table of awkward targets, random targets, and runs that
// start from a best just above one denominator's error, where the prefilter's
// bound is at its tightest.
#include "stage1/stage1_kernel.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "oracles/plain_stage1_loop.h"

namespace {

struct NamedKernel {
  const char* name;
  int64_t (*scan)(Stage1Search&, int64_t, int64_t, std::vector<RangeEntry>&);
};

std::vector<NamedKernel> kernels() {
  std::vector<NamedKernel> all = {{"dispatch", scanDenominators},
                                  {"portable", scanDenominatorsPortable}};
#if VELMORA_AVX2_KERNEL
  if (avx2KernelUsable()) all.push_back({"avx2", scanDenominatorsAvx2});
#endif
  return all;
}

// Runs `kernel` over first..last from `best` and holds it against the plain
// loop; `what` names the case in a failure.
void expectSameAsPlainLoop(const NamedKernel& kernel, double target, int64_t first, int64_t last,
                           double threshold, double best, const std::string& what) {
  double plainBest = best;
  const std::vector<RangeEntry> expected =
      plainStage1Loop(target, first, last, threshold, plainBest);
  Stage1Search search{target, threshold, best};
  std::vector<RangeEntry> rows;
  const int64_t untried = kernel.scan(search, first, last, rows);
  const std::string trace = std::string(kernel.name) + " " + what;
  ASSERT_TRUE(sameRows(rows, expected))
      << trace << ": " << rows.size() << " rows, expected " << expected.size();
  ASSERT_EQ(search.best, plainBest) << trace;
  // It stops right after an exact hit, and only there.
  if (search.best == 0.0 && best != 0.0) {
    ASSERT_LE(untried, last + 1) << trace;
  } else {
    ASSERT_EQ(untried, last + 1) << trace;
  }
}

std::string describe(double target, int64_t first, int64_t last, double threshold, double best) {
  char text[160];
  std::snprintf(text, sizeof text, "target %a q %lld..%lld threshold %a best %a", target,
                static_cast<long long>(first), static_cast<long long>(last), threshold, best);
  return text;
}

}  // namespace

TEST(Stage1Kernels, MatchThePlainLoopOnAwkwardTargets) {
  const double inf = std::numeric_limits<double>::infinity();
  const double targets[] = {3.141592653589793, 2.718281828459045, 1 / std::sqrt(2.0),
                            -1.618033988749895, 0.0, -0.0, 0.5, 2.5, -2.5, 1.0 / 3, 7.0 / 3, 0.1,
                            0.001, -0.001, 1e-7, 123456.789,
                            // Products near the half-integers, where llround and rint part ways.
                            1.25, 0.75, -0.375, 4503599627370495.5, 2251799813685247.75,
                            // Products that leave the 64-bit range, and the edges of that range.
                            0x1p63, -0x1p63, 0x1p63 - 1024, 1e19, -9.3e18, 1e300, -DBL_MAX, DBL_MIN,
                            5e-324, std::nan(""), inf, -inf};
  const int64_t bounds[] = {1, 2, 7, 9, 17, 1000, 65537};
  const double thresholds[] = {static_cast<double>(0.05f), 1e-12, static_cast<double>(FLT_MAX)};
  for (const NamedKernel& kernel : kernels()) {
    for (double target : targets) {
      for (int64_t bound : bounds) {
        for (double threshold : thresholds) {
          expectSameAsPlainLoop(kernel, target, 1, bound, threshold, 1e18,
                                describe(target, 1, bound, threshold, 1e18));
        }
      }
    }
  }
}

// Random targets of every magnitude, and dyadic ones (m / 2^k) whose
// products are often exact half-integers.
TEST(Stage1Kernels, MatchThePlainLoopOnRandomTargets) {
  // A fixed seed, shown with every failure, so that a failure replays.
  const unsigned seed = 4040;
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-20, 40);
  std::uniform_int_distribution<int64_t> small(-64, 64);
  std::uniform_int_distribution<int> shift(0, 6);
  for (int i = 0; i < 600; ++i) {
    const double target = i % 2 == 0
                              ? std::ldexp(mantissa(random), exponent(random))
                              : std::ldexp(static_cast<double>(small(random)), -shift(random));
    const int64_t bound = 1 + static_cast<int64_t>(random() % 4000);
    for (const NamedKernel& kernel : kernels()) {
      expectSameAsPlainLoop(
          kernel, target, 1, bound, 0.05, 1e18,
          "seed " + std::to_string(seed) + " " + describe(target, 1, bound, 0.05, 1e18));
    }
  }
}

// The best is set just above the error of one denominator q*, so that q* is
// accepted by the narrowest possible margin; then q* and its neighbours run
// through each kernel. Denominators up to 2^40 reach products where the
// rounding of x and of the ratio matter most.
TEST(Stage1Kernels, AcceptAtTheTightestBest) {
  // A fixed seed, shown with every failure, so that a failure replays.
  const unsigned seed = 4141;
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> mantissa(0.5, 1.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_int_distribution<int> denominatorBits(1, 40);
  int tightCases = 0;
  for (int i = 0; i < 4000; ++i) {
    const double target =
        (random() % 2 == 0 ? 1 : -1) * std::ldexp(mantissa(random), exponent(random));
    const int64_t center = 16 + static_cast<int64_t>(random() >> (64 - denominatorBits(random)));
    // The error of `center` as the exact test computes it.
    double errorAtCenter = 1e18;
    plainStage1Loop(target, center, center, 0.0, errorAtCenter);
    if (errorAtCenter == 1e18 || errorAtCenter == 0.0) continue;  // skipped, or exact
    const double best = std::nextafter(errorAtCenter, 1e300);
    ++tightCases;
    for (const NamedKernel& kernel : kernels()) {
      expectSameAsPlainLoop(kernel, target, center - 11, center + 12, 1e300, best,
                            "seed " + std::to_string(seed) + " " +
                                describe(target, center - 11, center + 12, 1e300, best));
    }
  }
  EXPECT_GT(tightCases, 2000);
}

TEST(Stage1Kernels, AnExactHitEndsTheRunAndABestOfZeroTriesNothing) {
  for (const NamedKernel& kernel : kernels()) {
    SCOPED_TRACE(kernel.name);
    // 0.001: 1/1000 is exact; nothing after it is tried.
    Stage1Search search{0.001, 0.05};
    std::vector<RangeEntry> rows;
    EXPECT_EQ(kernel.scan(search, 1, 5000, rows), 1001);
    EXPECT_EQ(rows.size(), 501u);
    EXPECT_EQ(search.best, 0.0);
    if (kernel.scan != scanDenominators) continue;  // the kernels need best > 0
    EXPECT_EQ(kernel.scan(search, 1001, 5000, rows), 1001);
    EXPECT_EQ(rows.size(), 501u);
  }
}
