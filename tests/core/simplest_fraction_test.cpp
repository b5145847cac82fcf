// The simplest fraction of a closed interval within a largest denominator and
// numerator, against brute force over every denominator in 128-bit integers:
// intervals on either side of 0 and across it, points, ends that are
// integers, targets inside and outside.
#include "exact/simplest_fraction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "exact_brute_force.h"

namespace {

BigInt big(Int128 v) {
  return BigInt::fromInt64(static_cast<int64_t>(v));
}

std::string textOf(const std::optional<SmallFraction>& f) {
  return f ? int128Text(f->p) + "/" + int128Text(f->q) : "none";
}

std::string textOf(const std::optional<Fraction>& f) {
  return f ? BigInt::toIntegerText(f->numerator) + "/" + BigInt::toIntegerText(f->denominator)
           : "none";
}

// [lo / den, hi / den] with the target tNum / tDen.
struct Case {
  Int128 lo, hi, den, tNum, tDen;
};

void expectBruteForce(const Case& c, Int128 maxQ, Int128 maxP, bool numeratorLimit) {
  const BigInt maxDen = big(maxQ), maxNum = big(maxP);
  const std::optional<Fraction> got = simplestFraction(
      Ratio{big(c.lo), big(c.den)}, Ratio{big(c.hi), big(c.den)}, Ratio{big(c.tNum), big(c.tDen)},
      FractionLimits{maxDen, numeratorLimit ? &maxNum : nullptr});
  Int128 count = 0;
  const std::optional<SmallFraction> expected = bruteForceSimplest(
      c.lo, c.hi, c.den, c.tNum, c.tDen, maxQ, numeratorLimit ? maxP : Int128(1) << 100, &count);
  std::string label = "[";
  label.append(int128Text(c.lo)).append(", ").append(int128Text(c.hi)).append("] / ");
  label.append(int128Text(c.den)).append(" target ").append(int128Text(c.tNum)).append("/");
  label.append(int128Text(c.tDen)).append(" max-den ").append(int128Text(maxQ));
  if (numeratorLimit) label.append(" max-num ").append(int128Text(maxP));
  ASSERT_EQ(textOf(got), textOf(expected)) << label;
  // The tie rule matters at q = 1 only: a larger least q has one fraction.
  if (expected && expected->q > 1) {
    EXPECT_EQ(int128Text(count), "1") << label;
  }
}

TEST(SimplestFraction, AgreesWithBruteForceUnderTheLimits) {
  std::mt19937_64 random(20261214);
  const auto uniform = [&](int64_t low, int64_t high) {
    return static_cast<Int128>(std::uniform_int_distribution<int64_t>(low, high)(random));
  };
  const Int128 maxDens[] = {1, 2, 7, 30, 400};
  const Int128 maxNums[] = {1, 3, 12, 100};
  for (int i = 0; i < 1500; ++i) {
    Case c;
    c.den = uniform(1, 60);
    c.lo = uniform(-4 * c.den, 4 * c.den);
    // Points, hairline intervals and wide ones.
    const int shape = i % 4;
    c.hi = c.lo + (shape == 0 ? 0 : shape == 1 ? uniform(0, 2) : uniform(0, 3 * c.den));
    if (shape == 1) {  // a finer grid, so that the ends are no simple fractions
      c.lo = c.lo * 97 + uniform(-50, 50);
      c.hi = c.hi * 97 + uniform(-50, 50);
      if (c.hi < c.lo) std::swap(c.lo, c.hi);
      c.den *= 97;
    }
    // The target inside the interval, or outside it (as an inner enclosure's).
    c.tDen = c.den * 2;
    c.tNum = i % 7 == 0 ? 2 * c.lo - uniform(0, 3 * c.den) : uniform(2 * c.lo, 2 * c.hi);
    for (Int128 maxQ : maxDens) {
      expectBruteForce(c, maxQ, 0, false);
      for (Int128 maxP : maxNums) expectBruteForce(c, maxQ, maxP, true);
    }
  }
}

// Cases worked by hand, each a rule of the function.
TEST(SimplestFraction, HandWorkedCases) {
  const struct {
    Case c;
    Int128 maxQ, maxP;  // maxP 0: no numerator limit
    const char* expected;
  } cases[] = {
      // [-0.032, 1.418] around 0.693: 0 and 1 fit, 1 is nearer.
      {{-32, 1418, 1000, 693, 1000}, 2, 0, "1/1"},
      {{-100, 1400, 1000, 650, 1000}, 30, 0, "1/1"},
      {{0, 1400, 1000, 650, 1000}, 30, 0, "1/1"},
      // Halves go away from zero, on either side of it.
      {{-3, 3, 2, 1, 2}, 5, 0, "1/1"},
      {{-3, 3, 2, -1, 2}, 5, 0, "-1/1"},
      // 355/113 is the simplest of [3.141585, 3.1416], beyond max-num 255.
      {{3141585, 3141600, 1000000, 314159, 100000}, 255, 255, "none"},
      {{3141585, 3141600, 1000000, 314159, 100000}, 1000, 0, "355/113"},
      {{3141585, 3141600, 1000000, 314159, 100000}, 112, 0, "none"},
      // Below zero: the mirror of the interval above it.
      {{-3141600, -3141585, 1000000, -314159, 100000}, 1000, 0, "-355/113"},
      // A point is its own simplest fraction, within the limits.
      {{1, 1, 3, 1, 3}, 3, 0, "1/3"},
      {{1, 1, 3, 1, 3}, 2, 0, "none"},
      {{7, 7, 1, 7, 1}, 1, 5, "none"},
      // Integers beyond max-num: none, and no fraction either.
      {{59, 60, 10, 59, 10}, 25, 5, "none"},
      {{-60, -59, 10, -59, 10}, 25, 5, "none"},
      {{59, 60, 10, 59, 10}, 25, 6, "6/1"},
  };
  for (const auto& h : cases) {
    const BigInt maxDen = big(h.maxQ), maxNum = big(h.maxP);
    const std::optional<Fraction> got =
        simplestFraction(Ratio{big(h.c.lo), big(h.c.den)}, Ratio{big(h.c.hi), big(h.c.den)},
                         Ratio{big(h.c.tNum), big(h.c.tDen)},
                         FractionLimits{maxDen, h.maxP > 0 ? &maxNum : nullptr});
    EXPECT_EQ(textOf(got), h.expected)
        << int128Text(h.c.lo) << " " << int128Text(h.c.hi) << " / " << int128Text(h.c.den);
  }
}

}  // namespace
