#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/number_text.h"
#include "app/plot_panels.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_jobs.h"
#include "stage1/range_entry.h"

namespace {

// One Stage 1 row; the whole row is the click target that hands its fraction
// to Stage 2.
void drawRangeRow(int index, int32_t rowClickCycles) {
  const RangeEntry row = appState.rangeRows[static_cast<size_t>(index)];
  ImGui::TableNextRow();
  ImGui::TableSetColumnIndex(0);
  // The hidden "##r" part keeps rows that share a numerator apart.
  char label[64];
  std::snprintf(label, sizeof(label), "%lld##r%d", static_cast<long long>(row.numerator), index);
  if (ImGui::Selectable(label, index == appState.selectedRow,
                        ImGuiSelectableFlags_SpanAllColumns)) {
    // Stage 2 on the worker; no click while an action runs (it has read Num
    // and Den already).
    startRangeRowJob(appState, index, rowClickCycles);
  }
  // The table shows 8 decimals of the ratio and 3 digits of the error; the
  // tooltip and the copy give every digit of both doubles.
  const std::string ratio = fixedDoubleText(row.ratio);
  const std::string error = scientificDoubleText(row.error);
  if (ImGui::IsItemHovered()) {
    ImGui::SetTooltip("Rapporto: %s\nScarto:   %s", ratio.c_str(), error.c_str());
  }
  if (ImGui::BeginPopupContextItem()) {
    if (ImGui::MenuItem("Copia riga")) {
      const std::string line = std::to_string(row.numerator) + ";" +
                               std::to_string(row.denominator) + ";" + ratio + ";" + error;
      ImGui::SetClipboardText(line.c_str());
    }
    ImGui::EndPopup();
  }
  ImGui::TableSetColumnIndex(1);
  ImGui::Text("%lld", static_cast<long long>(row.denominator));
  ImGui::TableSetColumnIndex(2);
  ImGui::Text("%.8Lf", static_cast<long double>(row.ratio));
  ImGui::TableSetColumnIndex(3);
  ImGui::Text("%.2Le", static_cast<long double>(row.error));
}

void drawRangePanel(int32_t rowClickCycles) {
  const float width = ImGui::GetContentRegionAvail().x;
  beginFramedChild("PannelloBraccia", ImVec2(width * 0.34f, 0));
  if (appState.rangeRowsDropped == 0) {
    ImGui::TextColored(kTextAmber, "MATRICE RANGE POSITIVI (%d)",
                       static_cast<int>(appState.rangeRows.size()));
  } else {
    ImGui::TextColored(kTextAmber, "MATRICE RANGE POSITIVI (ultime %d, omesse %llu)",
                       static_cast<int>(appState.rangeRows.size()),
                       static_cast<unsigned long long>(appState.rangeRowsDropped));
  }
  ImGui::TextDisabled("Clicca una riga per testarla nella Mano");
  ImGui::SameLine(0, 12);
  drawPlotToggle(label(Word::kErrorPlotTitle), plotPanels.main.shown);
  ImGui::Separator();
  if (ImGui::BeginTable("TabellaRange", 4, kResultTableFlags, ImVec2(0, 0), 0)) {
    ImGui::TableSetupColumn("Num");
    ImGui::TableSetupColumn("Den");
    ImGui::TableSetupColumn("Rapporto");
    ImGui::TableSetupColumn("Scarto");
    ImGui::TableHeadersRow();
    // A perpetual run can leave tens of thousands of rows: only the rows in
    // view are submitted. The count is read again before every row.
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(appState.rangeRows.size()));
    while (clipper.Step()) {
      for (int i = clipper.DisplayStart;
           i < clipper.DisplayEnd && static_cast<size_t>(i) < appState.rangeRows.size(); ++i) {
        drawRangeRow(i, rowClickCycles);
      }
    }
    ImGui::EndTable();
  }
  ImGui::EndChild();
}

}  // namespace

void drawResultsPanels(int32_t rowClickCycles) {
  if (appState.lock.ratio.empty() && appState.rangeRows.empty()) return;
  ImGui::Spacing();
  ImGui::Separator();
  if (!appState.lock.ratio.empty()) drawFinalLock();
  drawRangePanel(rowClickCycles);
  ImGui::SameLine(0, -1);
  if (plotPanels.main.shown && !appState.rangeRows.empty()) {
    const float width = ImGui::GetContentRegionAvail().x * 0.45f;
    drawErrorPlot(plotPanels.main, "GraficoErrore", ImVec2(width, 0), rowClickCycles);
    ImGui::SameLine(0, -1);
  }
  drawHandPanel();
}
