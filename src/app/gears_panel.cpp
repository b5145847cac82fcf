/*
 * The gear-train window: one global panel holds the inputs, the last result with its precomputed
 * cell texts, one message and the start number of the pending search. "Calcola" checks the inputs
 * in a fixed order, the first failure setting the message and starting nothing, then hands the
 * search to the action worker. The job's finish moves the result into the panel. Messages end in
 * two ways: edited() ends those an input edit makes stale, and updateGearsMessage, called every
 * frame, ends those whose cause is gone and reports a cancelled search. A row click writes its p
 * and q into Num and Den.
 */
#include "app/gears_panel.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/action_progress_line.h"
#include "app/app.h"
#include "app/bounded_int_input.h"
#include "app/control_help.h"
#include "app/exact_panel.h"
#include "app/language/language.h"
#include "app/message_line.h"
#include "gears/gear_output.h"
#include "gears/gear_target.h"
#include "pipeline/pipeline_actions.h"

// The one panel that every drawing function here reads and writes.
GearsPanel gearsPanel;

namespace {

// Unused counts stay 0 and unused details stay empty.
GearsMessage messageOf(GearsMessageKind kind, int32_t stages = 0, size_t gears = 0,
                       std::string detail = {}, std::string detail2 = {}) {
  return GearsMessage{kind, stages, gears, std::move(detail), std::move(detail2)};
}

// The inputs whose edit ends the messages about them.
enum class GearsField { kStages, kMode, kTeeth, kSet, kLimit };

// Only the kinds listed here end on an edit. Every other kind is kept until the next "Calcola", a
// reset, or updateGearsMessage. For example, kSetTooSmall also ends on a Stages edit, because
// fewer stages need fewer gears.
bool endsOnEdit(GearsMessageKind kind, GearsField field) {
  switch (kind) {
    case GearsMessageKind::kBadSet:
      return field == GearsField::kSet || field == GearsField::kMode;
    case GearsMessageKind::kSetTooSmall:
      return field == GearsField::kSet || field == GearsField::kMode ||
             field == GearsField::kStages;
    case GearsMessageKind::kBadLimit:
      return field == GearsField::kLimit;
    case GearsMessageKind::kTooWide:
      return true;  // every field of the query bears on its size
    default:
      return false;
  }
}

// Called whenever an input reports a change in this frame.
void edited(GearsPanel& panel, GearsField field) {
  if (endsOnEdit(panel.message.kind, field)) panel.message = GearsMessage{};
}

// The tooltip of the item just drawn, a text of the table with values.
template <typename... Values>
void helpWith(Word word, Values... values) {
  // The hover test allows disabled items, so the help still shows while an action runs. The
  // formatted text is cut at 511 characters.
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  char help[512];
  std::snprintf(help, sizeof help, text(word), values...);
  controlHelp(help);
}

void drawInputs() {
  GearsPanel& p = gearsPanel;
  const bool busy = appState.actions.busy();
  // Every input and "Calcola" are disabled while any action runs, not only a gear search.
  ImGui::BeginDisabled(busy);
  ImGui::PushItemWidth(110);
  if (inputBoundedInt(label(Word::kGearsStages), p.stages, 1, kMaxStages)) {
    edited(p, GearsField::kStages);
  }
  helpWith(Word::kGearsHelpStages, kMaxStages);
  ImGui::SameLine(0, 20);
  if (ImGui::RadioButton(label(Word::kGearsModeRange), &p.mode, 0)) edited(p, GearsField::kMode);
  controlHelp(text(Word::kGearsHelpModeRange));
  ImGui::SameLine();
  if (ImGui::RadioButton(label(Word::kGearsModeSet), &p.mode, 1)) edited(p, GearsField::kMode);
  controlHelp(text(Word::kGearsHelpModeSet));
  ImGui::SameLine(0, 20);
  // Only the active mode's fields are drawn; the other mode's values are kept in the panel.
  if (p.mode == 0) {
    if (inputBoundedInt(label(Word::kGearsLowTeeth), p.low, kMinTeeth, kMaxTeeth)) {
      edited(p, GearsField::kTeeth);
    }
    helpWith(Word::kGearsHelpLowTeeth, kMinTeeth, kMaxTeeth);
    ImGui::SameLine(0, 10);
    if (inputBoundedInt(label(Word::kGearsHighTeeth), p.high, kMinTeeth, kMaxTeeth)) {
      edited(p, GearsField::kTeeth);
    }
    helpWith(Word::kGearsHelpHighTeeth, kMinTeeth, kMaxTeeth);
  } else {
    ImGui::PushItemWidth(330);
    if (ImGui::InputText(label(Word::kGearsSet), p.setText, sizeof(p.setText))) {
      edited(p, GearsField::kSet);
    }
    ImGui::PopItemWidth();
    helpWith(Word::kGearsHelpSet, kMinTeeth, kMaxTeeth);
  }
  if (ImGui::Checkbox(label(Word::kGearsLimitStages), &p.limitStages)) {
    edited(p, GearsField::kLimit);
  }
  controlHelp(text(Word::kGearsHelpLimitStages));
  ImGui::SameLine();
  ImGui::PushItemWidth(70);
  if (ImGui::InputText("##limite", p.limitText, sizeof(p.limitText))) {
    edited(p, GearsField::kLimit);
  }
  ImGui::PopItemWidth();
  helpWith(Word::kGearsHelpLimit, kMaxTeeth);
  ImGui::SameLine(0, 20);
  // Top bears on no message, so its edit calls edited() on nothing.
  inputBoundedInt(label(Word::kGearsTop), p.top, 1, static_cast<int32_t>(kMaxGearTop));
  helpWith(Word::kGearsHelpTop, static_cast<int>(kMaxGearTop));
  ImGui::PopItemWidth();
  ImGui::SameLine(0, 20);
  // As wide as today's "Calcola", or its label's width in a longer language.
  const float width =
      std::max(110.0f, ImGui::CalcTextSize(label(Word::kGearsCompute), nullptr, true).x +
                           2 * ImGui::GetStyle().FramePadding.x);
  if (ImGui::Button(label(Word::kGearsCompute), ImVec2(width, 0))) startGearsSearch(p, appState);
  controlHelp(text(Word::kGearsHelpCompute));
  ImGui::EndDisabled();
}

// The window's one message line, there whether or not it says anything: the
// running action's progress and "Annulla", then the message.
void drawMessageLine() {
  MessageLine line;
  if (appState.actions.busy()) {
    line.next();
    drawActionProgressLine(appState.actions);
  }
  const GearsMessageKind kind = gearsPanel.message.kind;
  // Errors are red, confirmations green, and every other kind amber, including the empty message.
  const ImVec4& colour = gearsMessageIsError(kind)          ? kTextRed
                         : gearsMessageIsConfirmation(kind) ? kTextGreen
                                                            : kTextAmber;
  line.text(colour, gearsMessageText(gearsPanel.message));
}

// `index` must be a valid index into both gearsPanel.cells and the result list, which
// takeGearsResult keeps parallel.
void drawRow(const GearResult& r, int index) {
  const GearRowCells& cells = gearsPanel.cells[static_cast<size_t>(index)];
  ImGui::TableNextRow();
  ImGui::TableSetColumnIndex(0);
  // The "##g" suffix with the index keeps each row's ID distinct even when two rows show the same
  // Num.
  const std::string label = cells.num + "##g" + std::to_string(index);
  if (ImGui::Selectable(label.c_str(), index == gearsPanel.selectedRow,
                        ImGuiSelectableFlags_SpanAllColumns)) {
    // A click writes Num and Den, which a running Stage 2 has already read:
    // no click while an action runs.
    if (appState.actions.busy()) {
      gearsPanel.message = messageOf(GearsMessageKind::kRowBusy);
    } else {
      selectGearRow(gearsPanel, appState, index);
    }
  }
  // The confirmation is set only when one of the two items was chosen and gave a non-empty text.
  if (ImGui::BeginPopupContextItem()) {
    std::string copied;
    if (ImGui::MenuItem(text(Word::kGearsCopyRow))) copied = gearShownRow(r, cells);
    if (ImGui::MenuItem(text(Word::kGearsCopyRowCsv))) copied = gearCsvLine(r);
    if (!copied.empty()) {
      ImGui::SetClipboardText(copied.c_str());
      gearsPanel.message = messageOf(GearsMessageKind::kRowCopied);
    }
    ImGui::EndPopup();
  }
  // Columns 1 to 4 in order: Den, teeth, error and ppm; side and total follow separately.
  const std::string* texts[] = {&cells.den, &cells.teeth, &r.error, &r.ppm};
  for (int column = 1; column <= 4; ++column) {
    ImGui::TableSetColumnIndex(column);
    const std::string& cell = *texts[column - 1];
    ImGui::TextUnformatted(cell.data(), cell.data() + cell.size());
  }
  ImGui::TableSetColumnIndex(5);
  ImGui::TextUnformatted(gearSideText(r.side));
  ImGui::TableSetColumnIndex(6);
  ImGui::TextUnformatted(cells.total.data(), cells.total.data() + cells.total.size());
}

void drawResult(const GearSearchResult& r) {
  // A target longer than 60 characters is cut: a 75-character target shows its first 60 followed
  // by "...".
  textWrappedLine(text(Word::kGearsTarget),
                  r.target.size() > 60 ? r.target.substr(0, 60) + "..." : r.target);
  ImGui::TextUnformatted(text(Word::kGearsBestPerStages));
  ImGui::PushStyleColor(ImGuiCol_Text, kTextGreen);
  // The loop stops at the shorter of the two lists, so a missing cell entry is never read.
  for (size_t i = 0; i < r.perStage.size() && i < gearsPanel.perStageCells.size(); ++i) {
    textWrappedLine("  ", gearPerStageLine(r.perStage[i], gearsPanel.perStageCells[i]));
  }
  ImGui::PopStyleColor();
  ImGui::TextDisabled("%s", text(Word::kGearsRowHint));

  constexpr ImGuiTableFlags kFlags =
      kResultTableFlags | ImGuiTableFlags_ScrollX | ImGuiTableFlags_SizingFixedFit;
  if (!ImGui::BeginTable("TabellaIngranaggi", 7, kFlags, ImVec2(0, 0), 0)) return;
  ImGui::TableSetupScrollFreeze(0, 1);
  for (const Word header : {Word::kGearsHeaderNum, Word::kGearsHeaderDen, Word::kGearsHeaderTeeth,
                            Word::kGearsHeaderError, Word::kGearsHeaderPpm, Word::kGearsHeaderSide,
                            Word::kGearsHeaderTotal}) {
    ImGui::TableSetupColumn(label(header));
  }
  const char* const helps[] = {text(Word::kGearsHelpNum),   text(Word::kGearsHelpDen),
                               text(Word::kGearsHelpTeeth), text(Word::kGearsHelpError),
                               text(Word::kGearsHelpPpm),   text(Word::kGearsHelpSide),
                               text(Word::kGearsHelpTotal)};
  tableHeadersWithHelp(helps);
  // The clipper submits only the rows in view, so a long result costs only the visible rows each
  // frame.
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(r.results.size()));
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
      drawRow(r.results[static_cast<size_t>(i)], i);
    }
  }
  ImGui::EndTable();
}

// Runs as the job's finish. It sets a message only for an empty result; startGearsSearch has
// already cleared the old one. The selection is dropped because its index referred to the previous
// table, and the cells are rebuilt in result order so drawRow can index them.
void takeGearsResult(GearsPanel& panel, GearSearchResult result) {
  if (result.results.empty()) panel.message = messageOf(GearsMessageKind::kNoTrain);
  panel.result = std::move(result);
  panel.selectedRow = -1;
  panel.cells.clear();
  for (const GearResult& r : panel.result->results) panel.cells.push_back(gearRowCells(r));
  panel.perStageCells.clear();
  for (const GearResult& r : panel.result->perStage) {
    panel.perStageCells.push_back(gearRowCells(r));
  }
}

}  // namespace

const char* gearsWindowName() {
  return label(Word::kGearsWindowTitle);
}

// Inputs are checked in this order: teeth set, set size, stage limit, query size, target. The
// first failure sets its message and returns false. Stages and top are clamped, so a stages value
// of 0 becomes 1.
bool startGearsSearch(GearsPanel& panel, AppState& state) {
  if (state.actions.busy()) return false;
  // A new "Calcola" ends what the window said before.
  panel.message = GearsMessage{};
  GearQuery query;
  query.stages = std::clamp(panel.stages, 1, kMaxStages);
  query.top = static_cast<size_t>(std::clamp(panel.top, 1, static_cast<int32_t>(kMaxGearTop)));
  std::string why;
  if (panel.mode == 0) {
    // Reversed bounds are swapped: low 80 and high 20 give a box of 20 to 80.
    query.box.low = std::min(panel.low, panel.high);
    query.box.high = std::max(panel.low, panel.high);
  } else if (!parseTeethSet(panel.setText, query.box, why)) {
    panel.message = messageOf(GearsMessageKind::kBadSet);
    return false;
  }
  // A set needs two gears per stage. With 3 stages a 5-gear set fails, and the message carries 3
  // and 5.
  if (query.box.isSet && query.box.set.size() < 2 * static_cast<size_t>(query.stages)) {
    panel.message = messageOf(GearsMessageKind::kSetTooSmall, query.stages, query.box.set.size());
    return false;
  }
  // When unchecked, the limit text is not parsed at all, and the query keeps its default stage
  // ratio.
  if (panel.limitStages) {
    StageRatioLimit limit;
    if (!parseStageRatio(panel.limitText, limit, why)) {
      panel.message = messageOf(GearsMessageKind::kBadLimit);
      return false;
    }
    query.stageRatio = limit;
  }
  // The search's own reason follows, as velmora-cli gives it: the price may
  // be the products, the half trains or their pairs, and only it knows which.
  if (std::string problem = gearQueryProblem(query); !problem.empty()) {
    panel.message = messageOf(GearsMessageKind::kTooWide, query.stages, 0, std::move(problem));
    return false;
  }
  GearTarget target;
  if (!gearTargetFromText(state.targetText, target, why)) {
    // The message keeps the target text, so updateGearsMessage can end it once that text changes.
    panel.message = messageOf(GearsMessageKind::kBadTarget, 0, 0, state.targetText);
    return false;
  }
  // The result lives beside the job until finish moves it into the panel; a
  // cancelled search never gets there, so the previous table stays.
  auto run = std::make_shared<GearSearchResult>();
  ActionJob job;
  job.name = kGearsJobName;
  // The job copies the target and query, so later edits cannot reach a running search. The shared
  // result keeps the output alive until finish runs.
  job.run = [target = std::move(target), query = std::move(query), run](ActionControl& control) {
    *run = searchGearTrains(target, query, &control.cancelFlag());
  };
  // Finish holds the panel by reference and moves the output out of the shared result.
  job.finish = [&panel, run] { takeGearsResult(panel, std::move(*run)); };
  if (!state.actions.start(std::move(job))) return false;
  // Only a job that actually started is recorded; updateGearsMessage matches this number against
  // the action that last ended.
  panel.searchStart = state.actions.starts();
  return true;
}

void selectGearRow(GearsPanel& panel, AppState& state, int index) {
  // `index` must be within cells; the only caller here passes a drawn row's index.
  const GearRowCells& cells = panel.cells[static_cast<size_t>(index)];
  panel.selectedRow = index;
  writeTextBuffer(state.numText, cells.num);
  writeTextBuffer(state.denText, cells.den);
  // The message keeps both texts, so it ends as soon as either Num or Den is edited.
  panel.message = messageOf(GearsMessageKind::kRowChosen, 0, 0, cells.num, cells.den);
}

void updateGearsMessage(GearsPanel& panel, const AppState& state) {
  const EndedAction& ended = state.actions.lastEnded();
  // Zero means no search is pending. Clearing it after one match means a later cancel of another
  // area's action reports nothing here.
  if (panel.searchStart != 0 && ended.start == panel.searchStart) {
    // Until the window's next action: later jobs of other areas leave it.
    if (ended.cancelled) panel.message = messageOf(GearsMessageKind::kCancelled);
    panel.searchStart = 0;
  }
  const GearsMessage& m = panel.message;
  bool over = false;
  switch (m.kind) {
    case GearsMessageKind::kBadTarget:
      over = m.detail != state.targetText;
      break;
    case GearsMessageKind::kRowChosen:
      over = m.detail != state.numText || m.detail2 != state.denText;
      break;
    case GearsMessageKind::kRowBusy:
      // The busy note lasts only while an action runs.
      over = !state.actions.busy();
      break;
    default:
      break;
  }
  if (over) panel.message = GearsMessage{};
}

// Text buffers and top come from a freshly built panel, so they follow the struct's defaults. The
// result, cells and selection are dropped together, so drawRow never indexes stale cells.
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
  panel.perStageCells.clear();
  panel.message = GearsMessage{};
  panel.searchStart = 0;
  panel.selectedRow = -1;
}

void drawGearsButton() {
  if (ImGui::Button(label(Word::kGearsButton), ImVec2(120, 38))) gearsPanel.open = true;
  controlHelp(text(Word::kHelpGearsButton));
}

WindowPlace gearsWindowFirstPlace(const ImVec2& display, float resultsTop) {
  // The exact window's place, a step down and to the right, so that both
  // title bars show when both windows are open; the step comes out of the
  // size, so the window still ends inside the display.
  constexpr float kStep = 40.0f;
  constexpr float kSmallest = 150.0f;
  // Example: an exact place at (100,200) sized 800x500 ends at (900,700). The gear window then
  // opens at (140,240) sized 760x460. Each dimension is at least 150, even if that reaches past
  // the exact window's end.
  WindowPlace place = exactWindowFirstPlace(display, resultsTop);
  const ImVec2 end(place.pos.x + place.size.x, place.pos.y + place.size.y);
  place.pos.x += kStep;
  place.pos.y += kStep;
  place.size.x = std::max(kSmallest, end.x - place.pos.x);
  place.size.y = std::max(kSmallest, end.y - place.pos.y);
  return place;
}

void drawGearsWindow() {
  // Runs before the open check, so a search that ends or is cancelled while the window is closed
  // still updates the message.
  updateGearsMessage(gearsPanel, appState);
  if (!gearsPanel.open) return;
  const WindowPlace place =
      gearsWindowFirstPlace(ImGui::GetIO().DisplaySize, exactPanel.resultsTop);
  ImGui::SetNextWindowPos(place.pos, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(place.size, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(1.0f);
  if (ImGui::Begin(gearsWindowName(), &gearsPanel.open)) {
    drawInputs();
    drawMessageLine();
    if (gearsPanel.result) {
      ImGui::Separator();
      drawResult(*gearsPanel.result);
    } else {
      ImGui::TextDisabled("%s", text(Word::kGearsEmptyHint));
    }
  }
  ImGui::End();
  // Closed: a search still running stops.
  if (!gearsPanel.open && appState.actions.busy() && appState.actions.name() == kGearsJobName) {
    appState.actions.cancel();
  }
}
