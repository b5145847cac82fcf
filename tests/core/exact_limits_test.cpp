// The rows under --side and --max-num, and the tolerance's simplest fraction
// and `inside`, against brute force in 128-bit integers: every q up to the
// bound, the best allowed numerator for each, records by cross-multiplication.
// Certainty against the same brute force run at the interval's two ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exact/exact_stage.h"
#include "exact_brute_force.h"
#include "real_interval/interval_target.h"

namespace {

// A decimal text as num / den.
SmallFraction rationalOf(const std::string& text) {
  SmallFraction r{0, 1};
  bool negative = false, point = false;
  for (char c : text) {
    if (c == '-') negative = true;
    if (c == '.') point = true;
    if (c >= '0' && c <= '9') {
      r.p = r.p * 10 + (c - '0');
      if (point) r.q *= 10;
    }
  }
  if (negative) r.p = -r.p;
  return r;
}

Int128 ceilDiv(Int128 a, Int128 b) {
  return -floorDiv(-a, b);
}

// side: 0 both, -1 below, +1 above. The records over q = 1..maxQ of the best
// numerator p with |p| <= maxP on that side of num / den.
std::vector<SmallFraction> bruteForceLimitedRows(Int128 num, Int128 den, Int128 maxQ, Int128 maxP,
                                                 int side) {
  std::vector<SmallFraction> rows;
  Int128 bestE = -1, bestQ = 1;
  for (Int128 q = 1; q <= maxQ; ++q) {
    Int128 p;
    if (side == 0) {
      p = roundHalfAway(q * num, den);
    } else {
      p = side < 0 ? floorDiv(q * num, den) : ceilDiv(q * num, den);
      if ((side < 0 && p < -maxP) || (side > 0 && p > maxP)) continue;  // nothing allowed
    }
    if (p > maxP) p = maxP;
    if (p < -maxP) p = -maxP;
    const Int128 e = absolute(q * num - p * den);
    if (bestE < 0 || e * bestQ < bestE * q) {
      rows.push_back({p, q});
      bestE = e;
      bestQ = q;
    }
  }
  return rows;
}

bool contains(const std::vector<SmallFraction>& rows, const SmallFraction& f) {
  for (const SmallFraction& r : rows) {
    if (r == f) return true;
  }
  return false;
}

SmallFraction fractionOf(const ExactRow& row) {
  return {rationalOf(BigInt::toIntegerText(row.numerator)).p,
          rationalOf(BigInt::toIntegerText(row.denominator)).p};
}

TEST(ExactLimits, SideAndNumeratorLimitAgreeWithBruteForce) {
  const char* const targets[] = {"0.5",    "2.5",     "-2.5",    "3",        "-7",     "0",
                                 "0.0001", "3.14159", "-0.7071", "1.5",      "12.375", "0.333",
                                 "-1.25",  "2.71828", "99.5",    "0.618034", "-0.0625"};
  const int maxQ = 300;
  const Int128 limits[] = {0, 1, 2, 7, 40, 333, 3000};  // 0: no limit given
  const struct {
    ExactSideChoice choice;
    int side;
  } sides[] = {
      {ExactSideChoice::kBoth, 0}, {ExactSideChoice::kBelow, -1}, {ExactSideChoice::kAbove, 1}};
  for (const char* target : targets) {
    const SmallFraction t = rationalOf(target);
    for (const Int128 limit : limits) {
      for (const auto& s : sides) {
        ExactOptions options;
        options.meaning = DigitsMeaning::kTruncated;
        options.maxDen = BigInt::fromInt64(maxQ);
        options.side = s.choice;
        if (limit > 0) options.maxNum = BigInt::fromInt64(static_cast<int64_t>(limit));
        const auto result = computeExactApproximations(target, options);
        ASSERT_TRUE(result);
        const Int128 maxP = limit > 0 ? limit : 1000000;
        const std::vector<SmallFraction> expected =
            bruteForceLimitedRows(t.p, t.q, maxQ, maxP, s.side);
        std::vector<SmallFraction> got;
        for (const ExactRow& row : result->rows) got.push_back(fractionOf(row));
        const std::string label = std::string(target) + " max-num " + int128Text(limit) + " side " +
                                  std::to_string(s.side);
        ASSERT_EQ(got.size(), expected.size()) << label;
        for (size_t i = 0; i < got.size(); ++i) {
          EXPECT_TRUE(got[i] == expected[i])
              << label << " row " << i << ": " << int128Text(got[i].p) << "/"
              << int128Text(got[i].q) << " expected " << int128Text(expected[i].p) << "/"
              << int128Text(expected[i].q);
        }
        // Certain: a row at both ends of the interval the digits mean.
        const int sign = t.p < 0 ? -1 : 1;
        SmallFraction low = rationalOf(result->low), high = rationalOf(result->high);
        low.p *= sign;
        high.p *= sign;
        const auto atLow = bruteForceLimitedRows(low.p, low.q, maxQ, maxP, s.side);
        const auto atHigh = bruteForceLimitedRows(high.p, high.q, maxQ, maxP, s.side);
        bool earlierCertain = true;
        for (size_t i = 0; i < got.size(); ++i) {
          const bool both = contains(atLow, got[i]) && contains(atHigh, got[i]);
          const ExactRow& row = result->rows[i];
          // Under a numerator limit, a row at the limit itself (|p| = N) and
          // the extra row after uncertain ones are certain only when proven
          // by the bound alone: never claimed wrongly, sometimes left open.
          const bool atLimit = limit > 0 && absolute(got[i].p) == limit;
          if (limit > 0 && ((i + 1 == got.size() && !earlierCertain) || atLimit)) {
            EXPECT_FALSE(row.certain && !both) << label << " row " << i;
          } else {
            EXPECT_EQ(row.certain, both) << label << " row " << i;
          }
          earlierCertain = earlierCertain && row.certain;
        }
      }
    }
  }
}

TEST(ExactLimits, ToleranceSimplestAndInsideAgreeWithBruteForce) {
  const struct {
    const char* target;
    const char* tolerance;
  } cases[] = {{"0.7071", "0.0002"},  {"0.3331", "0.0004"}, {"3.14159", "0.001"},
               {"-0.7071", "0.0002"}, {"2.5", "0.5"},       {"0.05", "0.1"},
               {"1.4142", "0"},       {"12.34", "0.005"},   {"-3", "0.25"}};
  for (const auto& c : cases) {
    std::string error;
    const auto given = toleranceTarget(c.target, c.tolerance, error);
    ASSERT_TRUE(given) << error;
    ExactOptions options;
    options.maxDen = BigInt::fromInt64(400);
    options.interval = given->interval;
    options.reportInside = true;
    const auto result = computeExactApproximations(given->target, options);
    ASSERT_TRUE(result);
    const SmallFraction t = rationalOf(c.target), x = rationalOf(c.tolerance);
    // [t - X, t + X] over a common denominator.
    const Int128 den = t.q * x.q;
    const Int128 lo = t.p * x.q - x.p * t.q, hi = t.p * x.q + x.p * t.q;
    auto inside = [&](const SmallFraction& f) {
      return lo * f.q <= f.p * den && f.p * den <= hi * f.q;
    };
    for (const ExactRow& row : result->rows) {
      EXPECT_EQ(row.inside, inside(fractionOf(row)))
          << c.target << " " << BigInt::toIntegerText(row.numerator) << "/"
          << BigInt::toIntegerText(row.denominator);
    }
    // The simplest: the smallest q with a fraction in the interval.
    Int128 q = 1;
    while (ceilDiv(lo * q, den) > floorDiv(hi * q, den)) ++q;
    const SmallFraction simplest{rationalOf(BigInt::toIntegerText(result->simplestNumerator)).p,
                                 rationalOf(BigInt::toIntegerText(result->simplestDenominator)).p};
    EXPECT_EQ(int128Text(simplest.q), int128Text(q)) << c.target;
    EXPECT_TRUE(inside(simplest)) << c.target;
  }
}

}  // namespace
