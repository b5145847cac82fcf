#include <gtest/gtest.h>
#include <unistd.h>

#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/expression_generator.h"
#include "hang_guard.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "stage1/stage1_scan.h"
#include "stage2/radar.h"

namespace {

class PanelsTest : public PanelTestFixture {
 protected:
  // The action row with the worker's buttons, between the parameters and the
  // results area.
  bool actionButtonShown(const char* label) {
    return ui().find(ui().mainId(label), ImRect(0, 150, HeadlessUi::kWidth, 280)).has_value();
  }
};

TEST_F(PanelsTest, StartsWithTheInitialFieldsAndNoResultsArea) {
  EXPECT_STREQ(appState.numText, "1");
  EXPECT_STREQ(appState.denText, "1");
  EXPECT_FALSE(ui().childDrawn("PannelloBraccia"));
  EXPECT_FALSE(ui().childDrawn("PannelloMano"));
  EXPECT_FALSE(ui().childDrawn("RiepilogoAggancio"));
}

// Typed values and the "-" step buttons are corrected in the frame itself.
TEST_F(PanelsTest, ParametersAreCorrectedIntoTheirRanges) {
  ui().replaceText(ui().mainId("Cifre Costante"), "5");
  EXPECT_EQ(appState.constantDigits, 10);
  ui().replaceText(ui().mainId("Cifre Costante"), "9000");
  EXPECT_EQ(appState.constantDigits, 8000);
  ui().replaceText(ui().mainId("Soglia Range"), "0");
  EXPECT_FLOAT_EQ(appState.rangeThreshold, 0.0001f);
  ui().replaceText(ui().mainId("Soglia Range"), "-3");
  EXPECT_FLOAT_EQ(appState.rangeThreshold, 0.0001f);
  ui().replaceText(ui().mainId("Soglia Range"), "0.00002");
  EXPECT_FLOAT_EQ(appState.rangeThreshold, 0.00002f);
  ui().replaceText(ui().mainId("Max Den (Braccia)"), "0");
  EXPECT_EQ(appState.maxDen, 1);

  ui().replaceText(ui().mainId("Divisore Forbice"), "3");
  ASSERT_EQ(appState.scissorDivisor, 3);
  ui().click(ui().stepButtonId("Divisore Forbice", "-"));
  EXPECT_EQ(appState.scissorDivisor, 2);
  ui().click(ui().stepButtonId("Divisore Forbice", "-"));
  EXPECT_EQ(appState.scissorDivisor, 2);
  ui().replaceText(ui().mainId("Cicli (Mano)"), "1");
  ui().click(ui().stepButtonId("Cicli (Mano)", "-"));
  EXPECT_EQ(appState.handCycles, 1);
}

// "Soglia Range" keeps a value the command line's --threshold takes: above 0
// and finite in single precision. Past the largest float it lands on it.
TEST_F(PanelsTest, TypedThresholdsClampIntoTheCommandLinesRange) {
  struct Case {
    const char* typed;
    float expected;
  };
  const Case cases[] = {
      {"1e39", FLT_MAX},   {"9e99999", FLT_MAX},
      {"3.4e38", 3.4e38f}, {"340282346638528859811704183484516925440", FLT_MAX},
      {"-1e39", 0.0001f},  {"1e-50", 0.0001f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    resetAppState();
    ui().replaceText(ui().mainId("Soglia Range"), c.typed);
    EXPECT_EQ(appState.rangeThreshold, c.expected);
  }
  // The step button at the top stays there.
  ui().click(ui().stepButtonId("Soglia Range", "+"));
  EXPECT_EQ(appState.rangeThreshold, 0.0001f + 0.01f);
  appState.rangeThreshold = FLT_MAX;
  ui().click(ui().stepButtonId("Soglia Range", "+"));
  EXPECT_EQ(appState.rangeThreshold, FLT_MAX);
}

// A typed number past 32 bits, or an operator result past them, lands on the
// nearer bound of the field instead of wrapping around; the operators and a
// cut fraction work as before.
TEST_F(PanelsTest, TypedIntegersClampIntoTheirRanges) {
  struct Case {
    const char* label;
    const char* typed;
    int32_t expected;
    int32_t AppState::*field;
  };
  const Case cases[] = {
      {"Max Den (Braccia)", "99999999999", 2147483647, &AppState::maxDen},
      {"Max Den (Braccia)", "-99999999999", 1, &AppState::maxDen},
      {"Max Den (Braccia)", "2147483647", 2147483647, &AppState::maxDen},
      {"Max Den (Braccia)", "*100000", 2147483647, &AppState::maxDen},
      {"Cifre Costante", "4294967306", 8000, &AppState::constantDigits},
      {"Cicli (Mano)", "99999999999999999999", 2147483647, &AppState::handCycles},
      {"Cicli (Mano)", "+5", 85, &AppState::handCycles},
      {"Cicli (Mano)", "12.7", 12, &AppState::handCycles},
      {"Divisore Forbice", "4294967297", 2147483647, &AppState::scissorDivisor},
      {"Divisore Forbice", "/4", 2, &AppState::scissorDivisor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " <- " + c.typed);
    resetAppState();
    ui().replaceText(ui().mainId(c.label), c.typed);
    EXPECT_EQ(appState.*c.field, c.expected);
  }
  // The step button stops at the upper bound.
  ui().click(ui().stepButtonId("Divisore Forbice", "+"));
  EXPECT_EQ(appState.scissorDivisor, 3);
  appState.scissorDivisor = 2147483647;
  ui().click(ui().stepButtonId("Divisore Forbice", "+"));
  EXPECT_EQ(appState.scissorDivisor, 2147483647);
}

TEST_F(PanelsTest, FullPipelineFillsTableFieldsAndLock) {
  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().waitForAction();
  ASSERT_EQ(appState.rangeRows.size(), 161u);
  EXPECT_EQ(appState.selectedRow, 160);
  EXPECT_STREQ(appState.numText, "312689");
  EXPECT_STREQ(appState.denText, "99532");
  EXPECT_EQ(appState.radarLog.size(), 39u);
  EXPECT_EQ(appState.lock.target.substr(0, 12), "3.1415926535");
  EXPECT_EQ(appState.lock.ratio.substr(0, 12), "3.1415926535");
  ui().frame();
  EXPECT_TRUE(ui().childDrawn("PannelloBraccia"));
  EXPECT_TRUE(ui().childDrawn("PannelloMano"));
  EXPECT_TRUE(ui().childDrawn("RiepilogoAggancio"));
}

// The click on the row 355/113 (the eleventh) selects it and refines it in
// the same frame; a "Salvato!" from before the click stays.
TEST_F(PanelsTest, RowClickSelectsTheRowAndRunsStageTwo) {
  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().waitForAction();
  ui().click(ui().mainId("Esporta su File (.txt / .csv)"));
  ASSERT_TRUE(appState.reportSaved);
  ASSERT_TRUE(std::filesystem::exists(workDir_ / "report_velmora.txt"));
  const LockResult before = appState.lock;

  ui().clickRangeRow("355##r10");
  ui().waitForAction();
  EXPECT_EQ(appState.selectedRow, 10);
  EXPECT_STREQ(appState.numText, "355");
  EXPECT_STREQ(appState.denText, "113");
  EXPECT_TRUE(appState.reportSaved);
  EXPECT_EQ(appState.rangeRows.size(), 161u);
  EXPECT_NE(appState.lock.numerator, before.numerator);

  // The same Stage 2 run on 355/113, with the count of this target and cycles.
  std::string numerator, denominator, ratio, target;
  std::vector<RadarStep> log;
  runRadar(appState.targetText, "355", "113", 158, 10, numerator, denominator, ratio, target, log);
  EXPECT_EQ(appState.lock.numerator, numerator);
  EXPECT_EQ(appState.lock.ratio, ratio);
  EXPECT_EQ(appState.radarLog.size(), log.size());
}

// For 0.001 every row shows the numerator 1: the hidden index keeps them apart.
TEST_F(PanelsTest, RowsSharingANumeratorAreSeparatelyClickable) {
  ui().replaceText(ui().mainId("##target"), "0.001");
  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().waitForAction();
  ASSERT_EQ(appState.rangeRows.size(), 501u);
  ui().clickRangeRow("1##r3");
  ui().waitForAction();
  EXPECT_EQ(appState.selectedRow, 3);
  EXPECT_STREQ(appState.numText, "1");
  EXPECT_STREQ(appState.denText, "503");
}

// Only the rows in view are submitted; scrolled into view, the last of 501
// rows is drawn and clickable as any other.
TEST_F(PanelsTest, RowsScrolledIntoViewAreClickable) {
  ui().replaceText(ui().mainId("##target"), "0.001");
  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().waitForAction();
  ASSERT_EQ(appState.rangeRows.size(), 501u);
  EXPECT_FALSE(ui().find(ui().rangeRowId("1##r500"), ui().rangeTableArea()).has_value());
  ui().scrollRangeTable(-1000.0f);
  ui().clickRangeRow("1##r500");
  ui().waitForAction();
  EXPECT_EQ(appState.selectedRow, 500);
  EXPECT_STREQ(appState.denText, "1000");
  ui().clickRangeRow("1##r499");
  ui().waitForAction();
  EXPECT_EQ(appState.selectedRow, 499);
  EXPECT_STREQ(appState.denText, "999");
}

TEST_F(PanelsTest, GeneratorReplacesOnlyTheTarget) {
  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().waitForAction();
  const std::string lockRatio = appState.lock.ratio;
  ui().replaceText(ui().mainId("Cifre Costante"), "10");
  ui().click(ui().mainId("Genera Pi Greco"));
  EXPECT_STREQ(appState.targetText, "3.1415926535");
  EXPECT_EQ(appState.rangeRows.size(), 161u);
  EXPECT_EQ(appState.selectedRow, 160);
  EXPECT_STREQ(appState.numText, "312689");
  EXPECT_EQ(appState.lock.ratio, lockRatio);
  EXPECT_EQ(appState.radarLog.size(), 39u);
}

// "Solo Mano" refines the fraction typed into Num and Den and runs no Stage 1.
TEST_F(PanelsTest, HandOnlyUsesTheEditedFraction) {
  ui().replaceText(ui().mainId("Num"), "22");
  ui().replaceText(ui().mainId("Den"), "7");
  ui().click(ui().mainId("Solo Mano"));
  ui().waitForAction();
  EXPECT_STREQ(appState.numText, "22");
  EXPECT_STREQ(appState.denText, "7");
  EXPECT_TRUE(appState.rangeRows.empty());
  EXPECT_EQ(appState.selectedRow, -1);

  std::string numerator, denominator, ratio, target;
  std::vector<RadarStep> log;
  runRadar(appState.targetText, "22", "7", 158, 10, numerator, denominator, ratio, target, log);
  EXPECT_EQ(appState.lock.numerator, numerator);
  EXPECT_EQ(appState.lock.denominator, denominator);
  EXPECT_EQ(appState.lock.ratio, ratio);
  ui().frame();
  EXPECT_TRUE(ui().childDrawn("PannelloBraccia"));
  EXPECT_TRUE(ui().childDrawn("RiepilogoAggancio"));
}

TEST_F(PanelsTest, PerpetualButtonsSwapAndTheTableFollowsTheWorker) {
  ASSERT_TRUE(actionButtonShown("AVVIA RANGE PERPETUO"));
  ui().click(ui().mainId("AVVIA RANGE PERPETUO"));
  EXPECT_TRUE(appState.perpetual.running);
  // The worker finds 19/6 at once; frames go on until the sync brings it in.
  ASSERT_TRUE(waitUntil([] { return appState.rangeRows.size() >= 2; }, [this] { ui().frame(); }));
  EXPECT_EQ(appState.rangeRows[0].numerator, 19);
  EXPECT_EQ(appState.rangeRows[0].denominator, 6);
  EXPECT_TRUE(actionButtonShown("STOP PERPETUO"));
  EXPECT_FALSE(actionButtonShown("AVVIA RANGE PERPETUO"));
  EXPECT_TRUE(ui().childDrawn("PannelloBraccia"));
  EXPECT_FALSE(ui().childDrawn("RiepilogoAggancio"));

  ui().click(ui().mainId("STOP PERPETUO"));
  EXPECT_FALSE(appState.perpetual.running);
  ui().frame();
  EXPECT_TRUE(actionButtonShown("AVVIA RANGE PERPETUO"));
  // The rows of the stopped worker stay: the bounded scan's rows up to its
  // last denominator.
  ASSERT_EQ(appState.rangeRows.size(), appState.perpetual.rows.size());
  const std::vector<RangeEntry> expected = scanBestApproximations(
      3.141592653589793, static_cast<int32_t>(appState.rangeRows.back().denominator), 0.05f);
  ASSERT_EQ(appState.rangeRows.size(), expected.size());
  EXPECT_EQ(appState.rangeRows.back().numerator, expected.back().numerator);
}

// A failed export shows its reason in red beside the button, in Italian,
// until an export succeeds (or a run starts); success names the full path,
// and replacing a file takes one confirming click.
TEST_F(PanelsTest, ExportReportsItsOutcomeAndAsksBeforeReplacing) {
  ui().click(ui().mainId("Solo Mano"));
  ui().waitForAction();
  std::filesystem::create_directory(workDir_ / "report_velmora.txt");
  ui().click(ui().mainId("Esporta su File (.txt / .csv)"));
  std::string shown = ui().frameText();
  EXPECT_NE(shown.find("Non salvato: al suo posto c'è una cartella"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Salvato in"), std::string::npos);

  std::filesystem::remove(workDir_ / "report_velmora.txt");
  ui().click(ui().mainId("Esporta su File (.txt / .csv)"));
  shown = ui().frameText();
  const std::string saved = "Salvato in " + (workDir_ / "report_velmora.txt").string();
  EXPECT_NE(shown.find(saved), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Non salvato"), std::string::npos);

  // The file is there now: the next export waits for "Sostituisci".
  std::filesystem::resize_file(workDir_ / "report_velmora.txt", 0);
  ui().click(ui().mainId("Esporta su File (.txt / .csv)"));
  shown = ui().frameText();
  EXPECT_NE(shown.find("Il file esiste già: Sostituisci No"), std::string::npos) << shown;
  EXPECT_EQ(std::filesystem::file_size(workDir_ / "report_velmora.txt"), 0u);
  ui().click(ui().mainId("Sostituisci"));
  EXPECT_GT(std::filesystem::file_size(workDir_ / "report_velmora.txt"), 0u);
  EXPECT_NE(ui().frameText().find(saved), std::string::npos);

  // Another path, typed into the field beside the button.
  std::filesystem::create_directory(workDir_ / "sub");
  ui().replaceText(ui().mainId("##percorso"), "sub/../sub/altro.csv");
  ui().click(ui().mainId("Esporta su File (.txt / .csv)"));
  EXPECT_TRUE(std::filesystem::exists(workDir_ / "sub" / "altro.csv"));
  EXPECT_NE(ui().frameText().find("Salvato in " + (workDir_ / "sub" / "altro.csv").string()),
            std::string::npos);
  ui().replaceText(ui().mainId("##percorso"), "manca/r.txt");
  ui().click(ui().mainId("Esporta su File (.txt / .csv)"));
  EXPECT_NE(ui().frameText().find("Non salvato: la cartella non esiste"), std::string::npos);
}

TEST_F(PanelsTest, CopyPutsTheFourLineSummaryOnTheClipboard) {
  appState.lock = LockResult{"355", "113", "3.14", "3.15"};
  appState.reportSaved = true;
  ui().frame();
  ui().click(ui().mainId("Copia Report Completo"));
  const std::string copied = ImGui::GetClipboardText();
  EXPECT_EQ(copied, "Numeratore:   355\nDenominatore: 113\nRapporto:     3.14\nTarget:       3.15");
  EXPECT_EQ(copied.size(), 73u);
  EXPECT_TRUE(appState.reportSaved);  // the copy leaves the export's mark alone
}

// A lock of thousands of digits is shown whole in the summary: its wrapped
// lines grow with the text and are not cut after a few kilobytes.
TEST_F(PanelsTest, SummaryShowsLongLockTextsWhole) {
  const auto summaryHeight = [&](size_t digits) {
    const std::string text = "3." + std::string(digits, '1');
    appState.lock = LockResult{"355", "113", "3.14", text};
    ui().frame();
    ui().frame();
    return ui().childContentHeight("RiepilogoAggancio");
  };
  const float shortTarget = summaryHeight(2000);
  const float longTarget = summaryHeight(8000);
  // About 15 and 51 lines at this width; a text cut at 3 KB would give 22.
  EXPECT_GT(longTarget, 2.5f * shortTarget);
}

}  // namespace

// "Genera Espressione" fills the target with the expression's decimals; a
// failing expression leaves the target and gives its error to the panel's
// message line.
TEST_F(PanelsTest, ExpressionGeneratorFillsTheTargetOrShowsItsError) {
  ui().replaceText(ui().mainId("Cifre Costante"), "10");
  ui().replaceText(ui().mainId("##espressione"), "log(3)/log(2)");
  ui().click(ui().mainId("Genera Espressione"));
  ui().waitForAction();
  EXPECT_STREQ(appState.targetText, "1.5849625007");
  EXPECT_EQ(expressionErrorLine(), "");

  ui().replaceText(ui().mainId("##espressione"), "2*sqr(2)");
  ui().click(ui().mainId("Genera Espressione"));
  ui().waitForAction();
  EXPECT_STREQ(appState.targetText, "1.5849625007");
  EXPECT_EQ(expressionErrorLine(), "colonna 3: funzione sconosciuta 'sqr'");

  ui().replaceText(ui().mainId("##espressione"), "-1/8");
  ui().click(ui().mainId("Genera Espressione"));
  ui().waitForAction();
  EXPECT_STREQ(appState.targetText, "-0.1250000000");
  EXPECT_EQ(expressionErrorLine(), "");
}
