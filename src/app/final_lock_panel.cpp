#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "app/app.h"
#include "app/control_help.h"
#include "app/full_text_tooltip.h"
#include "app/language/language.h"
#include "app/message_line.h"
#include "app/plot_panels.h"
#include "app/system_error_text.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_jobs.h"
#include "report/lock_summary.h"
#include "report/report_file.h"
#include "target_text/target_text.h"

ExportField exportField;

namespace {

std::string_view targetText() {
  return std::string_view(appState.targetText, strnlen(appState.targetText, kTargetTextSize));
}

// The lock was computed for another text than the target box holds now: what
// is copied or saved is true of that earlier target only.
bool lockIsOfEarlierTarget() {
  return appState.lockTargetText != targetText();
}

// A new message of the area, which replaces the one before: any action of the
// area ends the older messages.
void setNote(LockNote note) {
  exportField.note = note;
  exportField.earlierTarget = lockIsOfEarlierTarget();
  exportField.noteStarts = appState.actions.starts();
  exportField.notePerpetual = appState.perpetual.running.load();
  exportField.noteTarget = std::string(targetText());
}

bool isExportNote(LockNote note) {
  return note == LockNote::kSaved || note == LockNote::kNotSaved ||
         note == LockNote::kFileMissingName || note == LockNote::kFileExists;
}

bool changesTheLock(const std::string& jobName) {
  return jobName == kPipelineJobName || jobName == kHandJobName;
}

// A note is true of the lock, the rows and the target it came with: a run that
// remakes them (full, Mano, a row's, the perpetual one) or another target text
// ends it, and so does a run that dropped the export's mark. The jobs of the
// other windows leave it.
void endStaleNote() {
  ExportField& field = exportField;
  if (field.note == LockNote::kNone) return;
  const ActionWorker& actions = appState.actions;
  const bool runStarted =
      (actions.busy() && actions.starts() > field.noteStarts && changesTheLock(actions.name())) ||
      (actions.lastEnded().start > field.noteStarts && changesTheLock(actions.lastEnded().name)) ||
      (appState.perpetual.running.load() && !field.notePerpetual);
  const bool saveForgotten = field.note == LockNote::kSaved && !appState.reportSaved;
  if (runStarted || saveForgotten || field.noteTarget != targetText()) {
    field.note = LockNote::kNone;
  }
}

// "Annulla" on the Stage 2 run of a Stage 1 row: the line says so until the
// area's next action.
void noteCancelledRowClick() {
  const EndedAction& ended = appState.actions.lastEnded();
  if (ended.cancelled && ended.start != 0 && ended.start == exportField.rowClickStart &&
      ended.start != exportField.cancelShown) {
    exportField.cancelShown = ended.start;
    setNote(LockNote::kCancelled);
  }
}

// The path as the user will recognise it: absolute, without "." and "..".
std::string fullPath(const char* path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? std::string(path) : absolute.lexically_normal().string();
}

void exportNow() {
  if (exportReport(appState, exportField.path)) {
    setNote(LockNote::kSaved);
    exportField.savedPath = fullPath(exportField.path);
  } else {
    setNote(LockNote::kNotSaved);
    exportField.failure = appState.reportErrno;
    exportField.failedPath = exportField.path;
  }
}

// A name with nothing but blanks is no file name: the user has yet to type one.
bool pathIsBlank(const char* path) {
  return std::string_view(path).find_first_not_of(" \t") == std::string_view::npos;
}

// `format` with its one "%s" replaced by `value`, however long `value` is.
std::string withValue(Word format, const std::string& value) {
  std::string line = text(format);
  const size_t at = line.find("%s");
  if (at != std::string::npos) line.replace(at, 2, value);
  return line;
}

// "Esporta su File (.txt / .csv)" and its path. A file in the way asks first
// (on the message line); a folder there cannot be replaced, and the export
// says so.
void drawExport() {
  ImGui::BeginDisabled(appState.actions.busy());
  if (ImGui::Button(label(Word::kExportToFile))) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(exportField.path, error);
    if (pathIsBlank(exportField.path)) {
      setNote(LockNote::kFileMissingName);
    } else if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
      setNote(LockNote::kFileExists);
    } else {
      exportNow();
    }
  }
  controlHelp(text(Word::kHelpExport));
  ImGui::SameLine(0, 6);
  ImGui::PushItemWidth(220);
  if (ImGui::InputText("##percorso", exportField.path, sizeof(exportField.path)) &&
      isExportNote(exportField.note)) {
    exportField.note = LockNote::kNone;
  }
  ImGui::PopItemWidth();
  controlHelp(text(Word::kHelpExportPath));
  ImGui::EndDisabled();
}

// The area's one message line, drawn whether or not it holds anything.
void drawMessageLine() {
  ExportField& field = exportField;
  MessageLine line;
  const std::string earlier = field.earlierTarget ? text(Word::kEarlierTargetMark) : "";
  switch (field.note) {
    case LockNote::kNone:
      break;
    case LockNote::kSaved:
      line.text(kTextGreen, withValue(Word::kSavedIn, field.savedPath) + earlier);
      break;
    case LockNote::kNotSaved:
      line.text(kTextRed,
                withValue(Word::kNotSaved, fileErrorText(field.failure, field.failedPath)));
      break;
    case LockNote::kFileMissingName:
      line.text(kTextRed, withValue(Word::kNotSaved, text(Word::kFileNameMissing)));
      break;
    case LockNote::kFileExists:
      line.text(kTextAmber, text(Word::kFileExists));
      if (line.button(label(Word::kReplace), text(Word::kHelpReplace))) exportNow();
      if (line.button(label(Word::kKeep), text(Word::kHelpKeep))) field.note = LockNote::kNone;
      break;
    case LockNote::kCopied:
      line.text(kTextGreen, text(Word::kCopiedReport) + earlier);
      break;
    case LockNote::kCancelled:
      line.text(kTextAmber, text(Word::kCancelled));
      break;
  }
  drawPlotSaveMessage(line, PlotSaveArea::kMain);
}

// The four lines of the lock. Every line wraps inside the region, which
// scrolls; a right click on a line copies its value. A lock of another target
// says so on its first line, inside the region, so that no control moves.
void drawLockSummary() {
  const LockResult& lock = appState.lock;
  beginFramedChild("RiepilogoAggancio", ImVec2(0, 145));
  if (lockIsOfEarlierTarget()) ImGui::TextColored(kTextAmber, "%s", text(Word::kEarlierTargetNote));
  textWrappedLine(text(Word::kNumeratorLine), lock.numerator);
  copyTextMenu("##numeratore", lock.numerator);
  textWrappedLine(text(Word::kDenominatorLine), lock.denominator);
  copyTextMenu("##denominatore", lock.denominator);
  ImGui::PushStyleColor(ImGuiCol_Text, kTextBlue);
  textWrappedLine(text(Word::kRatioLine), lock.ratio);
  ImGui::PopStyleColor();
  copyTextMenu("##rapporto", lock.ratio);
  textWrappedLine(text(Word::kTargetLine), lock.target);
  copyTextMenu("##target", lock.target);
  ImGui::EndChild();
}

}  // namespace

void drawFinalLock() {
  endStaleNote();
  noteCancelledRowClick();
  const bool locked = !appState.lock.ratio.empty();
  if (locked) {
    const LockResult& lock = appState.lock;
    const int exact = countExactDigits(lock.ratio, lock.target);
    const int decimals = placesAfterSeparator(lock.target);
    ImGui::TextColored(kTextGreen, "%s", text(Word::kFinalLockTitle));
    ImGui::SameLine(0, 12);
    ImGui::TextColored(kTextAmber, text(Word::kExactDigitsCount), exact, decimals);
    ImGui::SameLine(0, 10);
    if (ImGui::Button(label(Word::kCopyReport))) {
      // The clipboard keeps its bytes; only the confirmation tells a lock of
      // an earlier target apart.
      ImGui::SetClipboardText(lockSummaryText(lock).c_str());
      setNote(LockNote::kCopied);
    }
    controlHelp(text(Word::kHelpCopyReport));
    ImGui::SameLine(0, 10);
    drawExport();
  }
  drawMessageLine();
  if (locked) drawLockSummary();
  ImGui::Spacing();
}
