// "Salva Grafico (.svg)" as a user meets it: each plot writes its own file in
// the export path's folder, a file in the way asks before it is replaced,
// and what came of it shows on the area's message line until the area's
// next action. Also: the exact window plots Stage 1's rows only when they
// are of its target, and the plots speak the window's language.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/app.h"
#include "app/exact_panel.h"
#include "app/language/language.h"
#include "app/message_line.h"
#include "app/plot_panels.h"
#include "occurrences.h"
#include "panel_test_fixture.h"
#include "pipeline/app_state.h"
#include "pipeline/pipeline_actions.h"

namespace {

namespace fs = std::filesystem;

constexpr char kProbeWindow[] = "SondaRigaMessaggi";
constexpr char kPi50[] = "3.14159265358979323846264338327950288419716939937510";

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

class PlotSaveTest : public PanelTestFixture {
 protected:
  void SetUp() override {
    PanelTestFixture::SetUp();
    // Not among the fields the shared reset knows.
    appState.rangeRowsTarget.clear();
  }

  // One frame with a message line of `area` in a window of its own, as the
  // area draws it; the line's text is read from Dear ImGui's log.
  void frame() {
    ui().frame([this] {
      ImGui::SetNextWindowPos(ImVec2(0, HeadlessUi::kHeight - 60));
      ImGui::SetNextWindowSize(ImVec2(HeadlessUi::kWidth, 60));
      ImGui::Begin(kProbeWindow, nullptr, ImGuiWindowFlags_NoDecoration);
      ImGui::LogToBuffer();
      {
        MessageLine line;
        drawPlotSaveMessage(line, area_);
      }
      line_ = GImGui->LogBuffer.c_str();
      ImGui::LogFinish();
      ImGui::End();
    });
  }
  std::string lineOf(PlotSaveArea area) {
    area_ = area;
    frame();
    return line_;
  }
  // A button of the line, found by sweeping the line with the pointer.
  void clickOnLine(PlotSaveArea area, Word word) {
    area_ = area;
    frame();
    ImGuiWindow* probe = ImGui::FindWindowByName(kProbeWindow);
    ASSERT_NE(probe, nullptr);
    const ImGuiID id = ImHashStr(label(word), 0, probe->GetID("SalvaGrafico"));
    const float y = probe->Pos.y + probe->WindowPadding.y + ImGui::GetFrameHeight() * 0.5f;
    ImGuiIO& io = ImGui::GetIO();
    for (float x = 4.0f; x < HeadlessUi::kWidth; x += 6.0f) {
      io.MousePos = ImVec2(x, y);
      frame();
      if (GImGui->HoveredId != id) continue;
      io.MouseDown[0] = true;
      frame();
      io.MouseDown[0] = false;
      frame();
      return;
    }
    FAIL() << "no button " << text(word) << " on the line";
  }

  void runPipeline() {
    ui().click(ui().mainId("1+2. ESEGUI PIPELINE COMPLETA"));
    ui().waitForAction();
    frame();
  }
  void computeExact() {
    exactPanel.open = true;
    ASSERT_TRUE(startExactJob(exactPanel, appState));
    ui().waitForAction();
    frame();
  }

  // The save buttons where the user finds them: on each plot's title line,
  // just above its region (sought there only: a search of the whole window
  // takes a frame for every point it probes).
  void clickAbove(const ImRect& plot, ImGuiID id) {
    ASSERT_GT(plot.GetWidth(), 0.0f);
    ui().clickIn(id, ImRect(plot.Min.x - 200.0f, plot.Min.y - 40.0f, plot.Max.x, plot.Min.y));
  }
  void clickSaveErrorPlot() {
    clickAbove(ui().childArea("GraficoErrore"), ui().mainId(label(Word::kSavePlot)));
  }
  void clickSaveConvergencePlot() {
    ImGuiWindow* main = ImGui::FindWindowByName(mainWindowName());
    ASSERT_NE(main, nullptr);
    char name[256];
    ImFormatString(name, sizeof(name), "%s/%s_%08X", main->Name, "PannelloMano",
                   main->GetID("PannelloMano"));
    ImGuiWindow* hand = ImGui::FindWindowByName(name);
    ASSERT_NE(hand, nullptr);
    clickAbove(ui().childArea("PannelloMano", "##convergenza"),
               hand->GetID(label(Word::kSavePlot)));
  }
  void clickSaveExactPlot() {
    clickAbove(ui().windowArea(exactWindowName(), "GraficoEsatte"),
               ui().windowWidgetId(exactWindowName(), label(Word::kSavePlot)));
  }

  std::string full(const fs::path& relative) {
    return (fs::current_path() / relative).lexically_normal().string();
  }

  PlotSaveArea area_ = PlotSaveArea::kMain;
  std::string line_;
};

TEST_F(PlotSaveTest, EachPlotWritesItsOwnFileInTheExportFolder) {
  runPipeline();
  fs::create_directory("uscita");
  std::snprintf(exportField.path, sizeof(exportField.path), "uscita/report.txt");
  clickSaveErrorPlot();
  const std::string errors = fileText("uscita/grafico_errore.svg");
  EXPECT_EQ(countOccurrences(errors, "<circle "), appState.rangeRows.size());
  EXPECT_NE(errors.find("GRAFICO ERRORE"), std::string::npos);
  EXPECT_EQ(errors.find("CONVERGENZA MANO"), std::string::npos);
  EXPECT_FALSE(fs::exists("uscita/grafico_convergenza.svg"));
  EXPECT_FALSE(fs::exists("grafico_errore.svg"));
  EXPECT_NE(lineOf(PlotSaveArea::kMain).find("Salvato in " + full("uscita/grafico_errore.svg")),
            std::string::npos)
      << line_;
  // The confirmation is on the lock area's line only, not beside the button.
  EXPECT_EQ(countOccurrences(ui().frameText(), "Salvato"), 1u);

  clickSaveConvergencePlot();
  const std::string convergence = fileText("uscita/grafico_convergenza.svg");
  EXPECT_EQ(countOccurrences(convergence, "<circle "), appState.radarLog.size());
  EXPECT_NE(convergence.find("CONVERGENZA MANO"), std::string::npos);
  EXPECT_EQ(convergence.find("GRAFICO ERRORE"), std::string::npos);
  EXPECT_EQ(fileText("uscita/grafico_errore.svg"), errors);
  EXPECT_NE(lineOf(PlotSaveArea::kMain).find(full("uscita/grafico_convergenza.svg")),
            std::string::npos);

  // A path without a folder: the working folder.
  std::snprintf(exportField.path, sizeof(exportField.path), "report.txt");
  clickSaveErrorPlot();
  EXPECT_EQ(fileText("grafico_errore.svg"), errors);

  // The exact window's own file, on its own line.
  computeExact();
  clickSaveExactPlot();
  EXPECT_EQ(countOccurrences(fileText("grafico_esatte.svg"), "<circle "),
            exactPanel.cells.size() + appState.rangeRows.size());
  EXPECT_NE(lineOf(PlotSaveArea::kExact).find("Salvato in " + full("grafico_esatte.svg")),
            std::string::npos);
}

TEST_F(PlotSaveTest, AFileInTheWayAsksAndNoKeepsItsBytes) {
  runPipeline();
  const std::string old = "<svg>a plot of before</svg>\n";
  writeFile("grafico_errore.svg", old);
  clickSaveErrorPlot();
  EXPECT_EQ(fileText("grafico_errore.svg"), old);
  std::string shown = lineOf(PlotSaveArea::kMain);
  EXPECT_NE(shown.find("Il file esiste già:"), std::string::npos) << shown;
  EXPECT_NE(shown.find(full("grafico_errore.svg")), std::string::npos) << shown;
  clickOnLine(PlotSaveArea::kMain, Word::kPlotKeep);
  EXPECT_EQ(fileText("grafico_errore.svg"), old);
  EXPECT_EQ(lineOf(PlotSaveArea::kMain).find("Il file esiste"), std::string::npos) << line_;

  clickSaveErrorPlot();
  clickOnLine(PlotSaveArea::kMain, Word::kPlotReplace);
  const std::string svg = fileText("grafico_errore.svg");
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(countOccurrences(svg, "<circle "), appState.rangeRows.size());
  shown = lineOf(PlotSaveArea::kMain);
  EXPECT_NE(shown.find("Salvato in " + full("grafico_errore.svg")), std::string::npos) << shown;
  EXPECT_EQ(shown.find("Il file esiste"), std::string::npos) << shown;
}

TEST_F(PlotSaveTest, AMessageEndsAtTheAreasNextAction) {
  runPipeline();
  const auto saved = [this] {
    return lineOf(PlotSaveArea::kMain).find("Salvato in ") != std::string::npos;
  };
  // A fresh file each time: one in the way would ask first.
  const auto clickSaveNewErrorPlot = [this] {
    fs::remove("grafico_errore.svg");
    clickSaveErrorPlot();
  };
  clickSaveNewErrorPlot();
  EXPECT_TRUE(saved());
  frame();
  EXPECT_TRUE(saved());  // it stays while nothing happens
  std::snprintf(exportField.path, sizeof(exportField.path), "altro.txt");  // an edit of the path
  EXPECT_FALSE(saved());

  clickSaveNewErrorPlot();
  EXPECT_TRUE(saved());
  runPipeline();  // a new run
  EXPECT_FALSE(saved());

  clickSaveNewErrorPlot();
  EXPECT_TRUE(saved());
  // The export, on the lock's line above its summary.
  clickAbove(ui().childArea("RiepilogoAggancio"), ui().mainId("Esporta su File (.txt / .csv)"));
  EXPECT_FALSE(saved());
  // and the save ends the export's confirmation in turn.
  ASSERT_TRUE(appState.reportSaved);
  clickSaveConvergencePlot();
  EXPECT_FALSE(appState.reportSaved);
  EXPECT_TRUE(saved());

  // A failed save gives the system's reason, until the next save.
  std::snprintf(exportField.path, sizeof(exportField.path), "manca/report.txt");
  clickSaveNewErrorPlot();
  EXPECT_NE(lineOf(PlotSaveArea::kMain).find("Non salvato: la cartella non esiste"),
            std::string::npos)
      << line_;
  std::snprintf(exportField.path, sizeof(exportField.path), "report.txt");
  clickSaveNewErrorPlot();
  EXPECT_TRUE(saved());
  EXPECT_EQ(line_.find("Non salvato"), std::string::npos);
}

// 3.14159's Stage 1 rows are not pi's: the exact window's plot of pi leaves
// them out, and the main plot leaves pi's exact rows out. Of one target,
// both plots show both.
TEST_F(PlotSaveTest, TheExactPlotShowsStage1OnlyOfItsOwnTarget) {
  writeTextBuffer(appState.targetText, "3.14159");
  runPipeline();
  ASSERT_FALSE(appState.rangeRows.empty());
  writeTextBuffer(appState.targetText, kPi50);
  computeExact();
  ASSERT_FALSE(exactPanel.cells.empty());
  frame();
  const auto seriesCount = [](const ErrorPlotPanel& panel, ErrorSeries series) {
    size_t count = 0;
    for (const PlacedPoint& p : panel.points) count += p.series == series ? 1 : 0;
    return count;
  };
  EXPECT_EQ(seriesCount(plotPanels.exact, ErrorSeries::kStage1), 0u);
  EXPECT_GT(seriesCount(plotPanels.exact, ErrorSeries::kExact), 0u);
  EXPECT_EQ(seriesCount(plotPanels.main, ErrorSeries::kExact), 0u);
  ASSERT_TRUE(saveExactPlot("esatte.svg"));
  EXPECT_EQ(countOccurrences(fileText("esatte.svg"), "<circle "), exactPanel.cells.size());
  EXPECT_EQ(fileText("esatte.svg").find("Stadio 1"), std::string::npos);
  ASSERT_TRUE(saveErrorPlot("errore.svg"));
  EXPECT_EQ(countOccurrences(fileText("errore.svg"), "<circle "), appState.rangeRows.size());

  // "Solo Mano" on pi moves the lock, not Stage 1's rows.
  ui().click(ui().mainId("Solo Mano"));
  ui().waitForAction();
  frame();
  EXPECT_EQ(appState.lockTargetText, kPi50);
  EXPECT_EQ(seriesCount(plotPanels.exact, ErrorSeries::kStage1), 0u);

  // The same target, written with a comma and a blank: one list.
  writeTextBuffer(appState.targetText, (std::string(" 3,") + (kPi50 + 2)).c_str());
  runPipeline();
  frame();
  EXPECT_GT(seriesCount(plotPanels.exact, ErrorSeries::kStage1), 0u);
  ASSERT_TRUE(saveExactPlot("esatte.svg"));
  EXPECT_EQ(countOccurrences(fileText("esatte.svg"), "<circle "),
            exactPanel.cells.size() + appState.rangeRows.size());
}

TEST_F(PlotSaveTest, PlotsSpeakTheWindowsLanguage) {
  runPipeline();
  setLanguage(Language::kEnglish);
  frame();
  const std::string shown = ui().frameText();
  for (const char* english : {"ERROR PLOT", "MANO CONVERGENCE", "Save Plot (.svg)", "cycle",
                              "exact digits", "scissor", "Stage 1"}) {
    EXPECT_NE(shown.find(english), std::string::npos) << english;
  }
  for (const char* italian :
       {"GRAFICO ERRORE", "CONVERGENZA MANO", "Salva Grafico", "forbice", "ciclo", "Stadio 1"}) {
    EXPECT_EQ(shown.find(italian), std::string::npos) << italian;
  }
  // A hovered point's tooltip.
  const ConvergencePoint& last = plotPanels.convergence.points.back();
  const ConvergencePanel& panel = plotPanels.convergence;
  ImGui::GetIO().MousePos =
      ImVec2(static_cast<float>(pixelOfX(panel.plot.view, panel.frame, last.cycle)),
             static_cast<float>(pixelOfY(panel.plot.view, panel.frame, last.exactDecimals)));
  frame();
  const std::string tip = ui().frameText();
  EXPECT_NE(tip.find("Cycle " + std::to_string(last.cycle) + ": "), std::string::npos) << tip;
  EXPECT_EQ(tip.find("Ciclo " + std::to_string(last.cycle) + ": "), std::string::npos);

  // The window's files follow it; the message line too.
  clickSaveErrorPlot();
  const std::string svg = fileText("grafico_errore.svg");
  EXPECT_NE(svg.find("ERROR PLOT"), std::string::npos);
  EXPECT_NE(svg.find("● Stage 1"), std::string::npos);
  EXPECT_EQ(svg.find("GRAFICO"), std::string::npos);
  EXPECT_EQ(svg.find("Stadio"), std::string::npos);
  EXPECT_NE(lineOf(PlotSaveArea::kMain).find("Saved to "), std::string::npos) << line_;
  clickSaveConvergencePlot();
  const std::string convergence = fileText("grafico_convergenza.svg");
  EXPECT_NE(convergence.find("MANO CONVERGENCE"), std::string::npos);
  EXPECT_NE(convergence.find(">exact digits<"), std::string::npos);
  EXPECT_EQ(convergence.find("forbice"), std::string::npos);
  clickSaveErrorPlot();
  const std::string prompt = lineOf(PlotSaveArea::kMain);
  EXPECT_NE(prompt.find("The file already exists:"), std::string::npos) << prompt;
  EXPECT_NE(prompt.find("Replace"), std::string::npos) << prompt;
}

// Italian, the default, keeps the file the window has always written: the
// words velmora-cli writes.
TEST_F(PlotSaveTest, ItalianFilesKeepTheirWords) {
  runPipeline();
  clickSaveConvergencePlot();
  const std::string svg = fileText("grafico_convergenza.svg");
  for (const char* word : {">CONVERGENZA MANO<", ">ciclo<", ">cifre esatte<", ">forbice<"}) {
    EXPECT_NE(svg.find(word), std::string::npos) << word;
  }
  clickSaveErrorPlot();
  const std::string errors = fileText("grafico_errore.svg");
  EXPECT_NE(errors.find(">GRAFICO ERRORE<"), std::string::npos);
  EXPECT_NE(errors.find(">● Stadio 1<"), std::string::npos);
}

}  // namespace
