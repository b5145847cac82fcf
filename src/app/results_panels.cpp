#include <cstdio>
#include <string>

#include "app/app.h"
#include "app/language/language.h"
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
  char rowLabel[64];
  std::snprintf(rowLabel, sizeof(rowLabel), "%lld##r%d", static_cast<long long>(row.numerator),
                index);
  if (ImGui::Selectable(rowLabel, index == appState.selectedRow,
                        ImGuiSelectableFlags_SpanAllColumns)) {
    // Stage 2 on the worker; no click while an action runs (it has read Num
    // and Den already).
    if (startRangeRowJob(appState, index, rowClickCycles)) {
      exportField.rowClickStart = appState.actions.starts();
    }
  }
  // The table shows 8 decimals of the ratio and 3 digits of the error; the
  // tooltip and the copy give every digit of both doubles.
  const std::string ratio = fixedDoubleText(row.ratio);
  const std::string error = scientificDoubleText(row.error);
  if (ImGui::IsItemHovered()) {
    ImGui::SetTooltip(text(Word::kRangeRowTooltip), ratio.c_str(), error.c_str());
  }
  if (ImGui::BeginPopupContextItem()) {
    if (ImGui::MenuItem(label(Word::kCopyRow))) {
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

// The inputs of the job seen starting (locked while it runs), and the full
// run that ended with them: the Stage 1 it made, even when it found no row.
void followFullRuns() {
  ExportField& field = exportField;
  const ActionWorker& actions = appState.actions;
  if (actions.busy() && actions.starts() != field.seenStart) {
    field.seenStart = actions.starts();
    field.seenThreshold = appState.rangeThreshold;
    field.seenMaxDen = appState.maxDen;
  }
  const EndedAction& ended = actions.lastEnded();
  if (ended.start == field.seenStart && ended.start != field.stage1Start && !ended.cancelled &&
      ended.name == kPipelineJobName) {
    field.stage1Start = ended.start;
    field.stage1Threshold = field.seenThreshold;
    field.stage1MaxDen = field.seenMaxDen;
  }
}

// The last full run found no Stage 1 row, and no perpetual run has added one.
bool noStage1Rows() {
  return exportField.stage1Start != 0 && appState.rangeRows.empty() &&
         !appState.perpetual.running.load();
}

void drawRangePanel(int32_t rowClickCycles) {
  const float width = ImGui::GetContentRegionAvail().x;
  beginFramedChild("PannelloBraccia", ImVec2(width * 0.34f, 0));
  if (appState.rangeRowsDropped == 0) {
    ImGui::TextColored(kTextAmber, text(Word::kRangeTableTitle),
                       static_cast<int>(appState.rangeRows.size()));
  } else {
    ImGui::TextColored(kTextAmber, text(Word::kRangeTableTitleDropped),
                       static_cast<int>(appState.rangeRows.size()),
                       static_cast<unsigned long long>(appState.rangeRowsDropped));
  }
  ImGui::TextDisabled("%s", text(Word::kRangeRowHint));
  ImGui::SameLine(0, 12);
  drawPlotToggle(label(Word::kErrorPlotTitle), plotPanels.main.shown);
  ImGui::Separator();
  if (noStage1Rows()) {
    // Where the table and the error plot would be, so that nothing moves.
    char threshold[32];
    std::snprintf(threshold, sizeof threshold, "%g",
                  static_cast<double>(exportField.stage1Threshold));
    ImGui::PushStyleColor(ImGuiCol_Text, kTextAmber);
    ImGui::TextWrapped(text(Word::kNoStage1Rows), threshold, exportField.stage1MaxDen);
    ImGui::PopStyleColor();
  }
  if (ImGui::BeginTable("TabellaRange", 4, kResultTableFlags, ImVec2(0, 0), 0)) {
    ImGui::TableSetupColumn(label(Word::kColumnNum));
    ImGui::TableSetupColumn(label(Word::kColumnDen));
    ImGui::TableSetupColumn(label(Word::kColumnRatio));
    ImGui::TableSetupColumn(label(Word::kColumnError));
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
  followFullRuns();
  ImGui::Spacing();
  ImGui::Separator();
  if (appState.lock.ratio.empty() && appState.rangeRows.empty()) {
    // The first frame, before any result: what to press first.
    if (!appState.actions.busy()) ImGui::TextDisabled("%s", text(Word::kFirstRunHint));
    return;
  }
  drawFinalLock();
  drawRangePanel(rowClickCycles);
  ImGui::SameLine(0, -1);
  if (plotPanels.main.shown && !appState.rangeRows.empty()) {
    const float width = ImGui::GetContentRegionAvail().x * 0.45f;
    drawErrorPlot(plotPanels.main, "GraficoErrore", ImVec2(width, 0), rowClickCycles);
    ImGui::SameLine(0, -1);
  }
  drawHandPanel();
}
