/*
 * Carries the actions on the application state: a full run (Stage 1 scan, then Stage 2 radar on
 * the best row), a radar-only run, picking a table row, replacing the target and exporting the
 * report. Num and Den are fixed-size text buffers that every Stage 2 run reads back through
 * bufferText, so each action writes them before calling runRadarOnFields. A full run first stops
 * and empties the perpetual worker's list, so the table it writes is not overwritten by a later
 * sync.
 */
#include "pipeline/pipeline_actions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "report/report_file.h"
#include "stage1/stage1_scan.h"
#include "target/target_text.h"

namespace {

// The length stops at the first NUL or at N, so a buffer with no terminator is never read past its
// end.
template <size_t N>
std::string bufferText(const char (&buffer)[N]) {
  return std::string(buffer, strnlen(buffer, N));
}

template <size_t N>
void writeInteger(char (&buffer)[N], long long value) {
  // snprintf cuts the digits to N - 1 characters and always terminates.
  std::snprintf(buffer, N, "%lld", value);
}

// Stage 2 on the target text as typed and the fraction now in Num and Den.
void runRadarOnFields(AppState& state, const std::string& targetText, int32_t cycles,
                      const RadarProgress& progress = RadarProgress{}) {
  const std::string denominator = bufferText(state.denText);
  const std::string numerator = bufferText(state.numText);
  runRadar(targetText, numerator, denominator, cycles, state.scissorDivisor, state.lock.numerator,
           state.lock.denominator, state.lock.ratio, state.lock.target, state.radarLog, progress);
}

}  // namespace

void writeTextBuffer(char* buffer, size_t size, std::string_view text) {
  if (size == 0) return;
  // As "%s" would: the text ends at its first NUL, and the buffer keeps room
  // for the terminator.
  size_t length = text.find('\0');
  if (length == std::string_view::npos) length = text.size();
  // For example, size 4 and "hello" copy "hel" and put the NUL at index 3.
  if (length > size - 1) length = size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

void runFullPipeline(AppState& state, const RadarProgress& progress) {
  PerpetualRange& perpetual = state.perpetual;
  stopPerpetualRange(perpetual);
  {
    std::lock_guard<std::mutex> lock(perpetual.mutex);
    // Bumping the generation marks the perpetual list as a new one, and a table generation of 0
    // matches no list, so syncPerpetualRows never treats this scan's table as an earlier stretch
    // of the worker's rows.
    perpetual.rows.clear();
    ++perpetual.generation;
  }
  state.rangeRowsGeneration = 0;

  state.reportSaved = false;
  state.reportError.clear();
  const std::string rawTarget = bufferText(state.targetText);
  const double target = parseTargetValue(normalizeTargetText(rawTarget));
  state.rangeRows = scanBestApproximations(
      target, state.maxDen, static_cast<double>(state.rangeThreshold), &state.rangeRowsDropped);
  if (state.rangeRows.empty()) {
    state.selectedRow = -1;
    // A target that does not round into 64 bits (nan, inf, 1e400, 1e19) has
    // no nearest numerator; Stage 2 then starts from 0/1.
    writeInteger(state.numText, roundsIntoInt64(target) ? std::llround(target) : 0);
    writeTextBuffer(state.denText, "1");
  } else {
    // The rows come with falling errors, so the last one is the closest fraction found.
    const RangeEntry& best = state.rangeRows.back();
    state.selectedRow = static_cast<int32_t>(state.rangeRows.size() - 1);
    writeInteger(state.numText, best.numerator);
    writeInteger(state.denText, best.denominator);
  }

  // Stage 2 gets the target as typed, not normalised, since its decimal count is read from that
  // text.
  runRadarOnFields(state, rawTarget, radarCycleCount(rawTarget, state.handCycles), progress);
}

void runHandOnly(AppState& state, const RadarProgress& progress) {
  state.reportSaved = false;
  state.reportError.clear();
  const std::string target = bufferText(state.targetText);
  runRadarOnFields(state, target, radarCycleCount(target, state.handCycles), progress);
}

void selectRangeRow(AppState& state, int32_t index, int32_t cycles) {
  // An index outside the table is ignored, leaving the selection and the Num and Den fields as
  // they were.
  if (index < 0 || static_cast<size_t>(index) >= state.rangeRows.size()) return;
  const RangeEntry row = state.rangeRows[static_cast<size_t>(index)];
  state.selectedRow = index;
  writeInteger(state.numText, row.numerator);
  writeInteger(state.denText, row.denominator);
  // Here the caller's cycle count is used as given, without radarCycleCount.
  runRadarOnFields(state, bufferText(state.targetText), cycles);
}

void replaceTargetText(AppState& state, std::string_view text) {
  writeTextBuffer(state.targetText, text);
}

bool exportReport(AppState& state, const char* fileName) {
  // Cleared first, so that an error number left by an earlier call is not reported for this write.
  errno = 0;
  state.reportSaved =
      writeReportFile(fileName != nullptr ? fileName : kReportFileName, state.lock.target,
                      state.rangeRows, state.lock.numerator, state.lock.denominator,
                      state.lock.ratio, state.radarLog, state.rangeRowsDropped);
  // errno is read right after the write, before clear() or strerror can change it.
  const int error = errno;
  if (state.reportSaved) {
    state.reportError.clear();
  } else {
    // A failure that left no error number still needs a reason on screen.
    state.reportError = error != 0 ? std::strerror(error) : "errore di scrittura";
  }
  return state.reportSaved;
}
