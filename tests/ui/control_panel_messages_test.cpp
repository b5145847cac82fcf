// The control panel's one message line: what shows there, for how long, in
// which language; and that nothing moves when a message comes or goes, when
// the perpetual range starts and stops, or when a tooltip shows.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "app/app.h"
#include "app/control_help.h"
#include "app/exact_panel.h"
#include "app/expression_generator.h"
#include "app/gears_panel.h"
#include "app/language/language.h"
#include "hang_guard.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_jobs.h"

namespace {

const ImRect kControls(0, 0, HeadlessUi::kWidth, 280);

class ControlPanelMessagesTest : public PanelTestFixture {
 protected:
  bool hovers(const ImVec2& point, ImGuiID id) {
    ImGui::GetIO().MousePos = point;
    ui().frame();
    return GImGui->HoveredId == id;
  }

  // The widget's left and top edges, to the pixel: from a point inside it,
  // the first point leftwards (upwards) that no longer hovers it.
  ImVec2 corner(ImGuiID id) {
    const std::optional<ImVec2> inside = ui().find(id, kControls);
    EXPECT_TRUE(inside.has_value()) << id;
    if (!inside) return ImVec2(-1, -1);
    const auto edge = [&](float from, bool horizontal) {
      float in = from, out = from - 400;
      while (in - out > 0.5f) {
        const float mid = (in + out) / 2;
        const ImVec2 point = horizontal ? ImVec2(mid, inside->y) : ImVec2(inside->x, mid);
        (hovers(point, id) ? in : out) = mid;
      }
      return in;
    };
    return ImVec2(edge(inside->x, true), edge(inside->y, false));
  }

  // Where the controls under and beside the message line are.
  struct Layout {
    ImVec2 num, den, handOnly, exact, gears;
    float resultsTop;
    friend std::ostream& operator<<(std::ostream& out, const Layout& l) {
      for (const ImVec2& p : {l.num, l.den, l.handOnly, l.exact, l.gears}) {
        out << '(' << p.x << ',' << p.y << ") ";
      }
      return out << l.resultsTop;
    }
    bool operator==(const Layout& o) const {
      const auto same = [](ImVec2 a, ImVec2 b) { return a.x == b.x && a.y == b.y; };
      return same(num, o.num) && same(den, o.den) && same(handOnly, o.handOnly) &&
             same(exact, o.exact) && same(gears, o.gears) && resultsTop == o.resultsTop;
    }
  };
  Layout layout() {
    Layout l;
    l.num = corner(ui().mainId(label(Word::kNum)));
    l.den = corner(ui().mainId(label(Word::kDen)));
    l.handOnly = corner(ui().mainId(label(Word::kHandOnly)));
    l.exact = corner(ui().mainId(label(Word::kExactButton)));
    l.gears = corner(ui().mainId(label(Word::kGearsButton)));
    ui().frame();
    l.resultsTop = ui().childArea("PannelloBraccia").Min.y;
    return l;
  }

  // A job of `name` on the worker, which runs until cancelled.
  void startHeldJob(const char* name) {
    ActionJob held;
    held.name = name;
    held.run = [](ActionControl& control) {
      control.report(3, 40, 7);
      while (!control.cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    held.finish = [] {};
    ASSERT_TRUE(appState.actions.start(std::move(held)));
  }

  void cancelHeldJob() {
    appState.actions.cancel();
    ui().waitForAction();
  }

  bool shows(const std::string& part) { return ui().frameText().find(part) != std::string::npos; }
};

// Every kind of message on the line, one after the other and all at once:
// the controls stay where they were without any.
TEST_F(ControlPanelMessagesTest, NoControlMovesWhenAMessageComesOrGoes) {
  ui().click(ui().mainId("Solo Mano"));  // results below the line
  ui().waitForAction();
  const Layout quiet = layout();
  ASSERT_GT(quiet.resultsTop, 0.0f);

  startHeldJob(kHandJobName);  // the progress line and "Annulla"
  EXPECT_TRUE(waitUntil([&] { return shows("Mano: ciclo 3 di 40, righe 7"); }));
  EXPECT_EQ(layout(), quiet);
  cancelHeldJob();
  EXPECT_TRUE(shows(text(Word::kCancelled)));
  EXPECT_EQ(layout(), quiet);

  writeTextBuffer(appState.numText, "abc");
  replaceTargetText(appState, "3.14x");
  ImGui::SetClipboardText(std::string(600, '9').c_str());
  ui().click(ui().mainId("Den"));
  ui().pressKey(ImGuiKey_A, true);
  ui().pressKey(ImGuiKey_V, true);
  ui().pressKey(ImGuiKey_Escape);
  const std::string shown = ui().frameText();
  EXPECT_NE(shown.find("Target non decimale"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Num non è un numero"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Den: Non incollato: 600 caratteri"), std::string::npos) << shown;
  EXPECT_EQ(layout(), quiet);
}

// A cancel of the panel's own job says so until the panel's next action; a
// job of another area cancelled says nothing here.
TEST_F(ControlPanelMessagesTest, ACancelSaysSoUntilThePanelsNextAction) {
  for (const char* name : {kPipelineJobName, kHandJobName, kExpressionJobName}) {
    SCOPED_TRACE(name);
    startHeldJob(name);
    cancelHeldJob();
    EXPECT_TRUE(shows(text(Word::kCancelled)));
    ui().click(ui().mainId("Genera Radice(2)"));
    EXPECT_FALSE(shows(text(Word::kCancelled)));
  }
  startHeldJob(kPipelineJobName);
  cancelHeldJob();
  ui().click(ui().mainId("Solo Mano"));  // a job that ends well
  ui().waitForAction();
  EXPECT_FALSE(shows(text(Word::kCancelled)));

  startHeldJob(kGearsJobName);
  cancelHeldJob();
  EXPECT_FALSE(shows(text(Word::kCancelled)));
}

// The expression's error shows on the line, and the panel's other actions
// end it; so does a new evaluation that succeeds.
TEST_F(ControlPanelMessagesTest, TheExpressionErrorEndsAtThePanelsNextAction) {
  const auto failExpression = [&] {
    ui().replaceText(ui().mainId("##espressione"), "sqr(2)");
    ui().click(ui().mainId("Genera Espressione"));
    ui().waitForAction();
    const std::string error = expressionErrorLine();
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(shows(error));
    return error;
  };
  std::string error = failExpression();
  ui().click(ui().mainId("Genera Pi Greco"));
  EXPECT_EQ(expressionErrorLine(), "");
  EXPECT_FALSE(shows(error));

  error = failExpression();
  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().waitForAction();
  EXPECT_FALSE(shows(error));

  error = failExpression();
  ui().click(ui().mainId("AVVIA RANGE PERPETUO"));
  EXPECT_FALSE(shows(error));
  ui().click(ui().mainId("STOP PERPETUO"));

  error = failExpression();
  ui().replaceText(ui().mainId("##espressione"), "sqrt(2)");
  ui().click(ui().mainId("Genera Espressione"));
  ui().waitForAction();
  EXPECT_FALSE(shows(error));
  EXPECT_EQ(std::string(appState.targetText).substr(0, 6), "1.4142");
}

// A zero error in double precision means that no fraction does better only
// when the double is the target itself; 0.1 is no double, and its hit at
// Den 10 is the double running out of digits.
TEST_F(ControlPanelMessagesTest, ThePerpetualRangesEndSaysWhatHappened) {
  const struct {
    const char* target;
    const char* end;
  } cases[] = {
      {"0.5", "Colpo esatto a Den 2: nessuna frazione può fare meglio"},
      {"0.25", "Colpo esatto a Den 4: nessuna frazione può fare meglio"},
      {"0.1",
       "Errore zero in doppia precisione a Den 10: lo Stadio 1 non può andare oltre; per più "
       "cifre usa Mano o Frazioni Esatte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    replaceTargetText(appState, c.target);
    ui().click(ui().mainId("AVVIA RANGE PERPETUO"));
    ASSERT_TRUE(waitUntil([] { return appState.perpetual.exactHit.load(); }));
    std::string shown = ui().frameText();
    EXPECT_NE(shown.find(c.end), std::string::npos) << shown;
    if (std::string(c.target) == "0.1") {
      EXPECT_EQ(shown.find("nessuna frazione"), std::string::npos) << shown;
    }
    ui().click(ui().mainId("STOP PERPETUO"));
    shown = ui().frameText();
    EXPECT_EQ(shown.find("Den 10"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("Colpo esatto"), std::string::npos) << shown;
  }
}

// The counter beside STOP has its room kept: Num, Den and the buttons after
// them stay put as the range starts, counts into the millions and stops.
TEST_F(ControlPanelMessagesTest, ThePerpetualCounterMovesNoControl) {
  replaceTargetText(appState, "3.14159265358979323846");
  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));  // the results too
  ui().waitForAction();
  const Layout stopped = layout();
  ui().click(ui().mainId("AVVIA RANGE PERPETUO"));
  ASSERT_TRUE(appState.perpetual.running.load());
  ASSERT_TRUE(waitUntil([] { return appState.perpetual.currentDen.load() > 1000000; }));
  EXPECT_EQ(layout(), stopped);
  ui().click(ui().mainId("STOP PERPETUO"));
  ASSERT_FALSE(appState.perpetual.running.load());
  EXPECT_EQ(layout(), stopped);
}

// Holding Ctrl+V pastes once and then repeats: a repeat finds less room than
// the first paste had, and must not call the paste that went in refused. A
// paste refused at the first press stays the one the note reports.
TEST_F(ControlPanelMessagesTest, AHeldPasteIsNeverReportedRefused) {
  const auto holdPaste = [&](const std::string& clipboard) {
    ImGui::SetClipboardText(clipboard.c_str());
    ui().click(ui().mainId("##target"));
    ui().pressKey(ImGuiKey_A, true);
    ImGuiIO& io = ImGui::GetIO();
    io.KeyCtrl = true;
    io.KeysDown[ImGuiKey_V] = true;
    // Half a second of frames: the delay before the first repeat and
    // several repeats after it.
    const int frames = static_cast<int>((io.KeyRepeatDelay + 5 * io.KeyRepeatRate) / io.DeltaTime);
    for (int i = 0; i < frames; ++i) ui().frame();
    io.KeysDown[ImGuiKey_V] = false;
    io.KeyCtrl = false;
    ui().frame();
    return ui().frameText();
  };
  const std::string fits(8182, '7');
  std::string shown = holdPaste(fits);
  EXPECT_EQ(std::string(appState.targetText), fits);
  EXPECT_EQ(shown.find("Non incollato"), std::string::npos) << shown.substr(0, 300);

  const std::string before = appState.targetText;
  shown = holdPaste(std::string(9000, '8'));
  EXPECT_EQ(std::string(appState.targetText), before);
  EXPECT_NE(shown.find("Target: Non incollato: 9000 caratteri, limite 8191"), std::string::npos);
}

// The target's count of decimals, on a line of its own under the box.
TEST_F(ControlPanelMessagesTest, TheTargetsDecimalsShowUnderTheBox) {
  ui().frame();
  const float resultsTop = ui().childArea("PannelloBraccia").Min.y;
  const struct {
    const char* target;
    const char* line;
  } cases[] = {{"3.25", "2 cifre decimali"}, {"0,5", "1 cifra decimale"}, {"7", "0 cifre decimali"}};
  for (const auto& c : cases) {
    replaceTargetText(appState, c.target);
    EXPECT_TRUE(shows(c.line)) << c.target;
    EXPECT_EQ(ui().childArea("PannelloBraccia").Min.y, resultsTop);
  }
  appState.constantDigits = 1000;
  ui().click(ui().mainId("Genera Pi Greco"));
  EXPECT_TRUE(shows("1000 cifre decimali"));
  setLanguage(Language::kEnglish);
  EXPECT_TRUE(shows("1000 decimals"));
}

// A tooltip of the action row goes above its button, clear of the line
// under the row where the click brings the progress line and "Annulla";
// every tooltip stays on the screen.
TEST_F(ControlPanelMessagesTest, TooltipsLeaveTheProgressLineFree) {
  for (const char* control : {"1+2. ESEGUI PIPELINE COMPLETA", "Solo Mano", "##target"}) {
    SCOPED_TRACE(control);
    const ImVec2 top = corner(ui().mainId(control));
    ASSERT_TRUE(ui().find(ui().mainId(control), kControls).has_value());  // back over it
    ui().frame();  // the tooltip shows after a frame of hover
    const ImGuiWindow* tip = ImGui::FindWindowByName("##Tooltip_00");
    ASSERT_TRUE(tip != nullptr && tip->Active);
    EXPECT_GE(tip->Pos.x, 0.0f);
    EXPECT_GE(tip->Pos.y, 0.0f);
    EXPECT_LE(tip->Pos.x + tip->Size.x, HeadlessUi::kWidth);
    EXPECT_LE(tip->Pos.y + tip->Size.y, HeadlessUi::kHeight);
    if (std::string(control) != "##target") {
      EXPECT_LE(tip->Pos.y + tip->Size.y, top.y);
    }
  }
}

// The panel in English: its words, its tooltips, its notes and the progress
// line; none of its Italian words.
TEST_F(ControlPanelMessagesTest, ThePanelSpeaksEnglish) {
  setLanguage(Language::kEnglish);
  writeTextBuffer(appState.numText, "abc");
  startHeldJob(kPipelineJobName);
  std::string shown;
  ASSERT_TRUE(waitUntil([&] {
    shown = ui().frameText();
    return shown.find("Pipeline: cycle 3 of 40, rows 7") != std::string::npos;
  }));
  // frameText shows a run of blanks as one.
  EXPECT_NE(shown.find("STAGE 1: BRACCIA (INTEGER MATRIX MAPPING) ---> STAGE 2: MANO"),
            std::string::npos);
  EXPECT_EQ(shown.find("STADIO"), std::string::npos);
  for (const Word word :
       {Word::kTargetLabel, Word::kConstantDigits, Word::kGeneratePi,
        Word::kGenerateE, Word::kGeneratePhi, Word::kGenerateSqrt2, Word::kRangeThreshold,
        Word::kHandCycles, Word::kScissorDivisor, Word::kRunPipeline, Word::kPerpetualStart,
        Word::kHandOnly}) {
    EXPECT_NE(shown.find(textIn(Language::kEnglish, word)), std::string::npos)
        << textIn(Language::kEnglish, word);
    EXPECT_EQ(shown.find(textIn(Language::kItalian, word)), std::string::npos)
        << textIn(Language::kItalian, word);
  }
  EXPECT_NE(shown.find("Num is not a number: Stage 2 reads 0"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("cifre decimali"), std::string::npos);
  cancelHeldJob();
  EXPECT_TRUE(shows("Cancelled: the earlier results remain."));

  ASSERT_TRUE(ui().find(ui().mainId(label(Word::kHandOnly)), kControls).has_value());
  ui().frame();
  shown = ui().frameText();
  for (char& ch : shown) ch = ch == '\n' ? ' ' : ch;
  EXPECT_NE(shown.find("Stage 2 only, from Num / Den"), std::string::npos) << shown;
}

}  // namespace
