#include <cstdint>
#include <limits>
#include <string>

#include "app/action_progress_line.h"
#include "app/app.h"
#include "app/bounded_int_input.h"
#include "app/control_help.h"
#include "app/exact_panel.h"
#include "app/expression_generator.h"
#include "app/gears_panel.h"
#include "app/language/language_switch.h"
#include "constants/constants.h"
#include "pipeline/perpetual_actions.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_jobs.h"
#include "stage1/perpetual_range.h"
#include "stage1/range_threshold.h"
#include "target_text/target_text.h"

namespace {

// Notes are drawn where they move no control: beside the target's label, and
// on the line kept under the action row.
void drawNoteBeside(const std::string& note, const char* prefix = "") {
  if (note.empty()) return;
  ImGui::SameLine(0, 16);
  ImGui::TextColored(kTextAmber, "%s%s", prefix, note.c_str());
}

// An action of the panel reads or writes the three text fields: their paste
// notes are over.
void endFieldNotes() {
  panelNotes.targetPaste.clear();
  panelNotes.numPaste.clear();
  panelNotes.denPaste.clear();
}

void drawTargetBox(bool busy) {
  ImGui::TextColored(kTextBlue,
                     "STADIO 1: BRACCIA (MAPPATURA MATRICIALE INTERI)  --->  STADIO 2: MANO "
                     "(SNIFFING DECIMALE BIGINT BASE 10^9)");
  drawLanguageSwitch();
  ImGui::Separator();
  ImGui::Spacing();
  // While an action runs, the fields and buttons that actions read are
  // disabled: the running one has read them, and only one runs at a time.
  ImGui::BeginDisabled(busy);
  ImGui::Text("Target (Costante o funzione fino a 8000 cifre):");
  drawNoteBeside(panelNotes.targetWarning.line(appState.targetText));
  drawNoteBeside(panelNotes.targetPaste.note(appState.targetText));
  panelNotes.targetPaste.inputTextMultiline("##target", appState.targetText,
                                            sizeof(appState.targetText), ImVec2(-1, 68));
  controlHelp(kHelpTarget);
  ImGui::Spacing();
}

void generatorButton(const char* label, const char* help, std::string (*generate)(int32_t)) {
  if (ImGui::Button(label)) {
    endFieldNotes();
    replaceTargetText(appState, generate(appState.constantDigits));
  }
  controlHelp(help);
}

void drawGenerators() {
  ImGui::PushItemWidth(110);
  inputBoundedInt("Cifre Costante", appState.constantDigits, 10, 8000);
  controlHelp(kHelpConstantDigits);
  ImGui::PopItemWidth();

  // Under 100 ms each at 8000 digits: they run in the frame of the click.
  ImGui::SameLine(0, 15);
  generatorButton("Genera Pi Greco", kHelpGeneratePi, computePi);
  ImGui::SameLine(0, 10);
  generatorButton("Genera Eulero (e)", kHelpGenerateE, computeE);
  ImGui::SameLine(0, 10);
  generatorButton("Genera Phi (Aureo)", kHelpGeneratePhi, computePhi);
  ImGui::SameLine(0, 10);
  generatorButton("Genera Radice(2)", kHelpGenerateSqrt2,
                  [](int32_t digits) { return computeSqrt(2, digits); });
  ImGui::SameLine(0, 20);
  drawExpressionGenerator();
  ImGui::Spacing();
}

// Returns the Stage 2 cycle count of the corrected parameters.
int32_t drawParameters() {
  constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
  ImGui::PushItemWidth(150);
  inputBoundedInt("Max Den (Braccia)", appState.maxDen, 1, kIntMax);
  controlHelp(kHelpMaxDen);
  ImGui::SameLine(0, 20);
  ImGui::InputFloat("Soglia Range", &appState.rangeThreshold, 0.01f, 0.1f, "%.4f");
  controlHelp(kHelpThreshold);
  ImGui::SameLine(0, 30);
  inputBoundedInt("Cicli (Mano)", appState.handCycles, 1, kIntMax);
  controlHelp(kHelpHandCycles);
  ImGui::SameLine(0, 20);
  inputBoundedInt("Divisore Forbice", appState.scissorDivisor, 2, kIntMax);
  controlHelp(kHelpScissorDivisor);
  ImGui::PopItemWidth();
  appState.rangeThreshold = clampRangeThreshold(appState.rangeThreshold);

  ImGui::Spacing();
  return radarCycleCount(appState.targetText, appState.handCycles);
}

// Returns the left edge of the Num field, under which its notes go.
float drawActions(bool busy) {
  ImGui::BeginDisabled(busy);
  if (ImGui::Button("1+2. ESEGUI PIPELINE COMPLETA", ImVec2(260, 38))) {
    endFieldNotes();
    startFullPipelineJob(appState);
  }
  controlHelp(kHelpPipeline);
  ImGui::EndDisabled();
  ImGui::SameLine(0, 12);
  // Read after the pipeline button, which stops a running worker first.
  if (appState.perpetual.running.load()) {
    if (ImGui::Button("STOP PERPETUO", ImVec2(130, 38))) stopPerpetualRange(appState.perpetual);
    controlHelp(kHelpPerpetualStop);
    ImGui::SameLine(0, -1);
    ImGui::TextColored(kTextAmber, "Den: %lld",
                       static_cast<long long>(appState.perpetual.currentDen.load()));
  } else {
    ImGui::BeginDisabled(busy);
    if (ImGui::Button("AVVIA RANGE PERPETUO", ImVec2(200, 38))) {
      endFieldNotes();
      startPerpetualRange(appState);
    }
    controlHelp(kHelpPerpetualStart);
    ImGui::EndDisabled();
  }
  ImGui::SameLine(0, 20);
  ImGui::BeginDisabled(busy);
  ImGui::PushItemWidth(110);
  const float numX = ImGui::GetCursorPosX();
  panelNotes.numPaste.inputText("Num", appState.numText, sizeof(appState.numText));
  controlHelp(kHelpNum);
  ImGui::SameLine(0, 10);
  panelNotes.denPaste.inputText("Den", appState.denText, sizeof(appState.denText));
  controlHelp(kHelpDen);
  ImGui::PopItemWidth();
  ImGui::SameLine(0, 10);
  if (ImGui::Button("Solo Mano", ImVec2(110, 38))) {
    endFieldNotes();
    startHandOnlyJob(appState);
  }
  controlHelp(kHelpHandOnly);
  ImGui::EndDisabled();
  ImGui::SameLine(0, 10);
  drawExactButton();
  ImGui::SameLine(0, 10);
  drawGearsButton();
  return numX;
}

// The line under the action row, kept whether or not it holds anything, so
// that a note coming or going never moves the results: the running action
// with "Annulla", the perpetual range's exact hit, and the notes of Num and Den.
void drawStatusLine(bool busy, float numX) {
  ImGui::Dummy(ImVec2(0, ImGui::GetFrameHeight()));
  ImGui::SameLine(0, 0);
  if (busy) {
    drawActionProgressLine(appState.actions);
    ImGui::SameLine(0, 20);
  }
  const PerpetualRange& perpetual = appState.perpetual;
  if (perpetual.running.load() && perpetual.exactHit.load()) {
    // The counter shows the first denominator not tried; the hit is the
    // worker's last row, which this frame's sync has brought in.
    const long long hit = appState.rangeRows.empty()
                              ? static_cast<long long>(perpetual.currentDen.load()) - 1
                              : static_cast<long long>(appState.rangeRows.back().denominator);
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(kTextGreen, "Colpo esatto a Den %lld: nessuna frazione può fare meglio",
                       hit);
    ImGui::SameLine(0, 20);
  }
  std::string fieldNotes = panelNotes.fractionWarning.line(appState.numText, appState.denText);
  for (const auto& [prefix, note] :
       {std::pair{"Num: ", &panelNotes.numPaste.note(appState.numText)},
        std::pair{"Den: ", &panelNotes.denPaste.note(appState.denText)}}) {
    if (note->empty()) continue;
    if (!fieldNotes.empty()) fieldNotes += "  |  ";
    fieldNotes.append(prefix).append(*note);
  }
  if (!fieldNotes.empty()) {
    if (ImGui::GetCursorPosX() < numX) ImGui::SameLine(numX);
    ImGui::AlignTextToFramePadding();
    ImGui::TextColored(kTextAmber, "%s", fieldNotes.c_str());
  } else {
    ImGui::NewLine();
  }
}

}  // namespace

int32_t drawControlPanel() {
  const bool busy = appState.actions.busy();
  drawTargetBox(busy);
  drawGenerators();
  // Fixed for the rest of the frame: a click on a Stage 1 row runs Stage 2
  // with the count of the corrected parameters.
  const int32_t rowClickCycles = drawParameters();
  ImGui::EndDisabled();
  const float numX = drawActions(busy);
  drawStatusLine(busy, numX);
  return rowClickCycles;
}
