/*
 * Checks countExactDigits, which counts matching characters after the separator only when both
 * integer parts match as text, and lockSummaryText, which pads four labels to 14 columns.
 */
#include "report/lock_summary.h"

#include <gtest/gtest.h>

TEST(CountExactDigits, ComparesCharactersAfterIdenticalIntegerParts) {
  struct Case {
    const char* ratio;
    const char* target;
    int32_t exact;
  };
  // The shorter fraction bounds the count: "3.1" against "3.14159" gives 1.
  const Case cases[] = {
      {"3.14159", "3.14160", 3}, {"3.1", "3.14159", 1}, {"2.5", "3.5", 0},     {"3", "3.0", 0},
      {"3.0", "3", 0},           {"", "", 0},           {"03.1", "3.1", 0},    {"-0.5", "0.5", 0},
      {"-1.25", "-1.25", 2},     {"3.", "3.", 0},       {"1.5.5", "1.5.5", 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(countExactDigits(c.ratio, c.target), c.exact) << c.ratio << " vs " << c.target;
  }
}

TEST(LockSummaryText, FourAlignedLinesWithoutFinalLineFeed) {
  const LockResult lock{"355", "113", "3.14", "3.15"};
  const std::string text = lockSummaryText(lock);
  EXPECT_EQ(text,
            "Numeratore:   355\n"
            "Denominatore: 113\n"
            "Rapporto:     3.14\n"
            "Target:       3.15");
  // 18 + 18 + 19 + 18: three lines with their line feeds, and the last one without.
  EXPECT_EQ(text.size(), 73u);
  EXPECT_EQ(lockSummaryText(LockResult{}),
            "Numeratore:   \nDenominatore: \nRapporto:     \nTarget:       ");
}
