// Help on hover, long texts in tooltips, and where the exact window first
// opens.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <string>

#include "app/language/language.h"
#include "app/app.h"
#include "app/exact_panel.h"
#include "app/full_text_tooltip.h"
#include "constants/constants.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/pipeline_actions.h"

namespace {

class HelpTest : public PanelTestFixture {
 protected:
  ImGuiWindow* tooltip() {
    ImGuiWindow* w = ImGui::FindWindowByName("##Tooltip_00");
    return w != nullptr && w->Active ? w : nullptr;
  }
};

TEST_F(HelpTest, EveryControlOfThePanelExplainsItself) {
  struct Case {
    const char* label;
    const char* part;  // a part of its tooltip
  };
  const Case cases[] = {
      {"##target", "fino a 8000 cifre"},
      {"Cifre Costante", "da 10 a 8000"},
      {"Genera Pi Greco", "pi greco"},
      {"Max Den (Braccia)", "da 1 a 2147483647"},
      {"Soglia Range", "assoluto, non relativo"},
      {"Cicli (Mano)", "20 + 1,15 per ogni cifra"},
      {"Divisore Forbice", "da 2 a 2147483647"},
      {"1+2. ESEGUI PIPELINE COMPLETA", "Annulla"},
      {"AVVIA RANGE PERPETUO", "senza limite"},
      {"Num", "fino a 511 caratteri"},
      {"Den", "0 vale 1"},
      {"Solo Mano", "Num / Den"},
      {label(Word::kExactButton), "frazione continua"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(ui().find(ui().mainId(c.label), ImRect(0, 0, 1380, 280)).has_value());
    ui().frame();  // tooltips show after the hover delay of one frame
    std::string shown = ui().frameText();
    for (char& ch : shown) ch = ch == '\n' ? ' ' : ch;  // wrapped lines read on
    EXPECT_NE(shown.find(c.part), std::string::npos) << shown;
  }
}

// An 8000-digit target on hover: wrapped at a readable width, no taller
// than the display, and the copy menu gives the whole text.
TEST_F(HelpTest, LongTextsWrapInTheirTooltipsAndCopyWhole) {
  const std::string pi = computePi(8000);
  replaceTargetText(appState, pi);
  ui().click(ui().mainId(label(Word::kExactButton)));
  ui().click(ui().windowWidgetId(exactWindowName(), "Calcola"));
  ui().waitForAction();
  // The "Target: " line of the summary: the first line below the inputs
  // whose hover opens a tooltip.
  const ImRect area = ui().windowArea(exactWindowName());
  ImVec2 point;
  std::string shown;
  for (float y = area.Min.y + 40; y < area.Max.y; y += 4) {
    point = ImVec2(area.Min.x + 40, y);
    ImGui::GetIO().MousePos = point;
    ui().frame();
    shown = ui().frameText();
    // The digits are also in the target box: the cut note is the tooltip's own.
    if (tooltip() != nullptr && shown.find("il testo intero") != std::string::npos) break;
  }
  ImGuiWindow* tip = tooltip();
  ASSERT_NE(tip, nullptr);
  const float wrap = tooltipWrapWidth(HeadlessUi::kWidth);
  EXPECT_GT(tip->Size.x, 0.8f * wrap);
  EXPECT_LT(tip->Size.x, wrap + 40.0f);
  EXPECT_LE(tip->Size.y, HeadlessUi::kHeight);
  // The tooltip's first line starts the number, and its last line points to
  // the menu that has it all.
  EXPECT_NE(shown.find("\n3.1415926535897932384626"), std::string::npos) << shown;

  EXPECT_NE(ui().rightClickAt(point), 0u);
  ui().clickMenuItem("Copia valore");
  EXPECT_EQ(std::string(ImGui::GetClipboardText()), pi);
}

TEST_F(HelpTest, TheExactWindowFirstOpensInsideTheMainWindow) {
  // Whatever room the controls leave above it.
  for (const float resultsTop : {0.0f, 265.0f, 600.0f}) {
    for (const ImVec2 display : {ImVec2(900, 700), ImVec2(1380, 860), ImVec2(640, 480)}) {
      const WindowPlace place = exactWindowFirstPlace(display, resultsTop);
      EXPECT_GE(place.pos.x, 0.0f);
      EXPECT_GE(place.pos.y, 0.0f);
      EXPECT_LE(place.pos.x + place.size.x, display.x);
      EXPECT_LE(place.pos.y + place.size.y, display.y);
    }
  }
  // The width it always had where it fits.
  const WindowPlace usual = exactWindowFirstPlace(ImVec2(1380, 860), 265.0f);
  EXPECT_EQ(usual.pos.x, 180.0f);
  EXPECT_EQ(usual.size.x, 1000.0f);

  ImGui::GetIO().DisplaySize = ImVec2(900, 700);
  exactPanel.open = true;
  ui().frame();
  const ImRect window = ui().windowArea(exactWindowName());
  ASSERT_GT(window.GetWidth(), 0.0f);
  EXPECT_TRUE(ImRect(0, 0, 900, 700).Contains(window));
}

}  // namespace
