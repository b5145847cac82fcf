/*
 * Session actions for the window and the command line: the full pipeline, the hand-only run,
 * selecting a Stage 1 row, replacing the target text and exporting the report. The run actions
 * build their inputs from the state, compute into a separate run object, and then give that object
 * to an apply function that writes it back into the state.
 */
#include "pipeline/pipeline_actions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "pipeline/pipeline_run.h"
#include "report/report_file.h"
#include "target_text/target_text.h"

// Example: a buffer of size 4 and the text "abcdef" get "abc" and a NUL. A size of zero writes
// nothing, not even the terminator.
void writeTextBuffer(char* buffer, size_t size, std::string_view text) {
  if (size == 0) return;
  // As "%s" would: the text ends at its first NUL, and the buffer keeps room
  // for the terminator.
  size_t length = text.find('\0');
  if (length == std::string_view::npos) length = text.size();
  if (length > size - 1) length = size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

void runFullPipeline(AppState& state, const RadarProgress& progress) {
  stopPerpetualForPipeline(state);
  PipelineRun run;
  computeFullPipeline(runInputsOf(state), run, progress);
  applyFullPipeline(state, std::move(run));
}

void runHandOnly(AppState& state, const RadarProgress& progress) {
  const RunInputs inputs = runInputsOf(state);
  HandRun run;
  computeHand(inputs, radarCycleCount(inputs.target, inputs.handCycles), run, progress);
  applyHand(state, std::move(run), true);
}

bool markRangeRow(AppState& state, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= state.rangeRows.size()) return false;
  // An index outside the table returns false before anything changes, so the selection and the
  // fraction texts stay as they were.
  const RangeEntry row = state.rangeRows[static_cast<size_t>(index)];
  state.selectedRow = index;
  // snprintf bounds both writes to the fraction buffers.
  std::snprintf(state.numText, sizeof(state.numText), "%lld",
                static_cast<long long>(row.numerator));
  std::snprintf(state.denText, sizeof(state.denText), "%lld",
                static_cast<long long>(row.denominator));
  return true;
}

void selectRangeRow(AppState& state, int32_t index, int32_t cycles) {
  if (!markRangeRow(state, index)) return;
  HandRun run;
  computeHand(runInputsOf(state), cycles, run, RadarProgress{});
  applyHand(state, std::move(run), false);
}

void replaceTargetText(AppState& state, std::string_view text) {
  writeTextBuffer(state.targetText, text);
}

bool exportReport(AppState& state, const char* fileName) {
  // errno is cleared first, so a failure that sets no error number reads as 0 rather than a value
  // left by an earlier call.
  errno = 0;
  state.reportSaved =
      writeReportFile(fileName != nullptr ? fileName : kReportFileName, state.lock.target,
                      state.rangeRows, state.lock.numerator, state.lock.denominator,
                      state.lock.ratio, state.radarLog, state.rangeRowsDropped);
  const int error = errno;
  // The error number is kept only on failure, and a success resets it to 0.
  state.reportErrno = state.reportSaved ? 0 : error;
  if (state.reportSaved) {
    state.reportError.clear();
  } else {
    // A failure that left no error number still needs a reason on screen.
    state.reportError = error != 0 ? std::strerror(error) : "errore di scrittura";
  }
  return state.reportSaved;
}
