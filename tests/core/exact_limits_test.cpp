// The rows under --side and --max-num, their simplest fraction and the
// tolerance's `inside`, against brute force in 128-bit integers: every q up
// to the bound, the best allowed numerator for each, records by
// cross-multiplication. Certainty against the same brute force run at the
// interval's two ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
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

// The ends of the stage's interval as signed fractions, lower first.
struct Ends {
  SmallFraction low, high;
};

Ends signedEnds(const ExactResult& result, Int128 sign) {
  SmallFraction low = rationalOf(result.low), high = rationalOf(result.high);
  low.p *= sign;
  high.p *= sign;
  if (sign < 0) std::swap(low, high);
  return {low, high};
}

// The stage's rows, their certainty and the simplest fraction against brute
// force: the rows of t under the limit, a row certain exactly when it is a
// row of both ends, and the simplest fraction of the interval cut at t by
// the side, within max-den and max-num.
void expectLimitedStage(const ExactResult& result, const SmallFraction& t, Int128 maxQ,
                        Int128 limit, int side, const std::string& label) {
  const Int128 maxP = limit > 0 ? limit : 1000000;
  const std::vector<SmallFraction> expected = bruteForceLimitedRows(t.p, t.q, maxQ, maxP, side);
  std::vector<SmallFraction> got;
  for (const ExactRow& row : result.rows) got.push_back(fractionOf(row));
  ASSERT_EQ(got.size(), expected.size()) << label;
  const Ends ends = signedEnds(result, t.p < 0 ? -1 : 1);
  const auto atLow = bruteForceLimitedRows(ends.low.p, ends.low.q, maxQ, maxP, side);
  const auto atHigh = bruteForceLimitedRows(ends.high.p, ends.high.q, maxQ, maxP, side);
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_TRUE(got[i] == expected[i])
        << label << " row " << i << ": " << int128Text(got[i].p) << "/" << int128Text(got[i].q)
        << " expected " << int128Text(expected[i].p) << "/" << int128Text(expected[i].q);
    // Certain: a row at both ends of the interval.
    EXPECT_EQ(result.rows[i].certain, contains(atLow, got[i]) && contains(atHigh, got[i]))
        << label << " row " << i << " " << int128Text(got[i].p) << "/" << int128Text(got[i].q);
  }
  // Over one denominator (all are decimals): [lo, hi] cut at t by the side.
  const Int128 den = std::max({ends.low.q, ends.high.q, t.q});
  Int128 lo = ends.low.p * (den / ends.low.q), hi = ends.high.p * (den / ends.high.q);
  const Int128 at = t.p * (den / t.q);
  if (side < 0) hi = std::min(hi, at);
  if (side > 0) lo = std::max(lo, at);
  const std::optional<SmallFraction> simplest =
      lo <= hi ? bruteForceSimplest(lo, hi, den, t.p, t.q, maxQ, maxP) : std::nullopt;
  ASSERT_EQ(result.hasSimplest, simplest.has_value()) << label;
  if (simplest) {
    EXPECT_EQ(BigInt::toIntegerText(result.simplestNumerator), int128Text(simplest->p)) << label;
    EXPECT_EQ(BigInt::toIntegerText(result.simplestDenominator), int128Text(simplest->q)) << label;
  }
}

const struct {
  ExactSideChoice choice;
  int side;
} kSides[] = {
    {ExactSideChoice::kBoth, 0}, {ExactSideChoice::kBelow, -1}, {ExactSideChoice::kAbove, 1}};

TEST(ExactLimits, SideAndNumeratorLimitAgreeWithBruteForce) {
  const char* const targets[] = {"0.5",    "2.5",     "-2.5",    "3",        "-7",      "0",
                                 "0.0001", "3.14159", "-0.7071", "1.5",      "12.375",  "0.333",
                                 "-1.25",  "2.71828", "99.5",    "0.618034", "-0.0625", "5.9",
                                 "-5.9",   "4.49",    "7.99"};
  const int maxQ = 300;
  const Int128 limits[] = {0, 1, 2, 4, 5, 7, 40, 333, 3000};  // 0: no limit given
  for (const char* target : targets) {
    const SmallFraction t = rationalOf(target);
    for (const Int128 limit : limits) {
      for (const auto& s : kSides) {
        ExactOptions options;
        options.meaning = DigitsMeaning::kTruncated;
        options.maxDen = BigInt::fromInt64(maxQ);
        options.side = s.choice;
        if (limit > 0) options.maxNum = BigInt::fromInt64(static_cast<int64_t>(limit));
        const auto result = computeExactApproximations(target, options);
        ASSERT_TRUE(result);
        expectLimitedStage(*result, t, maxQ, limit, s.side,
                           std::string(target) + " max-num " + int128Text(limit) + " side " +
                               std::to_string(s.side));
      }
    }
  }
}

// Wider intervals, some across 0, move the numerator limit's bound further
// between the two ends.
TEST(ExactLimits, ToleranceIntervalsUnderTheLimitsAgreeWithBruteForce) {
  const struct {
    const char* target;
    const char* tolerance;
  } cases[] = {{"5.9", "0.1"},       {"0.693", "0.725"}, {"-0.3", "0.5"}, {"2.5", "0.5"},
               {"0.05", "0.1"},      {"12.34", "0.005"}, {"-3", "0.25"},  {"3.14159", "0.001"},
               {"99.5", "0.6"},      {"1.45", "0.06"},   {"7", "0"},      {"-0.45", "0.1"},
               {"0.7071", "0.0002"}, {"6.4", "1.2"}};
  const int maxQ = 200;
  const Int128 limits[] = {0, 1, 2, 5, 6, 13, 100};
  for (const auto& c : cases) {
    std::string error;
    const auto given = toleranceTarget(c.target, c.tolerance, error);
    ASSERT_TRUE(given) << error;
    const SmallFraction t = rationalOf(c.target);
    for (const Int128 limit : limits) {
      for (const auto& s : kSides) {
        ExactOptions options;
        options.maxDen = BigInt::fromInt64(maxQ);
        options.interval = given->interval;
        options.side = s.choice;
        if (limit > 0) options.maxNum = BigInt::fromInt64(static_cast<int64_t>(limit));
        const auto result = computeExactApproximations(given->target, options);
        ASSERT_TRUE(result);
        expectLimitedStage(*result, t, maxQ, limit, s.side,
                           std::string(c.target) + " +- " + c.tolerance + " max-num " +
                               int128Text(limit) + " side " + std::to_string(s.side));
      }
    }
  }
}

TEST(ExactLimits, ToleranceInsideAgreesWithBruteForce) {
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
    for (const ExactRow& row : result->rows) {
      const SmallFraction f = fractionOf(row);
      EXPECT_EQ(row.inside, lo * f.q <= f.p * den && f.p * den <= hi * f.q)
          << c.target << " " << int128Text(f.p) << "/" << int128Text(f.q);
    }
  }
}

// A tolerance may carry an exponent, read exactly: one reading for the
// command line and the window.
TEST(ExactLimits, ToleranceTextsWithAnExponent) {
  const struct {
    const char* text;
    const char* decimal;  // nullptr: refused
  } cases[] = {{"1e-6", "0.000001"},  {"1E-6", "0.000001"},   {"2.5e-1", "0.25"},
               {"1.5e2", "150"},      {"1e+3", "1000"},       {" 1 , 5 e-3 ", "0.0015"},
               {"0.0002", "0.0002"},  {".5e1", "5"},          {"0e5", "0"},
               {"7e-0000001", "0.7"}, {"1e1000001", nullptr}, {"1e-1000001", nullptr},
               {"-1e-6", nullptr},    {"1e", nullptr},        {"e5", nullptr},
               {"1e-", nullptr},      {"1e2.5", nullptr},     {"1e5e5", nullptr},
               {"1/10", nullptr},     {"", nullptr}};
  for (const auto& c : cases) {
    const std::optional<std::string> decimal = toleranceDecimal(c.text);
    EXPECT_EQ(decimal.value_or("refused"), c.decimal ? c.decimal : "refused") << c.text;
  }
  std::string error;
  const auto given = toleranceTarget("1", "1e-6", error);
  ASSERT_TRUE(given) << error;
  const auto result = computeExactApproximations(given->target, {.interval = given->interval});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->low, "0.999999");
  EXPECT_EQ(result->high, "1.000001");
}

}  // namespace
