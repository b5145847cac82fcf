// The gear-train window, driven through the real panels: opened from the
// action row, searched on the action worker on "Calcola" (one action at a
// time, the common progress line), above the main window, its rows into Num
// and Den and copied, cancelled on "Annulla", and bad inputs named.
#include "app/gears_panel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/exact_panel.h"
#include "app/language/language.h"
#include "gears/gear_output.h"
#include "gears/gear_search.h"
#include "hang_guard.h"
#include "headless_ui.h"
#include "panel_test_fixture.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_jobs.h"

namespace {

class GearsPanelTest : public PanelTestFixture {
 protected:
  void open() { ui().click(ui().mainId(label(Word::kGearsButton))); }
  ImGuiID widget(const char* label) { return ui().windowWidgetId(gearsWindowName(), label); }
  void calcola() { ui().click(widget("Calcola")); }
  bool windowShown() { return ui().windowArea(gearsWindowName()).GetWidth() > 0.0f; }

  // Frames until the search has ended and its result is in the panel.
  void waitForSearch() {
    ASSERT_TRUE(waitUntil([] { return !appState.actions.busy(); }, [this] { ui().frame(); }));
    ui().frame();
  }

  ImGuiID rowId(int index) {
    const std::string label =
        gearsPanel.cells[static_cast<size_t>(index)].num + "##g" + std::to_string(index);
    return ui().windowTableRowId(gearsWindowName(), "TabellaIngranaggi", label.c_str());
  }
};

TEST_F(GearsPanelTest, OpensAfterFrazioniEsatteAndSearchesOnCalcola) {
  const ImRect whole(0, 0, HeadlessUi::kWidth, HeadlessUi::kHeight);
  const auto exact = ui().find(ui().mainId(label(Word::kExactButton)), whole);
  const auto button = ui().find(ui().mainId(label(Word::kGearsButton)), whole);
  ASSERT_TRUE(exact && button);
  EXPECT_NEAR(button->y, exact->y, 3.0f);
  EXPECT_GT(button->x, exact->x);
  EXPECT_FALSE(windowShown());

  open();
  ASSERT_TRUE(windowShown());
  EXPECT_FALSE(gearsPanel.result.has_value());
  gearsPanel.stages = 2;
  calcola();
  waitForSearch();
  ASSERT_TRUE(gearsPanel.result.has_value());

  // The same search as the command line's, on the same target.
  GearTarget target;
  std::string error;
  ASSERT_TRUE(gearTargetFromText(kInitialTargetText, target, error));
  const GearSearchResult expected = searchGearTrains(target, {2, GearBox{}, std::nullopt, 20});
  EXPECT_EQ(formatGearResult(*gearsPanel.result, ExactFormat::kCsv),
            formatGearResult(expected, ExactFormat::kCsv));
  const std::string shown = ui().frameText();
  for (const char* text : {"Migliore per numero di stadi:", "Num", "Den", "Denti", "Scarto", "ppm",
                           "Lato", "Totale denti"}) {
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
  }
  EXPECT_NE(shown.find("1 stadio: 22/7 = 44/14"), std::string::npos) << shown;
}

TEST_F(GearsPanelTest, TheWindowStaysAboveTheMainWindow) {
  open();
  ui().click(ui().mainId("Genera Pi Greco"));
  const ImGuiContext& g = *GImGui;
  ImGuiWindow* gears = ImGui::FindWindowByName(gearsWindowName());
  ImGuiWindow* main = ImGui::FindWindowByName(mainWindowName());
  const auto order = [&](ImGuiWindow* w) {
    return std::find(g.Windows.begin(), g.Windows.end(), w) - g.Windows.begin();
  };
  EXPECT_GT(order(gears), order(main));
}

TEST_F(GearsPanelTest, RowsGoToNumAndDenAndCopy) {
  writeTextBuffer(appState.targetText, "25.4");
  open();
  gearsPanel.mode = 1;
  gearsPanel.stages = 2;
  calcola();
  waitForSearch();
  ASSERT_TRUE(gearsPanel.result.has_value());
  ASSERT_GE(gearsPanel.cells.size(), 2u);
  EXPECT_EQ(gearsPanel.cells[0].teeth, "100/20 \u00b7 127/25");

  ui().click(rowId(0));
  EXPECT_STREQ(appState.numText, "127");
  EXPECT_STREQ(appState.denText, "5");
  EXPECT_EQ(gearsPanel.selectedRow, 0);

  // The row as the table shows it, and its csv as velmora-cli writes it.
  const ImRect table = ui().windowArea(gearsWindowName(), "TabellaIngranaggi");
  const auto first = ui().find(rowId(0), table);
  ASSERT_TRUE(first.has_value());
  EXPECT_NE(ui().rightClickAt(*first), 0u);
  ui().clickMenuItem("Copia riga");
  EXPECT_EQ(std::string(ImGui::GetClipboardText()),
            "127;5;100/20 \u00b7 127/25;0.000000e+00;0.000000e+00;esatta;272");
  const auto point = ui().find(rowId(1), table);
  ASSERT_TRUE(point.has_value());
  EXPECT_NE(ui().rightClickAt(*point), 0u);
  ui().frame();  // the menu takes its size: its second entry is below the first
  ui().clickMenuItem("Copia riga (CSV)");
  EXPECT_EQ(std::string(ImGui::GetClipboardText()), gearCsvLine(gearsPanel.result->results[1]));
}

// A search of four stages over 12..150 runs for seconds; "Annulla" ends it
// with no result, and the window keeps drawing meanwhile.
TEST_F(GearsPanelTest, AnnullaCancelsARunningSearch) {
  open();
  gearsPanel.stages = 4;
  gearsPanel.high = 150;
  calcola();
  ASSERT_TRUE(appState.actions.busy());
  EXPECT_EQ(appState.actions.name(), kGearsJobName);
  const std::string shown = ui().frameText();
  EXPECT_NE(shown.find("Ingranaggi: in corso..."), std::string::npos) << shown;
  // One action at a time: Stage 2 and the exact stage wait.
  EXPECT_FALSE(startHandOnlyJob(appState));
  EXPECT_FALSE(startExactJob(exactPanel, appState));
  ui().click(widget("Annulla"));
  waitForSearch();
  EXPECT_FALSE(gearsPanel.result.has_value());
  EXPECT_EQ(gearsPanel.message.kind, GearsMessageKind::kCancelled);
}

// While another action runs, "Calcola" starts nothing.
TEST_F(GearsPanelTest, WaitsForTheRunningAction) {
  open();
  ASSERT_TRUE(startHandOnlyJob(appState));
  EXPECT_FALSE(startGearsSearch(gearsPanel, appState));
  appState.actions.cancel();
  waitForSearch();
  EXPECT_FALSE(gearsPanel.result.has_value());
}

TEST_F(GearsPanelTest, BadInputsSayWhy) {
  open();
  gearsPanel.mode = 1;
  ui().replaceText(widget("Set"), "20,25,x");
  calcola();
  EXPECT_FALSE(appState.actions.busy());
  EXPECT_NE(ui().frameText().find("Set non valido"), std::string::npos);

  ui().replaceText(widget("Set"), "20,25,30,40,50");
  calcola();
  EXPECT_NE(ui().frameText().find("3 stadi chiedono almeno 6 ingranaggi: il set ne ha 5"),
            std::string::npos);

  gearsPanel.mode = 0;
  replaceTargetText(appState, "-3.5");
  calcola();
  EXPECT_FALSE(appState.actions.busy());
  EXPECT_NE(ui().frameText().find("Il target non è un numero decimale maggiore di zero"),
            std::string::npos);
}

// A query the search cannot bound is refused before it starts, with the
// reason velmora-cli gives: here a limit of 1.1 over three stages of 5..400
// leaves more half trains than the search may walk.
TEST_F(GearsPanelTest, RefusedQueriesGiveTheSearchsReason) {
  open();
  gearsPanel.stages = 3;
  gearsPanel.low = 5;
  gearsPanel.high = 400;
  gearsPanel.limitStages = true;
  std::snprintf(gearsPanel.limitText, sizeof gearsPanel.limitText, "%s", "1.1");
  GearQuery query;
  query.stages = 3;
  query.box.low = 5;
  query.box.high = 400;
  std::string error;
  StageRatioLimit limit;
  ASSERT_TRUE(parseStageRatio("1.1", limit, error));
  query.stageRatio = limit;
  const std::string problem = gearQueryProblem(query);
  ASSERT_NE(problem, "");
  calcola();
  EXPECT_FALSE(appState.actions.busy());
  EXPECT_EQ(gearsMessageText(gearsPanel.message),
            "Ricerca troppo ampia per 3 stadi con questi ingranaggi: restringi "
            "l'intervallo o il rapporto per stadio, o togli ingranaggi (" +
                problem + ")");
}

}  // namespace
