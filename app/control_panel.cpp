/*
 * Draws the control half of the main window from top to bottom: the target box, the constant
 * generators, the parameter fields and the action row. Every field and button reads or writes the
 * global appState directly. drawParameters corrects the parameters after their inputs and returns
 * the Stage 2 cycle count; drawControlPanel hands that count back so that row clicks elsewhere use
 * it for the rest of the frame.
 */
#include <cstdint>
#include <limits>
#include <string>

#include "app/app.h"
#include "app/bounded_int_input.h"
#include "app/exact_panel.h"
#include "constants/constants.h"
#include "pipeline/perpetual_actions.h"
#include "pipeline/pipeline_actions.h"
#include "stage1/perpetual_range.h"
#include "stage1/range_threshold.h"
#include "target/target_text.h"

namespace {

// A one-line note under a box; nothing when the note is empty.
void drawNote(const std::string& note, const char* prefix = "") {
  // TextColored takes a format string, so the note goes in through %s and any '%' in it is shown
  // literally.
  if (!note.empty()) ImGui::TextColored(kTextAmber, "%s%s", prefix, note.c_str());
}

void drawTargetBox() {
  ImGui::TextColored(kTextBlue,
                     "STADIO 1: BRACCIA (MAPPATURA MATRICIALE INTERI)  --->  STADIO 2: MANO "
                     "(SNIFFING DECIMALE BIGINT BASE 10^9)");
  ImGui::Separator();
  ImGui::Spacing();
  ImGui::Text("Target (Costante o funzione fino a 8000 cifre):");
  panelNotes.targetPaste.inputTextMultiline("##target", appState.targetText,
                                            sizeof(appState.targetText), ImVec2(-1, 68));
  drawNote(panelNotes.targetWarning.line(appState.targetText));
  drawNote(panelNotes.targetPaste.note(appState.targetText));
  ImGui::Spacing();
}

void drawGenerators() {
  ImGui::PushItemWidth(110);
  inputBoundedInt("Cifre Costante", appState.constantDigits, 10, 8000);
  ImGui::PopItemWidth();

  // Read after the field above, so a generator button pressed on this frame uses the count as it
  // was just edited.
  const int32_t digits = appState.constantDigits;
  ImGui::SameLine(0, 15);
  if (ImGui::Button("Genera Pi Greco")) replaceTargetText(appState, computePi(digits));
  ImGui::SameLine(0, 10);
  if (ImGui::Button("Genera Eulero (e)")) replaceTargetText(appState, computeE(digits));
  ImGui::SameLine(0, 10);
  if (ImGui::Button("Genera Phi (Aureo)")) replaceTargetText(appState, computePhi(digits));
  ImGui::SameLine(0, 10);
  if (ImGui::Button("Genera Radice(2)")) replaceTargetText(appState, computeSqrt(2, digits));
  ImGui::Spacing();
}

// Returns the Stage 2 cycle count of the corrected parameters.
int32_t drawParameters() {
  // Used as the upper bound of the fields that have no practical ceiling. Divisore Forbice starts
  // at 2; the others start at 1.
  constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
  ImGui::PushItemWidth(150);
  inputBoundedInt("Max Den (Braccia)", appState.maxDen, 1, kIntMax);
  ImGui::SameLine(0, 20);
  ImGui::InputFloat("Soglia Range", &appState.rangeThreshold, 0.01f, 0.1f, "%.4f");
  ImGui::SameLine(0, 30);
  inputBoundedInt("Cicli (Mano)", appState.handCycles, 1, kIntMax);
  ImGui::SameLine(0, 20);
  inputBoundedInt("Divisore Forbice", appState.scissorDivisor, 2, kIntMax);
  ImGui::PopItemWidth();
  // Clamped after the input because InputFloat has no bounds of its own, and its step buttons
  // (0.01, 0.1) could move the value anywhere.
  appState.rangeThreshold = clampRangeThreshold(appState.rangeThreshold);

  ImGui::Spacing();
  // This depends on the target text as well as on the Cicli field, so it is computed again on
  // every frame.
  return radarCycleCount(appState.targetText, appState.handCycles);
}

void drawActions() {
  if (ImGui::Button("1+2. ESEGUI PIPELINE COMPLETA", ImVec2(260, 38))) runFullPipeline(appState);
  ImGui::SameLine(0, 12);
  // Read after the pipeline button, which stops a running worker first.
  if (appState.perpetual.running.load()) {
    if (ImGui::Button("STOP PERPETUO", ImVec2(130, 38))) stopPerpetualRange(appState.perpetual);
    ImGui::SameLine(0, -1);
    // The cast to long long matches %lld, whatever integer type the atomic holds.
    ImGui::TextColored(kTextAmber, "Den: %lld",
                       static_cast<long long>(appState.perpetual.currentDen.load()));
  } else {
    if (ImGui::Button("AVVIA RANGE PERPETUO", ImVec2(200, 38))) startPerpetualRange(appState);
  }
  ImGui::SameLine(0, 20);
  ImGui::PushItemWidth(110);
  panelNotes.numPaste.inputText("Num", appState.numText, sizeof(appState.numText));
  ImGui::SameLine(0, 10);
  panelNotes.denPaste.inputText("Den", appState.denText, sizeof(appState.denText));
  ImGui::PopItemWidth();
  ImGui::SameLine(0, 10);
  if (ImGui::Button("Solo Mano", ImVec2(110, 38))) runHandOnly(appState);
  ImGui::SameLine(0, 10);
  // This only opens the exact window; that window is drawn separately by drawExactWindow.
  drawExactButton();
  drawNote(panelNotes.numPaste.note(appState.numText), "Num: ");
  drawNote(panelNotes.denPaste.note(appState.denText), "Den: ");
}

}  // namespace

int32_t drawControlPanel() {
  drawTargetBox();
  drawGenerators();
  // Fixed for the rest of the frame: a click on a Stage 1 row runs Stage 2
  // with the count of the corrected parameters.
  const int32_t rowClickCycles = drawParameters();
  // The action row is drawn after drawParameters, so its buttons read the parameters already
  // corrected on this frame.
  drawActions();
  return rowClickCycles;
}
