#include "app/gears_panel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/action_progress_line.h"
#include "app/app.h"
#include "app/bounded_int_input.h"
#include "app/control_help.h"
#include "gears/gear_output.h"
#include "gears/gear_target.h"
#include "pipeline/pipeline_actions.h"

GearsPanel gearsPanel;

namespace {

const char* sideText(GearSide side) {
  switch (side) {
    case GearSide::kBelow:
      return "sotto";
    case GearSide::kAbove:
      return "sopra";
    case GearSide::kExact:
      break;
  }
  return "esatto";
}

std::string stagesText(size_t stages) {
  return std::to_string(stages) + (stages == 1 ? " stadio" : " stadi");
}

GearRowCells cellsOf(const GearResult& r) {
  return {std::to_string(r.numerator), std::to_string(r.denominator), gearTrainText(r.train),
          sideText(r.side), std::to_string(r.train.totalTeeth)};
}

std::string perStageLine(const GearResult& r) {
  return stagesText(r.train.stages.size()) + ": " + std::to_string(r.numerator) + "/" +
         std::to_string(r.denominator) + " = " + gearTrainText(r.train) + ", scarto " + r.error +
         " (" + r.ppm + " ppm), " + sideText(r.side) + ", " + std::to_string(r.train.totalTeeth) +
         " denti";
}

void drawInputs() {
  GearsPanel& p = gearsPanel;
  const bool busy = appState.actions.busy();
  ImGui::BeginDisabled(busy);
  ImGui::PushItemWidth(110);
  inputBoundedInt("Stadi", p.stages, 1, kMaxStages);
  ImGui::SameLine(0, 20);
  ImGui::RadioButton("Intervallo", &p.mode, 0);
  ImGui::SameLine();
  ImGui::RadioButton("Set di ingranaggi", &p.mode, 1);
  ImGui::SameLine(0, 20);
  if (p.mode == 0) {
    inputBoundedInt("Denti min", p.low, kMinTeeth, kMaxTeeth);
    ImGui::SameLine(0, 10);
    inputBoundedInt("Denti max", p.high, kMinTeeth, kMaxTeeth);
  } else {
    ImGui::PushItemWidth(330);
    ImGui::InputText("Set", p.setText, sizeof(p.setText));
    ImGui::PopItemWidth();
    if (ImGui::IsItemHovered()) {
      ImGui::SetTooltip("Denti da %d a %d separati da virgole; ogni ingranaggio si usa una volta",
                        kMinTeeth, kMaxTeeth);
    }
  }
  ImGui::Checkbox("Rapporto per stadio al massimo", &p.limitStages);
  ImGui::SameLine();
  ImGui::PushItemWidth(70);
  ImGui::InputText("##limite", p.limitText, sizeof(p.limitText));
  ImGui::PopItemWidth();
  ImGui::SameLine(0, 20);
  inputBoundedInt("N", p.top, 1, static_cast<int32_t>(kMaxGearTop));
  ImGui::PopItemWidth();
  ImGui::SameLine(0, 20);
  if (ImGui::Button("Calcola", ImVec2(110, 0))) startGearsSearch(p, appState);
  ImGui::EndDisabled();
  if (busy) drawActionProgressLine(appState.actions);
  if (!p.note.empty()) textColoredLine(kTextAmber, "", p.note);
}

void drawRow(const GearResult& r, int index) {
  const GearRowCells& cells = gearsPanel.cells[static_cast<size_t>(index)];
  ImGui::TableNextRow();
  ImGui::TableSetColumnIndex(0);
  const std::string label = cells.num + "##g" + std::to_string(index);
  // A click writes Num and Den, which a running Stage 2 has already read:
  // no click while an action runs.
  if (ImGui::Selectable(label.c_str(), index == gearsPanel.selectedRow,
                        ImGuiSelectableFlags_SpanAllColumns) &&
      !appState.actions.busy()) {
    selectGearRow(gearsPanel, appState, index);
  }
  if (ImGui::BeginPopupContextItem()) {
    if (ImGui::MenuItem("Copia riga")) ImGui::SetClipboardText(gearCsvLine(r).c_str());
    ImGui::EndPopup();
  }
  const std::string* texts[] = {&cells.den, &cells.teeth, &r.error,
                                &r.ppm,     &cells.side,  &cells.total};
  for (int column = 1; column <= 6; ++column) {
    ImGui::TableSetColumnIndex(column);
    const std::string& text = *texts[column - 1];
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
  }
}

void drawResult(const GearSearchResult& r) {
  textWrappedLine("Target: ", r.target.size() > 60 ? r.target.substr(0, 60) + "..." : r.target);
  ImGui::TextUnformatted("Migliore per numero di stadi:");
  ImGui::PushStyleColor(ImGuiCol_Text, kTextGreen);
  for (const std::string& line : gearsPanel.perStageLines) textWrappedLine("  ", line);
  ImGui::PopStyleColor();
  ImGui::TextDisabled("Clicca una riga per copiarne il rapporto in Num e Den");

  constexpr ImGuiTableFlags kFlags =
      kResultTableFlags | ImGuiTableFlags_ScrollX | ImGuiTableFlags_SizingFixedFit;
  if (!ImGui::BeginTable("TabellaIngranaggi", 7, kFlags, ImVec2(0, 0), 0)) return;
  ImGui::TableSetupScrollFreeze(0, 1);
  for (const char* header : {"Num", "Den", "Denti", "Scarto", "ppm", "Lato", "Totale denti"}) {
    ImGui::TableSetupColumn(header);
  }
  ImGui::TableHeadersRow();
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(r.results.size()));
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
      drawRow(r.results[static_cast<size_t>(i)], i);
    }
  }
  ImGui::EndTable();
}

void takeGearsResult(GearsPanel& panel, GearSearchResult result) {
  if (result.results.empty()) {
    panel.note = "Nessun treno di questi ingranaggi tiene ogni stadio entro il rapporto massimo";
  }
  panel.result = std::move(result);
  panel.selectedRow = -1;
  panel.cells.clear();
  for (const GearResult& r : panel.result->results) panel.cells.push_back(cellsOf(r));
  panel.perStageLines.clear();
  for (const GearResult& r : panel.result->perStage) panel.perStageLines.push_back(perStageLine(r));
}

}  // namespace

bool startGearsSearch(GearsPanel& panel, AppState& state) {
  if (state.actions.busy()) return false;
  panel.note.clear();
  GearQuery query;
  query.stages = std::clamp(panel.stages, 1, kMaxStages);
  query.top = static_cast<size_t>(std::clamp(panel.top, 1, static_cast<int32_t>(kMaxGearTop)));
  std::string why;
  if (panel.mode == 0) {
    query.box.low = std::min(panel.low, panel.high);
    query.box.high = std::max(panel.low, panel.high);
  } else if (!parseTeethSet(panel.setText, query.box, why)) {
    panel.note = "Set non valido: servono numeri di denti da " + std::to_string(kMinTeeth) + " a " +
                 std::to_string(kMaxTeeth) + " separati da virgole, al massimo " +
                 std::to_string(kMaxSetGears);
    return false;
  }
  if (query.box.isSet && query.box.set.size() < 2 * static_cast<size_t>(query.stages)) {
    panel.note = stagesText(static_cast<size_t>(query.stages)) + " chiedono almeno " +
                 std::to_string(2 * query.stages) + " ingranaggi: il set ne ha " +
                 std::to_string(query.box.set.size());
    return false;
  }
  if (panel.limitStages) {
    StageRatioLimit limit;
    if (!parseStageRatio(panel.limitText, limit, why)) {
      panel.note = "Rapporto per stadio non valido: un numero da 1 a " + std::to_string(kMaxTeeth) +
                   " con al più 6 decimali";
      return false;
    }
    query.stageRatio = limit;
  }
  // The search's own reason follows, as velmora-cli gives it: the price may
  // be the products, the half trains or their pairs, and only it knows which.
  if (const std::string problem = gearQueryProblem(query); !problem.empty()) {
    panel.note = "Ricerca troppo ampia per " + stagesText(static_cast<size_t>(query.stages)) +
                 " con questi ingranaggi: restringi l'intervallo o il rapporto per stadio, o "
                 "togli ingranaggi (" +
                 problem + ")";
    return false;
  }
  GearTarget target;
  if (!gearTargetFromText(state.targetText, target, why)) {
    panel.note = "Il target non è un numero decimale maggiore di zero";
    return false;
  }
  // The result lives beside the job until finish moves it into the panel; a
  // cancelled search never gets there, so the previous table stays.
  auto run = std::make_shared<GearSearchResult>();
  ActionJob job;
  job.name = kGearsJobName;
  job.run = [target = std::move(target), query = std::move(query), run](ActionControl& control) {
    *run = searchGearTrains(target, query, &control.cancelFlag());
  };
  job.finish = [&panel, run] { takeGearsResult(panel, std::move(*run)); };
  return state.actions.start(std::move(job));
}

void selectGearRow(GearsPanel& panel, AppState& state, int index) {
  const GearRowCells& cells = panel.cells[static_cast<size_t>(index)];
  panel.selectedRow = index;
  writeTextBuffer(state.numText, cells.num);
  writeTextBuffer(state.denText, cells.den);
}

void resetGearsPanel(GearsPanel& panel) {
  panel.open = false;
  panel.stages = 3;
  panel.mode = 0;
  panel.low = kDefaultLowTeeth;
  panel.high = kDefaultHighTeeth;
  const GearsPanel initial;
  std::copy(std::begin(initial.setText), std::end(initial.setText), panel.setText);
  panel.limitStages = false;
  std::copy(std::begin(initial.limitText), std::end(initial.limitText), panel.limitText);
  panel.top = initial.top;
  panel.result.reset();
  panel.cells.clear();
  panel.perStageLines.clear();
  panel.note.clear();
  panel.selectedRow = -1;
}

void drawGearsButton() {
  if (ImGui::Button(kGearsButtonLabel, ImVec2(120, 38))) gearsPanel.open = true;
  controlHelp(text(Word::kHelpGearsButton));
}

void drawGearsWindow() {
  if (!gearsPanel.open) return;
  ImGui::SetNextWindowPos(ImVec2(220, 290), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(1000, 540), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(1.0f);
  if (ImGui::Begin(kGearsWindowName, &gearsPanel.open)) {
    drawInputs();
    if (gearsPanel.result) {
      ImGui::Separator();
      drawResult(*gearsPanel.result);
    } else if (gearsPanel.note.empty() && !appState.actions.busy()) {
      ImGui::TextDisabled(
          "Calcola: i rapporti più vicini al target che ingranaggi reali possono fare");
    }
  }
  ImGui::End();
  // Closed: a search still running stops.
  if (!gearsPanel.open && appState.actions.busy() && appState.actions.name() == kGearsJobName) {
    appState.actions.cancel();
  }
}
