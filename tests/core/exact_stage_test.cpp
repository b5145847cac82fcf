// The exact stage against the definitions run by brute force in 128-bit
// integers: the rows with their labels, sides and error texts, the
// certainty of each row at the two ends of the interval and at points
// sampled inside it, the simplest fraction and certain_terms.
#include "exact/exact_stage.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "exact_brute_force.h"

namespace {

constexpr Int128 kBruteForceMaxQ = 3000;

// A decimal text as n / den with den = 10^d, n signed.
struct SmallTarget {
  Int128 n = 0;
  Int128 den = 1;
};

SmallTarget smallTarget(const std::string& normalized) {
  SmallTarget t;
  bool negative = false;
  bool afterPoint = false;
  for (char c : normalized) {
    if (c == '-') negative = true;
    if (c == '.') afterPoint = true;
    if (c < '0' || c > '9') continue;
    t.n = t.n * 10 + (c - '0');
    if (afterPoint) t.den *= 10;
  }
  if (negative) t.n = -t.n;
  return t;
}

Int128 toInt128(const BigInt& v) {
  Int128 r = 0;
  for (size_t i = v.limbs.size(); i-- > 0;) r = r * 1000000000 + static_cast<Int128>(v.limbs[i]);
  return v.sign < 0 ? -r : r;
}

ExactOptions optionsFor(DigitsMeaning meaning, Int128 maxDen) {
  ExactOptions options;
  options.meaning = meaning;
  options.maxDen = BigInt::parseFixed(int128Text(maxDen), 0);
  options.maxRows = 1000000;
  return options;
}

// The ends of the interval on |t|, each as num / (2 den).
struct SmallInterval {
  Int128 low, high, den2;
};

SmallInterval smallInterval(const SmallTarget& t, DigitsMeaning meaning) {
  const Int128 twoN = 2 * absolute(t.n);
  switch (meaning) {
    case DigitsMeaning::kTruncated:
      return {twoN, twoN + 2, 2 * t.den};
    case DigitsMeaning::kRounded:
      return {twoN - 1, twoN + 1, 2 * t.den};
    case DigitsMeaning::kEither:
      return {twoN - 1, twoN + 2, 2 * t.den};
    case DigitsMeaning::kExact:
      break;
  }
  return {twoN, twoN, 2 * t.den};
}

bool contains(const std::vector<SmallFraction>& rows, const SmallFraction& f) {
  for (const SmallFraction& r : rows) {
    if (r == f) return true;
  }
  return false;
}

const char* const kTargets[] = {
    "3.14159", "0.5", "-0.5", ".75", "0", "-0", "7", "-3.5", "12.5", "0.001", "0.0625", "0.333",
    "0.6667", "99.99", "0.4999", "0.5001", "2.718281828", "1.414213562", "0.1234567891", "-2.25",
    "1.0000001", "0.999", "5.", "0.000000001", "1.3", "0.2", "3.75",
    // Exact ties at j = a_k / 2 whose reversed head ends in a_1 = 1:
    // 0.51 = [0; 1, 1, 24, 2], where [2] = [1; 1] and the half is no row.
    "0.51", "0.55", "0.751", "0.775",
    // Read as truncated, [0.300, 0.301]: the lower end [0; 3, 3] is a prefix
    // of the upper one [0; 3, 3, 9, 1, 2, 3].
    "0.300"};

std::vector<std::string> targetTable() {
  std::vector<std::string> targets(std::begin(kTargets), std::end(kTargets));
  // Random decimals of 1 to 7 places, both signs; the seed is fixed so that a
  // failure names a replayable target.
  std::mt19937_64 rng(20240917);
  for (int i = 0; i < 60; ++i) {
    const int places = 1 + static_cast<int>(rng() % 7);
    const int integerDigits = static_cast<int>(rng() % 3);
    std::string text = (rng() & 1) ? "-" : "";
    for (int d = 0; d < integerDigits; ++d) text += static_cast<char>('0' + rng() % 10);
    text += '.';
    for (int d = 0; d < places; ++d) text += static_cast<char>('0' + rng() % 10);
    targets.push_back(text);
  }
  return targets;
}

}  // namespace

// Rows, labels, sides and errors against brute force over every q <= 3000.
TEST(ExactStage, RowsMatchBruteForce) {
  for (const std::string& text : targetTable()) {
    const SmallTarget t = smallTarget(text);
    const auto result = computeExactApproximations(text, optionsFor(DigitsMeaning::kExact, 3000));
    ASSERT_TRUE(result) << text;
    const std::vector<SmallFraction> expected =
        bruteForceRows(absolute(t.n), t.den, kBruteForceMaxQ);
    ASSERT_EQ(result->rows.size(), expected.size()) << text;
    EXPECT_EQ(toInt128(result->rowsOmitted), 0) << text;

    // The labels against the convergents of a plain Euclid.
    const std::vector<Int128> a = bruteForceTerms(absolute(t.n), t.den);
    std::vector<Int128> p{0, 1}, q{1, 0};  // indices -2 and -1
    for (Int128 term : a) {
      p.push_back(term * p.back() + p[p.size() - 2]);
      q.push_back(term * q.back() + q[q.size() - 2]);
    }
    const int sign = t.n < 0 ? -1 : 1;
    for (size_t i = 0; i < expected.size(); ++i) {
      const ExactRow& row = result->rows[i];
      const std::string where = text + " row " + std::to_string(i);
      ASSERT_EQ(toInt128(row.numerator), sign * expected[i].p) << where;
      ASSERT_EQ(toInt128(row.denominator), expected[i].q) << where;

      const size_t k = static_cast<size_t>(row.index) + 2;  // offset of the -2 start
      if (row.kind == ExactRowKind::kConvergent) {
        EXPECT_EQ(expected[i], (SmallFraction{p[k], q[k]})) << where;
      } else {
        const Int128 j = toInt128(row.j);
        EXPECT_GE(j, 1) << where;
        EXPECT_LT(j, a[k - 2]) << where;
        EXPECT_EQ(expected[i], (SmallFraction{p[k - 2] + j * p[k - 1], q[k - 2] + j * q[k - 1]}))
            << where;
      }

      // side, error and q2_error against the signed target.
      const Int128 diff = sign * expected[i].p * t.den - t.n * expected[i].q;  // (p/q - t) q den
      const ExactSide side =
          diff == 0 ? ExactSide::kExact : (diff < 0 ? ExactSide::kBelow : ExactSide::kAbove);
      EXPECT_EQ(row.side, side) << where;
      EXPECT_EQ(row.error, bruteForceScientific(absolute(diff), expected[i].q * t.den)) << where;
      EXPECT_EQ(row.q2Error, bruteForceScientific(absolute(diff) * expected[i].q, t.den)) << where;
    }
  }
}

// certain is "a row of both ends", checked by brute force on the ends; every
// certain row is also a row of points sampled between them.
TEST(ExactStage, CertainRowsHoldAcrossTheInterval) {
  const DigitsMeaning meanings[] = {DigitsMeaning::kTruncated, DigitsMeaning::kRounded,
                                    DigitsMeaning::kEither, DigitsMeaning::kExact};
  for (const std::string& text : targetTable()) {
    const SmallTarget t = smallTarget(text);
    for (DigitsMeaning meaning : meanings) {
      const auto result = computeExactApproximations(text, optionsFor(meaning, 3000));
      ASSERT_TRUE(result) << text;
      const SmallInterval interval = smallInterval(t, meaning);
      const auto lowRows = bruteForceRows(interval.low, interval.den2, kBruteForceMaxQ);
      const auto highRows = bruteForceRows(interval.high, interval.den2, kBruteForceMaxQ);
      std::vector<SmallFraction> certain;
      for (const ExactRow& row : result->rows) {
        const SmallFraction f{absolute(toInt128(row.numerator)), toInt128(row.denominator)};
        EXPECT_EQ(row.certain, contains(lowRows, f) && contains(highRows, f))
            << text << " " << int128Text(f.p) << "/" << int128Text(f.q) << " meaning "
            << static_cast<int>(meaning);
        if (row.certain) certain.push_back(f);
      }
      // y = low + (high - low) i / 24, as a fraction over 48 den.
      for (Int128 i = 0; i <= 24; ++i) {
        const Int128 y = interval.low * 24 + (interval.high - interval.low) * i;
        const auto rows = bruteForceRows(y, interval.den2 * 24, kBruteForceMaxQ);
        for (const SmallFraction& f : certain) {
          ASSERT_TRUE(contains(rows, f)) << text << " sample " << int128Text(i) << " loses "
                                         << int128Text(f.p) << "/" << int128Text(f.q);
        }
      }
    }
  }
}

// The smallest denominator up to max-den in the closed interval (at q = 1
// the integer nearest |t| within it), or none, and the common prefix of the
// ends' expansions.
TEST(ExactStage, SimplestAndCertainTermsMatchBruteForce) {
  const DigitsMeaning meanings[] = {DigitsMeaning::kTruncated, DigitsMeaning::kRounded,
                                    DigitsMeaning::kEither, DigitsMeaning::kExact};
  const Int128 maxDen = 3000;
  for (const std::string& text : targetTable()) {
    const SmallTarget t = smallTarget(text);
    const int sign = t.n < 0 ? -1 : 1;
    for (DigitsMeaning meaning : meanings) {
      const auto result = computeExactApproximations(text, optionsFor(meaning, maxDen));
      ASSERT_TRUE(result) << text;
      const SmallInterval in = smallInterval(t, meaning);
      const std::string where = text + " meaning " + std::to_string(static_cast<int>(meaning));
      const std::optional<SmallFraction> expected = bruteForceSimplest(
          in.low, in.high, in.den2, absolute(t.n), t.den, maxDen, Int128(1) << 100);
      ASSERT_EQ(result->hasSimplest, expected.has_value()) << where;
      if (expected) {
        EXPECT_EQ(int128Text(sign * toInt128(result->simplestNumerator)), int128Text(expected->p))
            << where;
        EXPECT_EQ(int128Text(toInt128(result->simplestDenominator)), int128Text(expected->q))
            << where;
      }

      const auto low = bruteForceTerms(in.low, in.den2);
      const auto high = bruteForceTerms(in.high, in.den2);
      size_t common = 0;
      while (common < low.size() && common < high.size() && low[common] == high[common]) ++common;
      EXPECT_EQ(result->certainTerms, static_cast<int64_t>(common)) << where;
    }
  }
}

TEST(ExactStage, IssueExamplesOfTheSimplestFraction) {
  struct Case {
    const char* target;
    const char* num;
    const char* den;
  };
  const Case cases[] = {{"0.667", "2", "3"},
                        {"3.14159", "355", "113"},
                        // The last digit excludes 1/3 (values from Python's fractions).
                        {"0.33333333333333333333333333333334", "6666666666666666666666666666667",
                         "20000000000000000000000000000000"}};
  for (const Case& c : cases) {
    ExactOptions options;
    options.maxDen = BigInt::mulPow10(BigInt::fromInt64(1), 32);
    const auto result = computeExactApproximations(c.target, options);
    ASSERT_TRUE(result);
    EXPECT_EQ(BigInt::toIntegerText(result->simplestNumerator), c.num) << c.target;
    EXPECT_EQ(BigInt::toIntegerText(result->simplestDenominator), c.den) << c.target;
  }
  // Within the default max-den 10^30 the last has none.
  EXPECT_FALSE(computeExactApproximations(cases[2].target, ExactOptions{})->hasSimplest);
}
