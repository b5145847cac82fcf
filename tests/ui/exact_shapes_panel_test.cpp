// The exact window's shapes, driven through the real panel: "Den da ... a
// ...", "Num da ... a ...", a set of denominators, "Aperto" and the error
// unit reach the stage, and their refusals show on the window's line
// without starting anything. Rows are checked against a brute force over
// every allowed denominator, and errors against values worked out by hand.
#include "app/exact_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/language/language.h"
#include "app/plot_panels.h"
#include "exact/exact_stage.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/app_state.h"
#include "pipeline/pipeline_actions.h"
#include "plot/error_plot.h"
#include "target_text/target_text.h"

namespace {

using Int = __int128;

struct Fraction {
  int64_t p, q;
  bool operator==(const Fraction& o) const { return p == o.p && q == o.q; }
};

// The rows of t = top / 10^decimals over the denominators `dens`
// (increasing), numerators within [low, high]: for each q the allowed p
// nearest t q (a tie away from zero), kept when its error is strictly
// smaller than every earlier one's.
std::vector<Fraction> bruteRows(int64_t top, int decimals, const std::vector<int64_t>& dens,
                                std::optional<int64_t> low, std::optional<int64_t> high) {
  Int scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::vector<Fraction> rows;
  Int bestNum = -1, bestDen = 1;  // the best error so far, bestNum / bestDen
  for (const int64_t q : dens) {
    const Int exact = static_cast<Int>(top) * q;  // t q = exact / scale
    Int p = (2 * (exact < 0 ? -exact : exact) + scale) / (2 * scale);
    if (exact < 0) p = -p;
    if (low && p < *low) p = *low;
    if (high && p > *high) p = *high;
    Int errNum = p * scale - exact;
    if (errNum < 0) errNum = -errNum;
    const Int errDen = scale * q;
    if (bestNum < 0 || errNum * bestDen < bestNum * errDen) {
      bestNum = errNum;
      bestDen = errDen;
      rows.push_back(Fraction{static_cast<int64_t>(p), q});
    }
  }
  return rows;
}

std::vector<int64_t> span(int64_t from, int64_t to) {
  std::vector<int64_t> dens;
  for (int64_t q = from; q <= to; ++q) dens.push_back(q);
  return dens;
}

class ExactShapesPanelTest : public PanelTestFixture {
 protected:
  void SetUp() override {
    PanelTestFixture::SetUp();
    exactPanel = ExactPanel{};
    exactPanel.open = true;
    ui().frame();
  }
  void TearDown() override {
    PanelTestFixture::TearDown();
    exactPanel = ExactPanel{};
    setLanguage(Language::kItalian);
  }

  ImGuiID widget(Word word) { return ui().windowWidgetId(exactWindowName(), label(word)); }
  ImGuiID field(const char* id) { return ui().windowWidgetId(exactWindowName(), id); }
  void type(ImGuiID id, const char* text) {
    ui().click(id);
    ui().pressKey(ImGuiKey_A, true);
    ui().pressKey(ImGuiKey_Backspace);
    ui().type(text);
    ui().pressKey(ImGuiKey_Enter);
  }
  // "Calcola" on `target`; true when a job ran.
  bool compute(const char* target) {
    replaceTargetText(appState, target);
    const uint64_t before = appState.actions.starts();
    ui().click(widget(Word::kExactCompute));
    ui().waitForAction();
    ui().frame();
    return appState.actions.starts() != before;
  }
  std::vector<Fraction> shownRows() {
    std::vector<Fraction> rows;
    for (size_t i = 0; i < exactPanel.cells.size(); ++i) {
      const ExactFullRow& full = exactFullRow(exactPanel, static_cast<int>(i));
      rows.push_back(Fraction{std::stoll(full.num), std::stoll(full.den)});
    }
    return rows;
  }
  bool shows(const std::string& text) { return ui().frameText().find(text) != std::string::npos; }
};

// 2^0..6 on 0.7: the nearest 64th is the last row, the fractions are not
// reduced, and the Kind column names them.
TEST_F(ExactShapesPanelTest, ADenominatorSetGivesRowsOfItsDenominatorsOnly) {
  type(widget(Word::kExactDenSet), "2^0..6");
  ASSERT_TRUE(compute("0.7")) << exactNoteText(exactPanel.note);
  ASSERT_TRUE(exactPanel.result.has_value());
  const std::vector<Fraction> expected = bruteRows(7, 1, {1, 2, 4, 8, 16, 32, 64}, {}, {});
  EXPECT_EQ(shownRows(), expected);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(expected.back(), (Fraction{45, 64}));
  EXPECT_EQ(exactPanel.cells.back().rowKind, ExactRowKind::kShaped);
  EXPECT_TRUE(shows(text(Word::kExactKindShaped)));

  // Emptied, the set gives way to the range again: the continued
  // fraction's rows, up to "a".
  type(widget(Word::kExactDenSet), "");
  type(field(kExactDenToId), "64");
  ASSERT_TRUE(compute("0.7"));
  EXPECT_EQ(shownRows(), bruteRows(7, 1, span(1, 64), {}, {}));
  EXPECT_NE(exactPanel.cells.back().rowKind, ExactRowKind::kShaped);
}

// "Den da ... a ..." and "Num da ... a ..." against the brute force; -N..N
// and from 1 are today's max-num path, row for row.
TEST_F(ExactShapesPanelTest, RangesLimitDenominatorsAndNumerators) {
  struct Case {
    const char *denFrom, *denTo, *numFrom, *numTo;
    int64_t from, to;
    std::optional<int64_t> low, high;
  };
  const Case cases[] = {
      {"1", "1000", "1", "5", 1, 1000, 1, 5},
      {"1", "300", "", "3", 1, 300, std::nullopt, 3},
      {"1", "300", "-2", "0", 1, 300, -2, 0},
      {"10", "400", "", "", 10, 400, std::nullopt, std::nullopt},
      {"37", "900", "20", "", 37, 900, 20, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.denFrom) + ".." + c.denTo + " / " + c.numFrom + ".." + c.numTo);
    type(field(kExactDenFromId), c.denFrom);
    type(field(kExactDenToId), c.denTo);
    type(field(kExactNumFromId), c.numFrom);
    type(field(kExactNumToId), c.numTo);
    ASSERT_TRUE(compute("0.7071")) << exactNoteText(exactPanel.note);
    EXPECT_EQ(shownRows(), bruteRows(7071, 4, span(c.from, c.to), c.low, c.high));
  }

  type(field(kExactDenFromId), "1");
  type(field(kExactDenToId), "1000");
  type(field(kExactNumFromId), "-30");
  type(field(kExactNumToId), "30");
  ASSERT_TRUE(compute("0.7071"));
  ExactOptions options;
  options.maxDen = BigInt::fromInt64(1000);
  options.maxNum = BigInt::fromInt64(30);
  const auto today = computeExactApproximations("0.7071", options);
  ASSERT_EQ(exactPanel.cells.size(), today->rows.size());
  for (size_t i = 0; i < today->rows.size(); ++i) {
    EXPECT_EQ(exactPanel.cells[i].rowKind, today->rows[i].kind) << i;
    EXPECT_EQ(exactFullRow(exactPanel, static_cast<int>(i)).num,
              BigInt::toIntegerText(today->rows[i].numerator))
        << i;
  }
}

// Between 1/2 and 1 (0.75 ± 0.25) the closed interval's simplest fraction
// is an end, the open one's 2/3; without a tolerance "Aperto" is off.
TEST_F(ExactShapesPanelTest, AnOpenIntervalLeavesItsEndsOut) {
  ui().replaceText(widget(Word::kExactTolerance), "0.25");
  ASSERT_TRUE(compute("0.75"));
  EXPECT_EQ(exactSimplestText(exactPanel.summary), "1/1");
  ui().click(widget(Word::kExactOpenInterval));
  ASSERT_TRUE(exactPanel.openInterval);
  ASSERT_TRUE(compute("0.75"));
  EXPECT_EQ(exactSimplestText(exactPanel.summary), "2/3");
}

// The error column in the unit, its header naming it, in both languages:
// 45/64 against 0.7 is 1/320 away, 1/224 of 0.7, 4464.2857... ppm, and
// 1200 log2(450/448) = 7.7115229... cents; 1/2 is 582.51219... cents below.
TEST_F(ExactShapesPanelTest, TheErrorColumnFollowsTheUnit) {
  type(widget(Word::kExactDenSet), "2^0..6");
  struct Case {
    int unit;
    Word header;
    const char* english;
    const char *lastError, *halfError;
  };
  const Case cases[] = {
      {0, Word::kExactHeaderError, "Error", "3.125000e-03", "2.000000e-01"},
      {1, Word::kExactHeaderErrorRel, "Error (rel)", "4.464285e-03", "2.857142e-01"},
      {2, Word::kExactHeaderErrorPpm, "Error (ppm)", "4.464285e+03", "2.857142e+05"},
      {3, Word::kExactHeaderErrorCents, "Error (cents)", "7.711522e+00", "-5.825121e+02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    exactPanel.errorUnit = c.unit;
    ASSERT_TRUE(compute("0.7"));
    ASSERT_EQ(exactPanel.cells.size(), 5u);
    EXPECT_EQ(exactPanel.cells[1].error, c.halfError);  // 1/2
    EXPECT_EQ(exactPanel.cells.back().error, c.lastError);
    EXPECT_TRUE(shows(text(c.header)));
    setLanguage(Language::kEnglish);
    ui().frame();  // the columns fit their new headers
    EXPECT_TRUE(shows(c.english));
    setLanguage(Language::kItalian);
  }
  // The plot follows: its last point is log10 of 7.711522 cents, its axis
  // says so, and the absolute errors' reference lines are left out.
  EXPECT_NEAR(exactPanel.plotPoints.y.back(), 0.8871, 1e-4);
  const ErrorPlotData data = errorPlotData(plotPanels.exact);
  ASSERT_NE(data.unitAxisTitle, nullptr);
  EXPECT_STREQ(data.unitAxisTitle, text(Word::kExactPlotAxisCents));
  EXPECT_TRUE(referenceLines(data).empty());
  EXPECT_TRUE(shows("|cent|"));
  exactPanel.errorUnit = 0;
  ASSERT_TRUE(compute("0.7"));
  EXPECT_EQ(errorPlotData(plotPanels.exact).unitAxisTitle, nullptr);
  EXPECT_TRUE(shows("|p/q - t|"));
}

// Refusals show on the window's line, worded in its language, and start
// nothing: a bad set names its items, a unit that cannot measure from the
// target, ranges that are empty.
TEST_F(ExactShapesPanelTest, RefusalsShowOnTheLineAndStartNothing) {
  struct Case {
    const char* denSet;
    const char* target;
    int unit;
    Word note;
    const char *italian, *english;
  };
  const Case cases[] = {
      {"1..10,8", "0.7", 0, Word::kExactSetItemsShare,
       "Denominatori: \"1..10\" e \"8\" hanno un numero in comune",
       "Denominators: \"1..10\" and \"8\" share a number"},
      {"2^5..3", "0.7", 0, Word::kExactSetExponentsDownward, "\"2^5..3\" è vuoto",
       "\"2^5..3\" is empty"},
      {"4, 4", "0.7", 0, Word::kExactSetListedTwice, "\"4\" è scritto due volte",
       "\"4\" is listed twice"},
      {"1,,2", "0.7", 0, Word::kExactSetEmptyItem, "un elemento della lista è vuoto",
       "an item of the list is empty"},
      {"0..5", "0.7", 0, Word::kExactSetStartsAtZero, "\"0..5\" parte da 0", "\"0..5\" starts at 0"},
      {"", "0", 1, Word::kExactUnitTargetZero, "il target è 0", "the target is 0"},
      {"", "-2.5", 3, Word::kExactUnitNeedsPositive, "vogliono un target sopra 0",
       "need a target above 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.english);
    type(widget(Word::kExactDenSet), c.denSet);
    exactPanel.errorUnit = c.unit;
    EXPECT_FALSE(compute(c.target));
    EXPECT_EQ(exactPanel.note.word, c.note);
    EXPECT_FALSE(exactPanel.result.has_value());
    EXPECT_TRUE(shows(c.italian)) << ui().frameText();
    setLanguage(Language::kEnglish);
    EXPECT_TRUE(shows(c.english)) << ui().frameText();
    setLanguage(Language::kItalian);
  }
  type(widget(Word::kExactDenSet), "");
  exactPanel.errorUnit = 0;

  type(field(kExactDenFromId), "100");
  type(field(kExactDenToId), "99");
  EXPECT_FALSE(compute("0.7"));
  EXPECT_EQ(exactPanel.note.word, Word::kExactDenRangeEmpty);
  type(field(kExactDenFromId), "0");
  EXPECT_FALSE(compute("0.7"));
  EXPECT_EQ(exactPanel.note.word, Word::kExactBadDenFrom);
  type(field(kExactDenFromId), "1");
  type(field(kExactNumFromId), "3");
  type(field(kExactNumToId), "-3");
  EXPECT_FALSE(compute("0.7"));
  EXPECT_EQ(exactPanel.note.word, Word::kExactNumRangeEmpty);
  // The next edit ends the message.
  type(field(kExactNumFromId), "-3");
  EXPECT_TRUE(exactPanel.note.empty());
  EXPECT_TRUE(compute("0.7"));
}

}  // namespace
