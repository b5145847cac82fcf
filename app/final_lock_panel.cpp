#include "app/app.h"
#include "pipeline/lock_summary.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/report_file.h"

void drawFinalLock() {
  const LockResult& lock = appState.lock;
  const int exact = countExactDigits(lock.ratio, lock.target);
  const int decimals = lockDecimalCount(lock.target);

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

  beginFramedChild("RiepilogoAggancio", ImVec2(0, 145));
  textWrappedLine("Numeratore:   ", appState.lock.numerator);
  textWrappedLine("Denominatore: ", appState.lock.denominator);
  textColoredLine(kTextBlue, "Rapporto:     ", appState.lock.ratio);
  textWrappedLine("Target:       ", appState.lock.target);
  ImGui::EndChild();
  ImGui::Spacing();
}
