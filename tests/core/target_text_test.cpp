/*
 * Tests the text helpers that turn a typed target into what each stage reads: white space dropped
 * and commas turned into points, decimals counted after the first separator, Stage 2's cycle count
 * derived from those decimals, plain decimals recognized, and a double read from the longest valid
 * prefix. Each test feeds fixed inputs and compares exact results.
 */
#include "target_text/target_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(NormalizeTargetText, DropsCLocaleSpaceAndTurnsCommasIntoPoints) {
  EXPECT_EQ(normalizeTargetText(" 3 ,\t1\n4\v1\f5\r9 "), "3.14159");
  // Every comma becomes a point, even beside an existing point, so this text ends up with two
  // separators.
  EXPECT_EQ(normalizeTargetText("1,000.5"), "1.000.5");
  EXPECT_EQ(normalizeTargetText(""), "");
  // Bytes of 128 and above are never white space.
  EXPECT_EQ(normalizeTargetText("3\xa0.5\x85"), "3\xa0.5\x85");
}

TEST(TargetDecimals, CountEverythingAfterTheFirstSeparatorOfTheTextAsGiven) {
  // "-1." followed by 149 zeros, 152 characters in all, so 149 places follow the separator.
  std::string lockTarget(152, '0');
  lockTarget.replace(0, 3, "-1.");
  const struct {
    std::string text;
    int32_t places;         // placesAfterSeparator
    // A separator with nothing after it counts 0, unlike a text with no separator at all, which
    // counts 10.
    int32_t cycleDecimals;  // decimalsForCycleCount: 10 for a whole number
  } cases[] = {
      {"3.14  ", 4, 4},  {"3,14", 2, 2}, {"314", 0, 10}, {"", 0, 10},
      {"1,000.5", 5, 5}, {".", 0, 0},    {"3.", 0, 0},   {lockTarget, 149, 149},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(placesAfterSeparator(c.text), c.places) << c.text;
    EXPECT_EQ(decimalsForCycleCount(c.text), c.cycleDecimals) << c.text;
  }
}

TEST(RadarCycleCount, FollowsTheDoubleProductTruncated) {
  auto withDecimals = [](int decimals) { return "3." + std::string(decimals, '1'); };
  EXPECT_EQ(radarCycleCount("3.", 1), 20);
  // "314" is read as 10 decimals: 20 + trunc(10 * 1.15) = 20 + 11 = 31.
  EXPECT_EQ(radarCycleCount("314", 1), 31);
  EXPECT_EQ(radarCycleCount(withDecimals(5), 1), 25);
  EXPECT_EQ(radarCycleCount(withDecimals(20), 1), 43);
  // 100 * 1.15 in double is just under 115, so it truncates to 114, giving 20 + 114 = 134.
  EXPECT_EQ(radarCycleCount(withDecimals(100), 1), 134);  // 114.99999999999999
  // When the second argument exceeds the computed minimum it is returned; at 80 against 158 the
  // minimum is returned.
  EXPECT_EQ(radarCycleCount(withDecimals(100), 200), 200);
  EXPECT_EQ(radarCycleCount(withDecimals(120), 80), 158);
  EXPECT_EQ(radarCycleCount(withDecimals(200), 1), 249);
  EXPECT_EQ(radarCycleCount(withDecimals(8000), 80), 9220);
}

TEST(RadarMinimumCycles, IsTheTruncatedDoubleProduct) {
  const int32_t expected[][2] = {{0, 20}, {5, 25}, {20, 43}, {100, 134}, {120, 158}, {200, 249}};
  for (const auto& [decimals, cycles] : expected) EXPECT_EQ(radarMinimumCycles(decimals), cycles);
  // The rule as Stage 2 first wrote it, with the product of the negated factor.
  for (int32_t d = 0; d <= 200000; ++d) {
    // Negation is exact in doubles and trunc is symmetric about zero, so subtracting trunc(d *
    // -1.15) from 20 equals adding trunc(d * 1.15).
    ASSERT_EQ(radarMinimumCycles(d), 20 - static_cast<int32_t>(std::trunc(d * -1.15))) << d;
  }
}

TEST(IsPlainDecimal, AcceptsSignDigitsAndOnePointOnly) {
  for (const char* text : {"3.14159", "-3.5", "+2", "7", ".5", "5.", "-.5", "0", "000.000"}) {
    EXPECT_TRUE(isPlainDecimal(text)) << text;
  }
  for (const char* text : {"", ".", "-", "+.", "1.2.3", "1e5", "abc", "3,5", "--1", "1-", "0x1p3",
                           "inf", "nan", "1 2", "3.14a",
                           "\xa0"
                           "3"}) {
    EXPECT_FALSE(isPlainDecimal(text)) << text;
  }
}

TEST(ParseTargetValue, ReadsTheLongestValidPrefixInTheCLocale) {
  EXPECT_EQ(parseTargetValue("3.5"), 3.5);
  // Reading stops at the second point, so only "1.000" counts.
  EXPECT_EQ(parseTargetValue("1.000.5"), 1.0);
  EXPECT_EQ(parseTargetValue("-3.5abc"), -3.5);
  EXPECT_EQ(parseTargetValue(""), 0.0);
  EXPECT_EQ(parseTargetValue("abc"), 0.0);
  EXPECT_EQ(parseTargetValue("0x1.8p1"), 3.0);
  EXPECT_EQ(parseTargetValue("1e3"), 1000.0);
  EXPECT_TRUE(std::isinf(parseTargetValue("1e400")));
  EXPECT_EQ(parseTargetValue("-inf"), -INFINITY);
  EXPECT_EQ(parseTargetValue("infinity"), INFINITY);
  EXPECT_TRUE(std::isnan(parseTargetValue("nan")));
  EXPECT_EQ(parseTargetValue("3.14159265358979323846264338327950288419716939937510"),
            3.141592653589793);
}
