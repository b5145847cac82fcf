// Long actions in the window: Stage 2 and the exact stage run on the action
// worker while the window keeps drawing a progress line; the fields and
// buttons they read are disabled meanwhile; "Annulla" and closing the exact
// window stop them and leave the earlier results as they were.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "app/language/language.h"
#include "app/app.h"
#include "app/exact_panel.h"
#include "app/expression_generator.h"
#include "constants/constants.h"
#include "hang_guard.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_jobs.h"

namespace {

class ActionPanelTest : public PanelTestFixture {
 protected:
  // Frames until the running job has reported a step; false when the job
  // ended first, or on a hang.
  bool runsAndReports() {
    const auto reported = [] { return appState.actions.progress().step != 0; };
    waitUntil([&] { return reported() || !appState.actions.busy(); }, [this] { ui().frame(); });
    return reported();
  }
};

// While Stage 2 runs, a frame costs several times what it costs idle (the
// worker shares the processor, more so under a sanitizer), and the first
// click on a widget probes the display for it, one frame per point. So every
// widget the test clicks meanwhile is found first, while frames are cheap;
// "Annulla", which shows only while an action runs and moves with the length
// of its line, is found beside a job that waits for the cancel, and sought
// again only along its own line. The Stage 2 run itself lasts minutes
// uncancelled, and the test waits only for its cancel.
TEST_F(ActionPanelTest, StageTwoRunsAsideDisablesItsInputsAndCancelsCleanly) {
  const ImRect controls(0, 0, HeadlessUi::kWidth, 280);
  for (const char* label : {"Genera Eulero (e)", "Num", "AVVIA RANGE PERPETUO", "Solo Mano"}) {
    ASSERT_TRUE(ui().find(ui().mainId(label), controls).has_value()) << label;
  }
  ActionJob held;
  held.name = kHandJobName;
  held.run = [](ActionControl& control) {
    control.report(1, 9220, 9);
    while (!control.cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  held.finish = [] {};
  ASSERT_TRUE(appState.actions.start(std::move(held)));
  ASSERT_TRUE(runsAndReports());
  const ImGuiID cancel = ui().mainId("Annulla");
  const std::optional<ImVec2> cancelAt = ui().find(cancel, controls);
  ASSERT_TRUE(cancelAt.has_value());
  const ImRect cancelLine(0, cancelAt->y - 6, HeadlessUi::kWidth, cancelAt->y + 6);
  appState.actions.cancel();
  ui().waitForAction();

  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().waitForAction();
  const LockResult before = appState.lock;
  const size_t logRows = appState.radarLog.size();
  ASSERT_EQ(appState.rangeRows.size(), 161u);

  // 8000 digits from "abc" / 99532: minutes of Stage 2.
  const std::string pi = computePi(8000);
  replaceTargetText(appState, pi);
  writeTextBuffer(appState.numText, "abc");
  writeTextBuffer(appState.denText, "99532");
  ui().click(ui().mainId("Solo Mano"));
  ASSERT_TRUE(appState.actions.busy());
  ASSERT_TRUE(runsAndReports());
  const std::string shown = ui().frameText();
  EXPECT_NE(shown.find("Mano: ciclo "), std::string::npos) << shown;
  EXPECT_NE(shown.find(" di 9220, righe "), std::string::npos) << shown;
  EXPECT_NE(shown.find("Annulla"), std::string::npos);

  // Every field and button an action reads is disabled.
  ui().click(ui().mainId("Genera Eulero (e)"));
  EXPECT_EQ(std::string(appState.targetText), pi);
  ui().click(ui().mainId("Num"));
  ui().type("7");
  EXPECT_STREQ(appState.numText, "abc");
  ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
  ui().click(ui().mainId("AVVIA RANGE PERPETUO"));
  EXPECT_FALSE(appState.perpetual.running);
  ui().clickRangeRow("355##r10");
  EXPECT_EQ(appState.selectedRow, 160);
  EXPECT_EQ(appState.actions.name(), kHandJobName);

  ui().clickIn(cancel, cancelLine);
  ui().waitForAction();
  EXPECT_EQ(appState.lock.numerator, before.numerator);
  EXPECT_EQ(appState.lock.ratio, before.ratio);
  EXPECT_EQ(appState.radarLog.size(), logRows);
  EXPECT_EQ(appState.rangeRows.size(), 161u);
  // The progress line and its button gave way to the cancel's note.
  const std::string after = ui().frameText();
  EXPECT_EQ(after.find("Mano: ciclo"), std::string::npos) << after;
  EXPECT_EQ(after.find("Annulla"), after.find("Annullato")) << after;
  EXPECT_NE(after.find("Annullato: i risultati di prima restano."), std::string::npos) << after;

  // Enabled again.
  ui().click(ui().mainId("Genera Eulero (e)"));
  EXPECT_EQ(std::string(appState.targetText).substr(0, 6), "2.7182");
}

// The exact window shows the running action's line too, with its own
// "Annulla"; its "Calcola" at 10^1000000 on 8000 digits counts its rows as
// they come, "Annulla" keeps the earlier table, and closing the window stops
// the work and lets the rows go.
TEST_F(ActionPanelTest, TheExactWindowShowsAndStopsTheRunningAction) {
  ui().click(ui().mainId(label(Word::kExactButton)));
  ui().click(ui().windowWidgetId(exactWindowName(), "Calcola"));
  ui().waitForAction();
  ASSERT_TRUE(exactPanel.result.has_value());
  const size_t rows = exactPanel.cells.size();

  // Any running action shows its line and "Annulla" in the exact window too.
  // A job that runs until it is cancelled keeps the button there while the
  // test looks for it, however slow the machine.
  const std::string pi = computePi(8000);
  replaceTargetText(appState, pi);
  ActionJob held;
  held.name = "Mano";
  held.run = [](ActionControl& control) {
    control.report(1, 2, 0);
    while (!control.cancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  };
  held.finish = [] {};
  ASSERT_TRUE(appState.actions.start(std::move(held)));
  ASSERT_TRUE(runsAndReports());
  const ImGuiID cancel = ui().windowWidgetId(exactWindowName(), "Annulla");
  ASSERT_TRUE(ui().find(cancel, ui().windowArea(exactWindowName())).has_value());
  ui().click(cancel);
  ui().waitForAction();
  EXPECT_FALSE(appState.actions.busy());

  // The exact stage lasts a second or more here. "Annulla" moves with the
  // length of the progress text, and looking for it again could outlast the
  // run, so this cancel goes straight to the worker, as the button does.
  // Sought in the exact window only: a search of the whole display costs a
  // frame for each point, and frames are slow beside the long target.
  const ImGuiID maxDen = ui().windowWidgetId(exactWindowName(), kExactDenToId);
  ASSERT_TRUE(ui().find(maxDen, ui().windowArea(exactWindowName())).has_value());
  ui().replaceText(maxDen, "10^1000000");
  ui().click(ui().windowWidgetId(exactWindowName(), "Calcola"));
  ASSERT_TRUE(appState.actions.busy());
  EXPECT_EQ(appState.actions.name(), kExactJobName);
  appState.actions.cancel();
  ui().waitForAction();
  ASSERT_TRUE(exactPanel.result.has_value());
  EXPECT_EQ(exactPanel.cells.size(), rows);

  const ImGuiID close = ui().windowWidgetId(exactWindowName(), "#CLOSE");
  ASSERT_TRUE(ui().find(close, ui().windowArea(exactWindowName())).has_value());
  ui().click(ui().windowWidgetId(exactWindowName(), "Calcola"));
  ASSERT_TRUE(appState.actions.busy());
  ui().click(close);
  EXPECT_FALSE(exactPanel.open);
  ui().waitForAction();
  EXPECT_FALSE(exactPanel.result.has_value());
  EXPECT_EQ(exactPanel.cells.capacity(), 0u);
}

// "Genera Espressione" runs on the worker with the line and "Annulla"; an
// expression whose decimals are never decided (it holds 1/2 in every ball),
// which uncancelled climbs to the precision cap for a minute or more, stops
// at the next evaluation and leaves the target and the field's error as
// they were.
TEST_F(ActionPanelTest, TheExpressionGeneratorStopsOnAnnulla) {
  const std::string before = appState.targetText;
  ui().replaceText(ui().mainId("##espressione"), "gamma(1/3)-gamma(1/3)+1/2");
  ui().click(ui().mainId("Genera Espressione"));
  ASSERT_TRUE(appState.actions.busy());
  EXPECT_EQ(appState.actions.name(), kExpressionJobName);
  ui().frame();
  EXPECT_NE(ui().frameText().find("Annulla"), std::string::npos);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the precision loop
  ui().click(ui().mainId("Annulla"));
  ui().waitForAction();
  EXPECT_FALSE(appState.actions.busy());
  EXPECT_EQ(std::string(appState.targetText), before);
  EXPECT_EQ(expressionErrorLine(), "");
}

}  // namespace
