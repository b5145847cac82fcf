// The plots in the real panels: drawn after a run, a hovered point shows its
// row as the table cuts it, a click selects it as a row click does, the
// wheel zooms and a double-click fits the view again, the toggles hide them,
// a click on the convergence scrolls the log, and the saved file is the SVG
// of what shows.
#include "app/language/language.h"
#include "app/plot_panels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/app.h"
#include "app/exact_panel.h"
#include "exact/denominator_bound.h"
#include "headless_ui.h"
#include "occurrences.h"
#include "panel_test_fixture.h"
#include "pipeline/pipeline_actions.h"

namespace {

class PlotPanelsTest : public PanelTestFixture {
 protected:
  void runPipeline() {
    ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
    ui().waitForAction();
    ui().frame();
  }

  // The point of the main error plot standing for Stage 1 row `row`, as the
  // last frame placed it; nothing when that frame did not draw it.
  std::optional<ImVec2> pointOf(const ErrorPlotPanel& panel, ErrorSeries series, uint32_t row) {
    for (const PlacedPoint& p : panel.points) {
      if (p.series == series && p.row == row) return ImVec2(p.px, p.py);
    }
    return std::nullopt;
  }

  int stage1Row(int64_t num, int64_t den) {
    for (size_t i = 0; i < appState.rangeRows.size(); ++i) {
      const RangeEntry& r = appState.rangeRows[i];
      if (r.numerator == num && r.denominator == den) return static_cast<int>(i);
    }
    return -1;
  }

  void hover(const ImVec2& point) {
    ImGui::GetIO().MousePos = point;
    ui().frame();
  }
  void press(bool down) {
    ImGui::GetIO().MouseDown[0] = down;
    ui().frame();
  }
  void clickAt(const ImVec2& point) {
    hover(point);
    press(true);
    press(false);
  }
  // The child region `name` of the main window, or of its child `parent`.
  static ImGuiWindow* childWindow(ImGuiWindow* parent, const char* name) {
    if (parent == nullptr) return nullptr;
    char full[256];
    ImFormatString(full, sizeof(full), "%s/%s_%08X", parent->Name, name, parent->GetID(name));
    return ImGui::FindWindowByName(full);
  }
  // The middle of widget `label` in the child region `child` of the main window.
  ImVec2 widgetIn(const char* child, const char* label) {
    ImGuiWindow* window = childWindow(ImGui::FindWindowByName(mainWindowName()), child);
    EXPECT_NE(window, nullptr) << child;
    if (window == nullptr) return ImVec2(-1, -1);
    const auto point = ui().find(window->GetID(label), window->Rect());
    EXPECT_TRUE(point.has_value()) << label;
    return point.value_or(ImVec2(-1, -1));
  }
  void wheelAt(const ImVec2& point, float wheel) {
    hover(point);
    ImGui::GetIO().MouseWheel = wheel;
    ui().frame();
    ImGui::GetIO().MouseWheel = 0.0f;
    ui().frame();
  }
};

std::string fileText(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The window keeps only the rows' cells and points: its file still has one
// circle per row, titled with the whole fraction even where the table cuts it.
TEST_F(PlotPanelsTest, ExactWindowFileTitlesEveryRowInFull) {
  const std::string target = "3.14159265358979323846264338327950288419716939937510";
  writeTextBuffer(appState.targetText, target.c_str());
  ui().click(ui().mainId(label(Word::kExactButton)));
  ui().replaceText(ui().windowWidgetId(exactWindowName(), kExactDenToId), "10^40");
  ui().click(ui().windowWidgetId(exactWindowName(), "Calcola"));
  ui().waitForAction();
  ui().frame();
  ExactOptions options;
  ASSERT_TRUE(parseDenominatorBound("10^40", options.maxDen));
  const auto expected = computeExactApproximations(target, options);
  ASSERT_TRUE(expected.has_value());
  ASSERT_EQ(exactPanel.cells.size(), expected->rows.size());
  ASSERT_TRUE(exactPanel.cells.back().cut);
  ASSERT_TRUE(saveExactPlot(kExactPlotFileName));
  const std::string svg = fileText(kExactPlotFileName);
  EXPECT_EQ(countOccurrences(svg, "<circle "), expected->rows.size());
  for (const ExactRow& row : expected->rows) {
    EXPECT_EQ(countOccurrences(svg, "<title>" + exactFraction(row) + "</title>"), 1u)
        << exactFraction(row);
  }
}

}  // namespace

TEST_F(PlotPanelsTest, HoverShowsTheRowAsTheTableCutsItAndAClickSelectsIt) {
  ui().frame();
  EXPECT_FALSE(ui().childDrawn("GraficoErrore"));  // nothing to plot before a run
  runPipeline();
  ASSERT_TRUE(ui().childDrawn("GraficoErrore"));
  const int row = stage1Row(355, 113);
  ASSERT_GE(row, 0);
  const auto point = pointOf(plotPanels.main, ErrorSeries::kStage1, static_cast<uint32_t>(row));
  ASSERT_TRUE(point.has_value());
  hover(*point);
  const std::string shown = ui().frameText();
  EXPECT_NE(shown.find("Num: 355"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Den: 113"), std::string::npos);
  EXPECT_NE(shown.find("Rapporto: 3.14159292"), std::string::npos);  // 8 decimals, as the table
  EXPECT_NE(shown.find("Scarto: 2.67e-07"), std::string::npos);

  // The click does what the row's click does: Num, Den, the selection and
  // Stage 2 from the row's fraction.
  clickAt(*point);
  EXPECT_STREQ(appState.numText, "355");
  EXPECT_STREQ(appState.denText, "113");
  EXPECT_EQ(appState.selectedRow, row);
  ASSERT_FALSE(appState.radarLog.empty());
  EXPECT_EQ(appState.radarLog.front().numerator.rfind("355.", 0), 0u);
}

TEST_F(PlotPanelsTest, WheelZoomsAboutThePointerDragPansAndDoubleClickFitsAgain) {
  runPipeline();
  const int32_t selected = appState.selectedRow;
  const PlotView fitted = plotPanels.main.plot.view;
  const ImVec2 centre = ui().childArea("GraficoErrore").GetCenter();
  wheelAt(centre, 2.0f);
  const PlotView zoomed = plotPanels.main.plot.view;
  EXPECT_LT(zoomed.x.high - zoomed.x.low, (fitted.x.high - fitted.x.low) * 0.8);
  EXPECT_TRUE(plotPanels.main.plot.userMoved);
  // The main window did not scroll under the plot.
  EXPECT_EQ(ImGui::FindWindowByName(mainWindowName())->Scroll.y, 0.0f);

  hover(centre);
  press(true);
  ImGui::GetIO().MousePos = ImVec2(centre.x + 40, centre.y);
  ui().frame();
  ImGui::GetIO().MousePos = ImVec2(centre.x + 80, centre.y);
  ui().frame();
  press(false);
  EXPECT_LT(plotPanels.main.plot.view.x.low, zoomed.x.low);  // content follows the drag right
  EXPECT_EQ(appState.selectedRow, selected);                 // a drag is not a click

  hover(centre);
  press(true);
  press(false);
  press(true);
  press(false);
  ui().frame();
  EXPECT_FALSE(plotPanels.main.plot.userMoved);
  EXPECT_DOUBLE_EQ(plotPanels.main.plot.view.x.low, fitted.x.low);
  EXPECT_DOUBLE_EQ(plotPanels.main.plot.view.y.high, fitted.y.high);
}

TEST_F(PlotPanelsTest, TogglesHideThePlots) {
  runPipeline();
  EXPECT_NE(ui().frameText().find("forbice"), std::string::npos);
  clickAt(widgetIn("PannelloBraccia", label(Word::kErrorPlotTitle)));
  EXPECT_FALSE(plotPanels.main.shown);
  EXPECT_FALSE(ui().childDrawn("GraficoErrore"));
  clickAt(widgetIn("PannelloMano", label(Word::kConvergencePlotTitle)));
  EXPECT_FALSE(plotPanels.convergence.shown);
  EXPECT_EQ(ui().frameText().find("forbice"), std::string::npos);
  clickAt(widgetIn("PannelloBraccia", label(Word::kErrorPlotTitle)));
  EXPECT_TRUE(ui().childDrawn("GraficoErrore"));
}

TEST_F(PlotPanelsTest, AClickOnTheConvergenceScrollsTheLogToThatCycle) {
  runPipeline();
  ConvergencePanel& panel = plotPanels.convergence;
  ASSERT_EQ(panel.points.size(), appState.radarLog.size());
  ImGuiWindow* log = childWindow(
      childWindow(ImGui::FindWindowByName(mainWindowName()), "PannelloMano"), "TabellaRadar");
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(log->Scroll.y, 0.0f);
  // The last logged cycle, far below the log's first rows.
  const ConvergencePoint& last = panel.points.back();
  const ImVec2 point(
      static_cast<float>(pixelOfX(panel.plot.view, panel.frame, last.cycle)),
      static_cast<float>(pixelOfY(panel.plot.view, panel.frame, last.exactDecimals)));
  hover(point);
  EXPECT_NE(ui().frameText().find("Ciclo " + std::to_string(last.cycle) + ": "), std::string::npos);
  clickAt(point);
  ui().frame();                      // the log asks for the scroll
  ui().frame();                      // and shows it
  EXPECT_EQ(panel.scrollToRow, -1);  // done once
  EXPECT_GT(log->Scroll.y, 0.0f);
  EXPECT_GT(log->Scroll.y, log->ScrollMax.y * 0.9f);  // the last rows in view
}

// Rows appended to the table, as a perpetual run appends them, extend the
// plot's model of Stage 1; another table, of fewer, as many or more rows,
// makes it again. Either way it is the model of the rows the table shows.
TEST_F(PlotPanelsTest, TheStage1ModelFollowsAppendedAndReplacedTables) {
  const auto rowsNear = [](double target, size_t count) {
    std::vector<RangeEntry> rows;
    for (int64_t den = 1; rows.size() < count; ++den) {
      const int64_t num = std::llround(target * static_cast<double>(den));
      const double ratio = static_cast<double>(num) / static_cast<double>(den);
      rows.push_back({num, den, ratio, std::fabs(ratio - target)});
    }
    return rows;
  };
  const auto expectModelOfTheTable = [this](const char* what) {
    ui().frame();
    ASSERT_TRUE(ui().childDrawn("GraficoErrore")) << what;
    const SeriesModel& kept = plotPanels.stage1Model;
    const SeriesModel fresh = stage1SeriesModel(appState.rangeRows);
    EXPECT_EQ(kept.rows, fresh.rows) << what;
    EXPECT_EQ(kept.blocks.least, fresh.blocks.least) << what;
    EXPECT_EQ(kept.blocks.greatest, fresh.blocks.greatest) << what;
    EXPECT_EQ(kept.blocks.leastOfRest, fresh.blocks.leastOfRest) << what;
    EXPECT_EQ(kept.keys.low, fresh.keys.low) << what;
    EXPECT_EQ(kept.keys.high, fresh.keys.high) << what;
  };
  const std::vector<RangeEntry> pi = rowsNear(3.14159265358979, 3000);
  appState.rangeRows.assign(pi.begin(), pi.begin() + 1000);
  expectModelOfTheTable("a first table");
  appState.rangeRows.insert(appState.rangeRows.end(), pi.begin() + 1000, pi.begin() + 1001);
  expectModelOfTheTable("one row appended");
  appState.rangeRows.insert(appState.rangeRows.end(), pi.begin() + 1001, pi.end());
  expectModelOfTheTable("a block of rows appended");
  appState.rangeRows = rowsNear(2.71828182845905, 3500);
  expectModelOfTheTable("a longer table of another target");
  appState.rangeRows = rowsNear(2.71828182845905, 3500);
  appState.rangeRows.back().error = 0.0;
  expectModelOfTheTable("as many rows, the last changed");
  appState.rangeRows.resize(100);
  expectModelOfTheTable("fewer rows");
  appState.rangeRows.clear();
  ui().frame();
  EXPECT_FALSE(ui().childDrawn("GraficoErrore"));
  appState.rangeRows.assign(pi.begin(), pi.begin() + 150);
  expectModelOfTheTable("rows again after none");
}

TEST_F(PlotPanelsTest, SavePlotWritesTheSvgOfWhatShows) {
  runPipeline();
  // The button sits on the plot's title line, just above its region.
  const ImRect plot = ui().childArea("GraficoErrore");
  const auto button = ui().find(ui().mainId(label(Word::kSavePlot)),
                                ImRect(plot.Min.x, plot.Min.y - 40.0f, plot.Max.x, plot.Min.y));
  ASSERT_TRUE(button.has_value());
  clickAt(*button);
  // The error plot's own file: its rows, not the lock's convergence.
  const std::string svg = fileText(kErrorPlotFileName);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(countOccurrences(svg, "<circle "), appState.rangeRows.size());
  EXPECT_NE(svg.find("<title>355/113</title>"), std::string::npos);
  EXPECT_EQ(plotPanels.mainSave.kind, PlotSaveMessage::Kind::kSaved);
}

TEST_F(PlotPanelsTest, ExactWindowPlotsItsRowsAndAClickFillsNumAndDen) {
  runPipeline();
  ui().click(ui().mainId(label(Word::kExactButton)));
  ui().click(ui().windowWidgetId(exactWindowName(), "Calcola"));
  ui().waitForAction();
  ui().frame();
  ASSERT_TRUE(exactPanel.result.has_value());
  // The rows are not kept: each has its point beside its cells.
  EXPECT_TRUE(exactPanel.result->rows.empty());
  ASSERT_EQ(exactPanel.plotPoints.x.size(), exactPanel.cells.size());
  // 355/113, convergent 3 of pi.
  int row = -1;
  for (size_t i = 0; i < exactPanel.cells.size(); ++i) {
    if (exactPanel.cells[i].num.lead == "355" && exactPanel.cells[i].den.lead == "113")
      row = static_cast<int>(i);
  }
  ASSERT_GE(row, 0);
  EXPECT_EQ(exactPanel.plotPoints.convergent[static_cast<size_t>(row)], 1);
  EXPECT_EQ(exactPanel.plotPoints.certain[static_cast<size_t>(row)], 1);
  const auto point = pointOf(plotPanels.exact, ErrorSeries::kExact, static_cast<uint32_t>(row));
  ASSERT_TRUE(point.has_value());
  hover(*point);
  const std::string shown = ui().frameText();
  EXPECT_NE(shown.find("Tipo: convergente 3"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Scarto: 2.667641e-07"), std::string::npos) << shown;
  writeTextBuffer(appState.numText, "1");
  writeTextBuffer(appState.denText, "1");
  clickAt(*point);
  EXPECT_STREQ(appState.numText, "355");
  EXPECT_STREQ(appState.denText, "113");
  EXPECT_EQ(exactPanel.selectedRow, row);
}
