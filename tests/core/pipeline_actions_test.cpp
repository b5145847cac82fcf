/*
 * Runs the pipeline actions on one AppState per test. Each test sets the target text and limits
 * such as maxDen and handCycles, runs an action, and reads back the Stage 1 rows, the selected
 * row, the numerator and denominator fields, the radar log and the lock. A run fills the fields
 * from the selected row, or from the rounded target over 1 when no row qualifies. Exports are
 * checked through reportError and reportSaved: runs reset them, and a row selection leaves them
 * alone.
 */
#include "pipeline/pipeline_actions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/sanitized_build.h"
#include "pipeline/perpetual_actions.h"
#include "report/lock_summary.h"
#include "stage1/perpetual_range.h"
#include "stage1/stage1_scan.h"
#include "target_text/target_text.h"

namespace {

// AppState is large (the target buffer alone is 8 KiB): one per test, on the heap.
std::unique_ptr<AppState> freshState() {
  return std::make_unique<AppState>();
}

}  // namespace

TEST(WriteTextBuffer, BoundedLikePercentS) {
  char buffer[8];
  writeTextBuffer(buffer, "abc");
  EXPECT_STREQ(buffer, "abc");
  // Ten characters into eight bytes keep seven, plus the terminator.
  writeTextBuffer(buffer, "0123456789");
  EXPECT_STREQ(buffer, "0123456");
  // The copy stops at the embedded NUL, as printf's %s would.
  writeTextBuffer(buffer, std::string_view("ab\0cd", 5));
  EXPECT_STREQ(buffer, "ab");
  writeTextBuffer(buffer, 0, "x");  // a zero size writes nothing
  EXPECT_STREQ(buffer, "ab");
}

TEST(RunFullPipeline, InitialTargetSeedsTheBestRowAndLocks) {
  auto state = freshState();
  state->reportSaved = true;
  runFullPipeline(*state);
  EXPECT_FALSE(state->reportSaved);
  ASSERT_EQ(state->rangeRows.size(), 161u);
  // The last row, index 160 of 161, is the one selected and written to the fields.
  EXPECT_EQ(state->selectedRow, 160);
  EXPECT_STREQ(state->numText, "312689");
  EXPECT_STREQ(state->denText, "99532");
  EXPECT_EQ(state->radarLog.size(), 39u);
  // The lock's target is carried to 150 places, and at least 120 places of the ratio agree with
  // it.
  EXPECT_EQ(placesAfterSeparator(state->lock.target), 150);
  EXPECT_GE(countExactDigits(state->lock.ratio, state->lock.target), 120);
}

TEST(RunFullPipeline, NoQualifyingRowSeedsTheRoundedTargetOverOne) {
  auto state = freshState();
  replaceTargetText(*state, "2.5");
  state->rangeThreshold = 0.0001f;
  state->maxDen = 1;  // 3/1 is 0.5 away: no row
  runFullPipeline(*state);
  // With no row, selectedRow falls to -1 and the fields still get a value.
  EXPECT_TRUE(state->rangeRows.empty());
  EXPECT_EQ(state->selectedRow, -1);
  EXPECT_STREQ(state->numText, "3");  // halves away from zero
  EXPECT_STREQ(state->denText, "1");
  EXPECT_FALSE(state->lock.ratio.empty());
}

TEST(RunFullPipeline, BadTargetsDegradeToDefinedResults) {
  struct Case {
    const char* target;
    size_t rows;
    const char* numerator;
  };
  // A target that does not round into 64 bits has no Stage 1 row and seeds
  // Stage 2 with 0/1, which then runs on the digits of the text.
  const Case cases[] = {
      {"", 1, "0"},        {" \t\n", 1, "0"},   {"abc", 1, "0"},
      {"0x1.8p1", 1, "3"}, {"-0", 1, "0"},      {"nan", 0, "0"},
      {"inf", 0, "0"},     {"-inf", 0, "0"},    {"1e400", 0, "0"},
      {"1e19", 0, "0"},    {"-9.3e18", 0, "0"}, {"-9223372036854775808", 1, "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    auto state = freshState();
    replaceTargetText(*state, c.target);
    state->maxDen = 1000;
    runFullPipeline(*state);
    // Empty, blank and junk texts act as 0 and give one row, while nan, infinities and values
    // beyond int64_t give none.
    EXPECT_EQ(state->rangeRows.size(), c.rows);
    // -9223372036854775808 is exactly the least int64_t, so it still has a row, while -9.3e18 lies
    // below it and has none.
    EXPECT_STREQ(state->numText, c.numerator);
    EXPECT_STREQ(state->denText, "1");
    // With one row, row 0 is selected; with none, selectedRow stays at -1.
    EXPECT_EQ(state->selectedRow, c.rows == 0 ? -1 : 0);
    EXPECT_FALSE(state->lock.target.empty());
  }
}

// More rows than the limit: the last million stay, the rest are counted, and
// the best (last) row seeds Stage 2 as always. A later run with few rows
// resets the count.
TEST(RunFullPipeline, KeepsTheLastMillionRowsAndCountsTheRest) {
  auto state = freshState();
  replaceTargetText(*state, "0.0000001");
  state->maxDen = 20000000;
  state->handCycles = 1;
  runFullPipeline(*state);
  ASSERT_EQ(state->rangeRows.size(), kMaxRangeRows);
  // There are 5,000,001 rows in all: a million are kept and 4,000,001 are counted as dropped.
  EXPECT_EQ(state->rangeRowsDropped, 4000001u);
  EXPECT_EQ(state->selectedRow, static_cast<int32_t>(kMaxRangeRows - 1));
  EXPECT_STREQ(state->numText, "1");
  // The seeded fraction 1/10000000 equals the target 0.0000001.
  EXPECT_STREQ(state->denText, "10000000");

  replaceTargetText(*state, "3.5");
  state->maxDen = 100;
  runFullPipeline(*state);
  EXPECT_EQ(state->rangeRows.size(), 1u);
  // The count is reset, not added to.
  EXPECT_EQ(state->rangeRowsDropped, 0u);
}

TEST(Stage1OnBadTargets, NonFiniteAndJunkTextsGiveNoRowsOrTheZeroRow) {
  struct Case {
    std::string target;
    size_t rows;
  };
  std::string junk;
  const std::string_view pieces = "x#%-+e ,a\x80\xff.;";
  // The junk cycles through the pieces until it fills the target buffer, short of its terminator.
  for (size_t i = 0; junk.size() < kTargetTextSize - 1; ++i) junk += pieces[i % pieces.size()];
  const Case cases[] = {{"nan", 0},    {"inf", 0},    {"-inf", 0}, {"1e400", 0},
                        {"-1e400", 0}, {"0x1p-1", 1}, {junk, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.substr(0, 20));
    const double value = parseTargetValue(normalizeTargetText(c.target));
    // The threshold is 0.05 rounded to float, then widened to double.
    EXPECT_EQ(scanBestApproximations(value, 100000, static_cast<double>(0.05f)).size(), c.rows);
    // For each of these texts the count is at least the 80 passed in.
    EXPECT_GE(radarCycleCount(c.target, 80), 80);
  }
  // Decimals count every character after the first ',' in the junk, whatever those characters are.
  EXPECT_EQ(decimalsForCycleCount(junk), static_cast<int32_t>(junk.size() - junk.find(',') - 1));
}

TEST(RunFullPipeline, JunkTargetWithFewDecimalsStaysAffordable) {
  auto state = freshState();
  std::string junk;
  const std::string_view pieces = "x#%-+e ,a\x80\xff";
  // 8182 junk characters plus the 9-character tail make 8191, the most the target text holds.
  for (size_t i = 0; junk.size() < 8191 - 9; ++i) junk += pieces[i % pieces.size()];
  junk += ".12345 ab";  // the decimals count from the first ',' in the junk, so place none before
  // Only the 9-character tail is left unchanged, so no ',' remains in the junk before it.
  std::replace(junk.begin(), junk.end() - 9, ',', ';');
  replaceTargetText(*state, junk);
  EXPECT_EQ(std::strlen(state->targetText), junk.size());
  state->maxDen = 2000;
  runFullPipeline(*state);
  // The log ends at cycle 80, even with 8191 characters of text.
  EXPECT_EQ(state->radarLog.back().cycle, 80);
}

TEST(RunHandOnly, UsesTheFieldsAsTypedAndClearsTheSavedMark) {
  auto state = freshState();
  replaceTargetText(*state, "-2");
  writeTextBuffer(state->numText, "1");
  writeTextBuffer(state->denText, "1");
  state->handCycles = 1;
  state->reportSaved = true;
  runHandOnly(*state);
  EXPECT_FALSE(state->reportSaved);
  EXPECT_TRUE(state->rangeRows.empty());
  EXPECT_EQ(state->lock.numerator, "-2." + std::string(150, '0'));
  EXPECT_EQ(state->radarLog.size(), 31u);  // no separator: at least 31 cycles, each logged
  // The typed field is left as it was.
  EXPECT_STREQ(state->numText, "1");
}

TEST(SelectRangeRow, RewritesTheFieldsAndKeepsTheSavedMark) {
  auto state = freshState();
  replaceTargetText(*state, "3.14159");
  runFullPipeline(*state);
  ASSERT_GT(state->rangeRows.size(), 3u);
  state->reportSaved = true;
  selectRangeRow(*state, 1, 100);
  EXPECT_EQ(state->selectedRow, 1);
  // Row 1 of the 3.14159 scan is 22/7, now written to the fields.
  EXPECT_STREQ(state->numText, "22");
  EXPECT_STREQ(state->denText, "7");
  // Selecting a row does not clear the saved mark, unlike a run.
  EXPECT_TRUE(state->reportSaved);
  EXPECT_EQ(state->radarLog.size(), 40u);
}

TEST(ReplaceTargetText, KeepsAtMost8191Characters) {
  auto state = freshState();
  replaceTargetText(*state, std::string(9000, '5'));
  // The 9000 characters are cut to kTargetTextSize - 1, leaving room for the terminator.
  EXPECT_EQ(std::strlen(state->targetText), kTargetTextSize - 1);
  // Replacing the target clears reportSaved.
  EXPECT_FALSE(state->reportSaved);
}

// The reason of a failed export stays until the next export or run.
TEST(ExportReport, AFailureKeepsItsReasonUntilTheNextExportOrRun) {
  auto state = freshState();
  replaceTargetText(*state, "2.5");
  state->maxDen = 10;
  state->handCycles = 1;
  const std::string file = std::string(VELMORA_BINARY_DIR) + "/export_reason_test.txt";
  // Each failed export to /dev/full leaves the no-space message, which the steps below must either
  // clear or keep.
  const auto fail = [&] {
    EXPECT_FALSE(exportReport(*state, "/dev/full"));
    EXPECT_EQ(state->reportError, "No space left on device");
  };
  fail();
  // A missing directory fails with its own message, replacing the earlier reason.
  EXPECT_FALSE(exportReport(*state, "/nonexistent-velmora-dir/r.txt"));
  EXPECT_EQ(state->reportError, "No such file or directory");
  EXPECT_TRUE(exportReport(*state, file.c_str()));
  // A successful export empties reportError.
  EXPECT_EQ(state->reportError, "");
  std::remove(file.c_str());

  fail();
  runHandOnly(*state);
  EXPECT_EQ(state->reportError, "");
  fail();
  runFullPipeline(*state);
  EXPECT_EQ(state->reportError, "");
  fail();
  startPerpetualRange(*state);
  // Starting and then stopping the perpetual range clears the reason.
  stopPerpetualRange(state->perpetual);
  EXPECT_EQ(state->reportError, "");
  fail();
  selectRangeRow(*state, 0, 1);  // a row click is no run of its own
  EXPECT_EQ(state->reportError, "No space left on device");
}

TEST(ExportReport, StoresTheResultInReportSaved) {
  auto state = freshState();
  state->reportSaved = true;  // an earlier export's mark goes with a failed one
  EXPECT_FALSE(exportReport(*state, "/dev/full"));
  // A failed export clears reportSaved, whatever it held before.
  EXPECT_FALSE(state->reportSaved);
  const std::string file = std::string(VELMORA_BINARY_DIR) + "/export_report_test.txt";
  EXPECT_TRUE(exportReport(*state, file.c_str()));
  // A successful export sets reportSaved.
  EXPECT_TRUE(state->reportSaved);
  std::remove(file.c_str());
}
