#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "app/action_progress_line.h"
#include "app/app.h"
#include "app/bounded_int_input.h"
#include "app/control_help.h"
#include "app/exact_panel.h"
#include "app/expression_generator.h"
#include "app/gears_panel.h"
#include "app/language/language.h"
#include "app/language/language_switch.h"
#include "app/message_line.h"
#include "constants/constants.h"
#include "pipeline/perpetual_actions.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_jobs.h"
#include "stage1/perpetual_range.h"
#include "stage1/range_threshold.h"
#include "target_text/double_holds_target.h"
#include "target_text/target_text.h"

namespace {

// An action of the panel reads or writes the three text fields, and ends
// the panel's older messages: the paste notes, the expression's error and
// the note of a cancelled job.
void endPanelMessages() {
  panelNotes.targetPaste.clear();
  panelNotes.numPaste.clear();
  panelNotes.denPaste.clear();
  endExpressionError();
  panelNotes.startsAtLastAction = appState.actions.starts();
}

// The panel's own jobs, by the names they run under. A click on a Stage 1
// row runs Mano too, but from the results area, whose line tells its cancel.
bool isPanelJob(const EndedAction& ended) {
  if (ended.start == exportField.rowClickStart) return false;
  return ended.name == kPipelineJobName || ended.name == kHandJobName ||
         ended.name == kExpressionJobName;
}

// A job of the panel was cancelled, and the panel has done nothing since.
bool panelJobCancelled() {
  const EndedAction& ended = appState.actions.lastEnded();
  return ended.cancelled && isPanelJob(ended) && ended.start == appState.actions.starts() &&
         ended.start > panelNotes.startsAtLastAction.value_or(0);
}

void drawTargetBox(bool busy) {
  ImGui::TextColored(kTextBlue, "%s", text(Word::kControlTitle));
  drawLanguageSwitch();
  ImGui::Separator();
  ImGui::Spacing();
  // While an action runs, the fields and buttons that actions read are
  // disabled: the running one has read them, and only one runs at a time.
  ImGui::BeginDisabled(busy);
  ImGui::TextUnformatted(text(Word::kTargetLabel));
  panelNotes.targetPaste.inputTextMultiline("##target", appState.targetText,
                                            sizeof(appState.targetText), ImVec2(-1, 68));
  controlHelp(text(Word::kHelpTarget));
  // Always drawn, so that the line below never moves as the count changes.
  const int32_t decimals = placesAfterSeparator(normalizeTargetText(
      std::string_view(appState.targetText, strnlen(appState.targetText, kTargetTextSize))));
  if (decimals == 1) {
    ImGui::TextDisabled("%s", text(Word::kTargetDecimalsOne));
  } else {
    char count[64];
    std::snprintf(count, sizeof count, text(Word::kTargetDecimals), static_cast<int>(decimals));
    ImGui::TextDisabled("%s", count);
  }
  ImGui::Spacing();
}

void generatorButton(Word name, Word help, std::string (*generate)(int32_t)) {
  if (ImGui::Button(label(name))) {
    endPanelMessages();
    replaceTargetText(appState, generate(appState.constantDigits));
  }
  controlHelp(text(help));
}

void drawGenerators() {
  ImGui::PushItemWidth(110);
  inputBoundedInt(label(Word::kConstantDigits), appState.constantDigits, 10, 8000);
  controlHelp(text(Word::kHelpConstantDigits));
  ImGui::PopItemWidth();

  // Under 100 ms each at 8000 digits: they run in the frame of the click.
  ImGui::SameLine(0, 15);
  generatorButton(Word::kGeneratePi, Word::kHelpGeneratePi, computePi);
  ImGui::SameLine(0, 10);
  generatorButton(Word::kGenerateE, Word::kHelpGenerateE, computeE);
  ImGui::SameLine(0, 10);
  generatorButton(Word::kGeneratePhi, Word::kHelpGeneratePhi, computePhi);
  ImGui::SameLine(0, 10);
  generatorButton(Word::kGenerateSqrt2, Word::kHelpGenerateSqrt2,
                  [](int32_t digits) { return computeSqrt(2, digits); });
  ImGui::SameLine(0, 20);
  drawExpressionGenerator();
  ImGui::Spacing();
}

// Returns the Stage 2 cycle count of the corrected parameters.
int32_t drawParameters() {
  constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
  ImGui::PushItemWidth(150);
  inputBoundedInt(label(Word::kMaxDen), appState.maxDen, 1, kIntMax);
  controlHelp(text(Word::kHelpMaxDen));
  ImGui::SameLine(0, 20);
  ImGui::InputFloat(label(Word::kRangeThreshold), &appState.rangeThreshold, 0.01f, 0.1f, "%.4f");
  controlHelp(text(Word::kHelpThreshold));
  ImGui::SameLine(0, 30);
  inputBoundedInt(label(Word::kHandCycles), appState.handCycles, 1, kIntMax);
  controlHelp(text(Word::kHelpHandCycles));
  ImGui::SameLine(0, 20);
  inputBoundedInt(label(Word::kScissorDivisor), appState.scissorDivisor, 2, kIntMax);
  controlHelp(text(Word::kHelpScissorDivisor));
  ImGui::PopItemWidth();
  appState.rangeThreshold = clampRangeThreshold(appState.rangeThreshold);

  ImGui::Spacing();
  return radarCycleCount(appState.targetText, appState.handCycles);
}

constexpr float kStartWidth = 200;
constexpr float kStopWidth = 130;

std::string perpetualCounterText(long long den) {
  char counter[64];
  std::snprintf(counter, sizeof counter, text(Word::kPerpetualCounter), den);
  return counter;
}

// The perpetual range's place in the action row: its start button, or its
// stop button and counter, in a width that fits either, the counter at ten
// digits, so that the controls after it stay put as it starts, counts and
// stops.
float perpetualSlotWidth() {
  const float counter = ImGui::CalcTextSize(perpetualCounterText(9999999999LL).c_str()).x;
  return std::max(kStartWidth, kStopWidth + ImGui::GetStyle().ItemSpacing.x + counter);
}

void drawPerpetualSlot(bool busy) {
  if (appState.perpetual.running.load()) {
    if (ImGui::Button(label(Word::kPerpetualStop), ImVec2(kStopWidth, 38))) {
      stopPerpetualRange(appState.perpetual);
      endPanelMessages();
    }
    controlHelp(text(Word::kHelpPerpetualStop));
    ImGui::SameLine(0, -1);
    ImGui::TextColored(
        kTextAmber, "%s",
        perpetualCounterText(static_cast<long long>(appState.perpetual.currentDen.load())).c_str());
  } else {
    ImGui::BeginDisabled(busy);
    if (ImGui::Button(label(Word::kPerpetualStart), ImVec2(kStartWidth, 38))) {
      endPanelMessages();
      panelNotes.perpetualTargetIsDouble = doubleHoldsTarget(
          std::string_view(appState.targetText, strnlen(appState.targetText, kTargetTextSize)));
      startPerpetualRange(appState);
    }
    controlHelp(text(Word::kHelpPerpetualStart));
    ImGui::EndDisabled();
  }
}

void drawActions(bool busy) {
  ImGui::BeginDisabled(busy);
  if (ImGui::Button(label(Word::kRunPipeline), ImVec2(260, 38))) {
    endPanelMessages();
    startFullPipelineJob(appState);
  }
  controlHelp(text(Word::kHelpPipeline));
  ImGui::EndDisabled();
  ImGui::SameLine(0, 12);
  // Read after the pipeline button, which stops a running worker first.
  const float slotX = ImGui::GetCursorPosX();
  drawPerpetualSlot(busy);
  ImGui::SameLine(slotX + perpetualSlotWidth() + 20);
  ImGui::BeginDisabled(busy);
  ImGui::PushItemWidth(110);
  panelNotes.numPaste.inputText(label(Word::kNum), appState.numText, sizeof(appState.numText));
  controlHelp(text(Word::kHelpNum));
  ImGui::SameLine(0, 10);
  panelNotes.denPaste.inputText(label(Word::kDen), appState.denText, sizeof(appState.denText));
  controlHelp(text(Word::kHelpDen));
  ImGui::PopItemWidth();
  ImGui::SameLine(0, 10);
  if (ImGui::Button(label(Word::kHandOnly), ImVec2(110, 38))) {
    endPanelMessages();
    startHandOnlyJob(appState);
  }
  controlHelp(text(Word::kHelpHandOnly));
  ImGui::EndDisabled();
  ImGui::SameLine(0, 10);
  drawExactButton();
  ImGui::SameLine(0, 10);
  drawGearsButton();
}

// The perpetual range's end, once its error is 0: true only for a target the
// double holds; otherwise the double has run out of digits, not the search.
std::string perpetualEndText() {
  const PerpetualRange& perpetual = appState.perpetual;
  if (!perpetual.running.load() || !perpetual.exactHit.load()) return {};
  // The counter shows the first denominator not tried; the hit is the
  // worker's last row, which this frame's sync has brought in.
  const long long hit = appState.rangeRows.empty()
                            ? static_cast<long long>(perpetual.currentDen.load()) - 1
                            : static_cast<long long>(appState.rangeRows.back().denominator);
  char end[320];
  std::snprintf(end, sizeof end,
                text(panelNotes.perpetualTargetIsDouble ? Word::kPerpetualExactHit
                                                        : Word::kPerpetualDoubleZero),
                hit);
  return end;
}

// A field's note, after its name.
void appendFieldNote(std::string& notes, Word field, const std::string& note) {
  if (note.empty()) return;
  if (!notes.empty()) notes += "  |  ";
  notes.append(text(field)).append(": ").append(note);
}

// The panel's one message line, under the action row: the running action
// with "Annulla" at its start, then the panel's messages.
void drawMessageLine(bool busy) {
  MessageLine line;
  if (busy) {
    line.next();
    drawActionProgressLine(appState.actions);
  }
  if (panelJobCancelled()) line.text(kTextAmber, text(Word::kCancelled));
  // Green for a search that cannot be beaten; amber where the double ran out.
  line.text(panelNotes.perpetualTargetIsDouble ? kTextGreen : kTextAmber, perpetualEndText());
  line.text(kTextRed, expressionErrorLine());

  std::string notes = panelNotes.targetWarning.line(appState.targetText);
  appendFieldNote(notes, Word::kTargetNoteName, panelNotes.targetPaste.note(appState.targetText));
  const std::string& fraction = panelNotes.fractionWarning.line(appState.numText, appState.denText);
  if (!fraction.empty()) {
    if (!notes.empty()) notes += "  |  ";
    notes += fraction;
  }
  appendFieldNote(notes, Word::kNum, panelNotes.numPaste.note(appState.numText));
  appendFieldNote(notes, Word::kDen, panelNotes.denPaste.note(appState.denText));
  line.text(kTextAmber, notes);
}

}  // namespace

int32_t drawControlPanel() {
  // Before the panel's first frame, none of its jobs has ended.
  if (!panelNotes.startsAtLastAction) panelNotes.startsAtLastAction = appState.actions.starts();
  const bool busy = appState.actions.busy();
  drawTargetBox(busy);
  drawGenerators();
  // Fixed for the rest of the frame: a click on a Stage 1 row runs Stage 2
  // with the count of the corrected parameters.
  const int32_t rowClickCycles = drawParameters();
  ImGui::EndDisabled();
  drawActions(busy);
  drawMessageLine(busy);
  return rowClickCycles;
}
