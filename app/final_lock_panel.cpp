/*
 * Draws the final-lock section from appState.lock. A header line shows how many of the target's
 * decimal places the ratio matches and offers buttons to copy a full summary or export the report,
 * followed by the save outcome. Below it, a bordered scrolling region lists the numerator,
 * denominator, ratio and target, each wrapped, each with a right-click menu that copies its value.
 */
#include <string>

#include "app/app.h"
#include "pipeline/pipeline_actions.h"
#include "report/lock_summary.h"
#include "report/report_file.h"
#include "target/target_text.h"

namespace {

// The context menu of the line just drawn, which copies `value`.
void copyValueMenu(const char* id, const std::string& value) {
  // The text lines have no ID of their own, so each menu gets an explicit id. It opens on a right
  // click over the line drawn just before it.
  if (ImGui::BeginPopupContextItem(id)) {
    if (ImGui::MenuItem("Copia valore")) ImGui::SetClipboardText(value.c_str());
    ImGui::EndPopup();
  }
}

}  // namespace

void drawFinalLock() {
  const LockResult& lock = appState.lock;
  // Exact matching digits compared with the target's places after the separator, shown for example
  // as "[12 / 50 cifre esatte]".
  const int exact = countExactDigits(lock.ratio, lock.target);
  const int decimals = placesAfterSeparator(lock.target);

  ImGui::TextColored(kTextGreen, "AGGANCIO FINALE:");
  ImGui::SameLine(0, 12);
  ImGui::TextColored(kTextAmber, "[%d / %d cifre esatte]", exact, decimals);
  ImGui::SameLine(0, 10);
  if (ImGui::Button("Copia Report Completo")) {
    ImGui::SetClipboardText(lockSummaryText(lock).c_str());
  }
  ImGui::SameLine(0, 10);
  if (ImGui::Button("Esporta su File (.txt / .csv)")) exportReport(appState, kReportFileName);
  if (appState.reportSaved) {
    ImGui::SameLine(0, 10);
    ImGui::TextColored(kTextGreen, "Salvato!");
  }
  if (!appState.reportError.empty()) {
    ImGui::SameLine(0, 10);
    textColoredLine(kTextRed, "Non salvato: ", appState.reportError);
  }

  // Every line wraps inside the region, which scrolls; a right click on a
  // line copies its value.
  beginFramedChild("RiepilogoAggancio", ImVec2(0, 145));
  textWrappedLine(kNumeratorLabel, lock.numerator);
  copyValueMenu("##numeratore", lock.numerator);
  textWrappedLine(kDenominatorLabel, lock.denominator);
  copyValueMenu("##denominatore", lock.denominator);
  ImGui::PushStyleColor(ImGuiCol_Text, kTextBlue);
  textWrappedLine(kRatioLabel, lock.ratio);
  ImGui::PopStyleColor();
  copyValueMenu("##rapporto", lock.ratio);
  textWrappedLine(kTargetLabel, lock.target);
  copyValueMenu("##target", lock.target);
  ImGui::EndChild();
  ImGui::Spacing();
}
