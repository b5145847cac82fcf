#include <filesystem>
#include <string>
#include <system_error>

#include "app/app.h"
#include "app/control_help.h"
#include "app/full_text_tooltip.h"
#include "app/system_error_text.h"
#include "pipeline/pipeline_actions.h"
#include "report/lock_summary.h"
#include "report/report_file.h"
#include "target_text/target_text.h"

ExportField exportField;

namespace {

// The path as the user will recognise it: absolute, without "." and "..".
std::string fullPath(const char* path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? std::string(path) : absolute.lexically_normal().string();
}

void exportNow() {
  exportField.confirming = false;
  exportField.savedPath.clear();
  if (exportReport(appState, exportField.path)) exportField.savedPath = fullPath(exportField.path);
}

// "Esporta su File (.txt / .csv)", its path, and what came of the last export.
// Replacing a file that exists takes a second, confirming click.
void drawExport() {
  const bool busy = appState.actions.busy();
  ImGui::BeginDisabled(busy);
  if (ImGui::Button("Esporta su File (.txt / .csv)")) {
    // A file in the way asks first; a folder there cannot be replaced, and
    // the export says so.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(exportField.path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
      exportField.confirming = true;
    } else {
      exportNow();
    }
  }
  controlHelp(kHelpExport);
  ImGui::SameLine(0, 6);
  ImGui::PushItemWidth(220);
  if (ImGui::InputText("##percorso", exportField.path, sizeof(exportField.path))) {
    exportField.confirming = false;
  }
  ImGui::PopItemWidth();
  controlHelp(kHelpExportPath);
  ImGui::EndDisabled();

  if (exportField.confirming) {
    ImGui::SameLine(0, 10);
    ImGui::TextColored(kTextAmber, "Il file esiste già:");
    ImGui::SameLine(0, 6);
    if (ImGui::Button("Sostituisci")) exportNow();
    controlHelp(kHelpReplace);
    ImGui::SameLine(0, 6);
    if (ImGui::Button("No")) exportField.confirming = false;
    controlHelp(kHelpKeep);
  } else if (appState.reportSaved) {
    ImGui::SameLine(0, 10);
    textColoredLine(kTextGreen, "Salvato in ", exportField.savedPath);
  } else if (!appState.reportError.empty()) {
    ImGui::SameLine(0, 10);
    textColoredLine(
        kTextRed, "Non salvato: ", italianSystemError(appState.reportErrno, appState.reportError));
  }
}

}  // namespace

void drawFinalLock() {
  const LockResult& lock = appState.lock;
  const int exact = countExactDigits(lock.ratio, lock.target);
  const int decimals = placesAfterSeparator(lock.target);

  ImGui::TextColored(kTextGreen, "AGGANCIO FINALE:");
  ImGui::SameLine(0, 12);
  ImGui::TextColored(kTextAmber, "[%d / %d cifre esatte]", exact, decimals);
  ImGui::SameLine(0, 10);
  if (ImGui::Button("Copia Report Completo")) {
    ImGui::SetClipboardText(lockSummaryText(lock).c_str());
  }
  controlHelp(kHelpCopyReport);
  ImGui::SameLine(0, 10);
  drawExport();

  // Every line wraps inside the region, which scrolls; a right click on a
  // line copies its value. A lock of another target says so on its first
  // line, inside the region, so that no control moves.
  beginFramedChild("RiepilogoAggancio", ImVec2(0, 145));
  if (appState.lockTargetText != appState.targetText) {
    ImGui::TextColored(kTextAmber, "%s", kEarlierTargetNote);
  }
  textWrappedLine(kNumeratorLabel, lock.numerator);
  copyTextMenu("##numeratore", lock.numerator);
  textWrappedLine(kDenominatorLabel, lock.denominator);
  copyTextMenu("##denominatore", lock.denominator);
  ImGui::PushStyleColor(ImGuiCol_Text, kTextBlue);
  textWrappedLine(kRatioLabel, lock.ratio);
  ImGui::PopStyleColor();
  copyTextMenu("##rapporto", lock.ratio);
  textWrappedLine(kTargetLabel, lock.target);
  copyTextMenu("##target", lock.target);
  ImGui::EndChild();
  ImGui::Spacing();
}
