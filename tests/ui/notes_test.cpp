// The window's amber and green lines: what Stage 2 reads from a Num or Den
// that is not a number, results of an earlier target, the perpetual range's
// exact hit; and notes that end at the next edit or action of their field
// without ever moving a control.
#include <gtest/gtest.h>

#include <string>

#include "app/language/language.h"
#include "app/app.h"
#include "app/exact_panel.h"
#include "hang_guard.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/pipeline_actions.h"

namespace {

class NotesTest : public PanelTestFixture {
 protected:
  size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(NotesTest, NumAndDenThatAreNotNumbersSayWhatStageTwoReads) {
  struct Case {
    const char* num;
    const char* den;
    const char* line;  // empty: no line
  };
  const Case cases[] = {
      {"355", "113", ""},
      {"22.5", "-7", ""},
      {"abc", "113", "Num non è un numero: lo Stadio 2 legge 0"},
      {"355", "x", "Den non è un numero: lo Stadio 2 legge 1"},
      {"3a5", "", "Num e Den non sono numeri: lo Stadio 2 legge 35 / 1"},
      // Every character after the first point counts as a place.
      {"1.2.3", "7", "Num non è un numero: lo Stadio 2 legge 0.123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.num) + " / " + c.den);
    writeTextBuffer(appState.numText, c.num);
    writeTextBuffer(appState.denText, c.den);
    const std::string shown = ui().frameText();
    if (*c.line == '\0') {
      EXPECT_EQ(shown.find("non è un numero"), std::string::npos) << shown;
      EXPECT_EQ(shown.find("non sono numeri"), std::string::npos) << shown;
    } else {
      EXPECT_NE(shown.find(c.line), std::string::npos) << shown;
    }
  }
  // What the line promises is what Stage 2 gets: "3a5" / "" runs as 35 / 1.
  writeTextBuffer(appState.numText, "3a5");
  writeTextBuffer(appState.denText, "");
  ui().click(ui().mainId("Solo Mano"));
  ui().waitForAction();
  std::string numerator, denominator, ratio, target;
  std::vector<RadarStep> log;
  runRadar(appState.targetText, "35", "1", 158, 10, numerator, denominator, ratio, target, log);
  EXPECT_EQ(appState.lock.ratio, ratio);
}

TEST_F(NotesTest, ResultsOfAnEarlierTargetSaySo) {
  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().waitForAction();
  ui().click(ui().mainId(label(Word::kExactButton)));
  ui().click(ui().windowWidgetId(exactWindowName(), "Calcola"));
  ui().waitForAction();
  EXPECT_EQ(count(ui().frameText(), text(Word::kEarlierTargetNote)), 0u);

  ui().click(ui().mainId("Genera Eulero (e)"));
  // Once in the lock area, once in the exact window; the results stay.
  EXPECT_EQ(count(ui().frameText(), text(Word::kEarlierTargetNote)), 2u);
  EXPECT_EQ(appState.lock.target.substr(0, 6), "3.1415");
  EXPECT_FALSE(exactPanel.cells.empty());

  // The same text again: current again.
  replaceTargetText(appState, kInitialTargetText);
  EXPECT_EQ(count(ui().frameText(), text(Word::kEarlierTargetNote)), 0u);
}

TEST_F(NotesTest, ThePerpetualRangeSaysWhenItsExactHitEndsTheSearch) {
  replaceTargetText(appState, "0.125");
  ui().click(ui().mainId("AVVIA RANGE PERPETUO"));
  ASSERT_TRUE(waitUntil([] { return appState.perpetual.exactHit.load(); }));
  const std::string shown = ui().frameText();
  EXPECT_NE(shown.find("Den: 9"), std::string::npos) << shown;  // the first one not tried
  EXPECT_NE(shown.find("Colpo esatto a Den 8: nessuna frazione può fare meglio"), std::string::npos)
      << shown;
  ui().click(ui().mainId("STOP PERPETUO"));
  EXPECT_EQ(ui().frameText().find("Colpo esatto"), std::string::npos);
}

// A refused paste's note ends when its box is clicked into again or when an
// action reads the field; no note, on any line, moves a control.
TEST_F(NotesTest, NotesEndAtTheNextEditOrActionAndMoveNothing) {
  ui().click(ui().mainId("Solo Mano"));
  ui().waitForAction();
  ui().frame();
  const ImRect box = ui().childArea("##target");
  const ImRect table = ui().childArea("PannelloBraccia");
  ASSERT_GT(box.GetHeight(), 0.0f);
  ASSERT_GT(table.GetHeight(), 0.0f);

  const auto pasteIntoDen = [&] {
    ImGui::SetClipboardText(std::string(600, '9').c_str());
    ui().click(ui().mainId("Den"));
    ui().pressKey(ImGuiKey_A, true);
    ui().pressKey(ImGuiKey_V, true);
    ui().pressKey(ImGuiKey_Escape);
    ASSERT_NE(ui().frameText().find("Den: Non incollato"), std::string::npos);
  };
  pasteIntoDen();
  // Every note at once: the paste's, Num's amber line, the target's warning.
  writeTextBuffer(appState.numText, "abc");
  replaceTargetText(appState, "3.14x");
  const std::string shown = ui().frameText();
  EXPECT_NE(shown.find("Target non decimale"), std::string::npos);
  EXPECT_NE(shown.find("Num non è un numero"), std::string::npos);
  EXPECT_EQ(ui().childArea("##target").Min.y, box.Min.y);
  EXPECT_EQ(ui().childArea("PannelloBraccia").Min.y, table.Min.y);

  ui().click(ui().mainId("Solo Mano"));  // an action of the field
  ui().waitForAction();
  EXPECT_EQ(ui().frameText().find("Non incollato"), std::string::npos);

  pasteIntoDen();
  ui().click(ui().mainId("Den"));  // the next edit starts
  EXPECT_EQ(ui().frameText().find("Non incollato"), std::string::npos);
}

}  // namespace
