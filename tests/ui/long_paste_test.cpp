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
#include "pipeline/lock_summary.h"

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

class LongPasteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAppState();
    previousDir_ = std::filesystem::current_path();
    char pattern[] = "/tmp/velmora_paste_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    workDir_ = pattern;
    std::filesystem::current_path(workDir_);
    ui_ = std::make_unique<HeadlessUi>();
  }
  void TearDown() override {
    ui_.reset();
    resetAppState();
    std::filesystem::current_path(previousDir_);
    std::filesystem::remove_all(workDir_);
  }

  // Selects the whole target box and pastes the clipboard into it.
  void pasteIntoTarget(const std::string& text) {
    ImGui::SetClipboardText(text.c_str());
    ui_->click(ui_->mainId("##target"));
    ui_->pressKey(ImGuiKey_A, true);
    ui_->pressKey(ImGuiKey_V, true);
  }

  std::filesystem::path previousDir_;
  std::filesystem::path workDir_;
  std::unique_ptr<HeadlessUi> ui_;
};

// 8191 characters pasted into the target box stay whole through every button
// that reads the target; only the generators replace it.
TEST_F(LongPasteTest, AFullTargetBoxSurvivesEveryButton) {
  const std::string pasted = fullBoxTarget();
  ASSERT_EQ(pasted.size(), kTargetTextSize - 1);
  pasteIntoTarget(pasted);
  ASSERT_EQ(std::string(appState.targetText), pasted);

  // A character typed at the end of a full box is refused, not written past it.
  ui_->click(ui_->mainId("##target"));
  ui_->pressKey(ImGuiKey_End, true);
  ui_->type("7");
  EXPECT_EQ(std::string(appState.targetText), pasted);

  ui_->click(ui_->mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  EXPECT_EQ(std::string(appState.targetText), pasted);
  // Stage 1 reads the leading "3"; Stage 2 reads 3.14159 through the junk.
  ASSERT_EQ(appState.rangeRows.size(), 1u);
  EXPECT_STREQ(appState.numText, "3");
  EXPECT_EQ(appState.lock.target, "3.14159" + std::string(145, '0'));
  EXPECT_EQ(countExactDigits(appState.lock.ratio, appState.lock.target), 150);

  ui_->click(ui_->mainId("Solo Mano"));
  ui_->frame();
  ui_->clickRangeRow("3##r0");
  EXPECT_EQ(appState.selectedRow, 0);
  ui_->click(ui_->mainId("AVVIA RANGE PERPETUO"));
  ui_->frame();
  ui_->click(ui_->mainId("STOP PERPETUO"));
  EXPECT_FALSE(appState.perpetual.running);
  EXPECT_EQ(std::string(appState.targetText), pasted);

  ui_->frame();
  ui_->click(ui_->mainId("Esporta su File (.txt / .csv)"));
  EXPECT_TRUE(appState.reportSaved);
  std::ifstream report("report_velmora.txt");
  std::stringstream content;
  content << report.rdbuf();
  EXPECT_NE(content.str().find("TARGET:\n" + appState.lock.target + "\n"), std::string::npos);

  ui_->click(ui_->mainId("Copia Report Completo"));
  EXPECT_EQ(std::string(ImGui::GetClipboardText()), lockSummaryText(appState.lock));
  EXPECT_EQ(std::string(appState.targetText), pasted);

  // The generators replace the whole box, at the largest digit count too.
  ui_->replaceText(ui_->mainId("Cifre Costante"), "8000");
  ui_->click(ui_->mainId("Genera Radice(2)"));
  EXPECT_EQ(std::string(appState.targetText), computeSqrt(2, 8000));
  ui_->click(ui_->mainId("Genera Phi (Aureo)"));
  EXPECT_EQ(std::string(appState.targetText), computePhi(8000));
  ui_->click(ui_->mainId("Genera Eulero (e)"));
  EXPECT_EQ(std::string(appState.targetText), computeE(8000));
  ui_->click(ui_->mainId("Genera Pi Greco"));
  EXPECT_EQ(std::string(appState.targetText), computePi(8000));
  EXPECT_EQ(std::strlen(appState.targetText), 8002u);
}

}  // namespace
