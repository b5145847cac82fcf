#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app.h"
#include "constants/constants.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "report/lock_summary.h"

namespace {

// A target that fills the box to its last byte: an integer digit, junk that
// Stage 1 and Stage 2 read past (letters, blanks, line breaks, '+'),
// and five decimals at the very end, so that the run stays cheap.
std::string fullBoxTarget() {
  const std::string decimals = ".14159";
  std::string text = "3";
  const char junk[] = "abc XYZ+\n~";
  while (text.size() + decimals.size() < kTargetTextSize - 1) {
    text.push_back(junk[text.size() % (sizeof(junk) - 1)]);
  }
  return text + decimals;
}

class LongPasteTest : public PanelTestFixture {
 protected:
  // Selects the whole target box and pastes the clipboard into it.
  void pasteIntoTarget(const std::string& text) {
    ImGui::SetClipboardText(text.c_str());
    ui().click(ui().mainId("##target"));
    ui().pressKey(ImGuiKey_A, true);
    ui().pressKey(ImGuiKey_V, true);
  }
};

// 8191 characters pasted into the target box stay whole through every button
// that reads the target; only the generators replace it.
TEST_F(LongPasteTest, AFullTargetBoxSurvivesEveryButton) {
  // A frame with a full box costs many times an idle one, and the first
  // click on a widget probes the display for it, a frame for each point: the
  // buttons shown from the start are found first, while frames are cheap.
  for (const char* label :
       {"1+2. ESEGUI PIPELINE COMPLETA", "Solo Mano", "AVVIA RANGE PERPETUO", "Cifre Costante",
        "Genera Radice(2)", "Genera Phi (Aureo)", "Genera Eulero (e)", "Genera Pi Greco"}) {
    ASSERT_TRUE(ui().find(ui().mainId(label), ImRect(0, 0, HeadlessUi::kWidth, 280)).has_value())
        << label;
  }
  const std::string pasted = fullBoxTarget();
  ASSERT_EQ(pasted.size(), kTargetTextSize - 1);
  pasteIntoTarget(pasted);
  ASSERT_EQ(std::string(appState.targetText), pasted);

  // A character typed at the end of a full box is refused, not written past it.
  ui().click(ui().mainId("##target"));
  ui().pressKey(ImGuiKey_End, true);
  ui().type("7");
  EXPECT_EQ(std::string(appState.targetText), pasted);

  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().waitForAction();
  EXPECT_EQ(std::string(appState.targetText), pasted);
  // Stage 1 reads the leading "3"; Stage 2 reads 3.14159 through the junk.
  ASSERT_EQ(appState.rangeRows.size(), 1u);
  EXPECT_STREQ(appState.numText, "3");
  EXPECT_EQ(appState.lock.target, "3.14159" + std::string(145, '0'));
  EXPECT_EQ(countExactDigits(appState.lock.ratio, appState.lock.target), 150);

  ui().click(ui().mainId("Solo Mano"));
  ui().waitForAction();
  ui().frame();
  ui().clickRangeRow("3##r0");
  ui().waitForAction();
  EXPECT_EQ(appState.selectedRow, 0);
  ui().click(ui().mainId("AVVIA RANGE PERPETUO"));
  ui().frame();
  ui().click(ui().mainId("STOP PERPETUO"));
  EXPECT_FALSE(appState.perpetual.running);
  EXPECT_EQ(std::string(appState.targetText), pasted);

  ui().frame();
  ui().click(ui().mainId("Esporta su File (.txt / .csv)"));
  EXPECT_TRUE(appState.reportSaved);
  std::ifstream report("report_velmora.txt");
  std::stringstream content;
  content << report.rdbuf();
  EXPECT_NE(content.str().find("TARGET:\n" + appState.lock.target + "\n"), std::string::npos);

  ui().click(ui().mainId("Copia Report Completo"));
  EXPECT_EQ(std::string(ImGui::GetClipboardText()), lockSummaryText(appState.lock));
  EXPECT_EQ(std::string(appState.targetText), pasted);

  // The generators replace the whole box, at the largest digit count too.
  ui().replaceText(ui().mainId("Cifre Costante"), "8000");
  ui().click(ui().mainId("Genera Radice(2)"));
  EXPECT_EQ(std::string(appState.targetText), computeSqrt(2, 8000));
  ui().click(ui().mainId("Genera Phi (Aureo)"));
  EXPECT_EQ(std::string(appState.targetText), computePhi(8000));
  ui().click(ui().mainId("Genera Eulero (e)"));
  EXPECT_EQ(std::string(appState.targetText), computeE(8000));
  ui().click(ui().mainId("Genera Pi Greco"));
  EXPECT_EQ(std::string(appState.targetText), computePi(8000));
  EXPECT_EQ(std::strlen(appState.targetText), 8002u);
}

}  // namespace
