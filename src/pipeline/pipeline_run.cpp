/*
 * Splits the pipeline into copy-in, compute and apply steps. runInputsOf snapshots the text
 * buffers and settings into RunInputs. computeHand and computeFullPipeline fill a HandRun or
 * PipelineRun from those inputs alone, without touching AppState, so they can run on any thread.
 * applyHand and applyFullPipeline then move the results into the state, and
 * stopPerpetualForPipeline changes the perpetual worker's rows only under its mutex.
 */
#include "pipeline/pipeline_run.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <utility>

#include "pipeline/pipeline_actions.h"
#include "stage1/stage1_scan.h"
#include "target_text/target_text.h"

namespace {

template <size_t N>
std::string bufferText(const char (&buffer)[N]) {
  // strnlen bounds the read to N, so a buffer with no terminator yields at most N characters.
  return std::string(buffer, strnlen(buffer, N));
}

// The saved flag, the error text and errno are reset together, so that the export status no longer
// describes an earlier run.
void clearExport(AppState& state) {
  state.reportSaved = false;
  state.reportError.clear();
  state.reportErrno = 0;
}

}  // namespace

RunInputs runInputsOf(const AppState& state) {
  RunInputs inputs;
  inputs.target = bufferText(state.targetText);
  inputs.numerator = bufferText(state.numText);
  inputs.denominator = bufferText(state.denText);
  inputs.maxDen = state.maxDen;
  inputs.threshold = static_cast<double>(state.rangeThreshold);
  inputs.handCycles = state.handCycles;
  inputs.scissorDivisor = state.scissorDivisor;
  return inputs;
}

bool computeHand(const RunInputs& inputs, int32_t cycles, HandRun& run,
                 const RadarProgress& progress) {
  // The target is recorded before the search, so the lock can later be tied to the text it was
  // computed from.
  run.inputTarget = inputs.target;
  return runRadar(inputs.target, inputs.numerator, inputs.denominator, cycles,
                  inputs.scissorDivisor, run.lock.numerator, run.lock.denominator, run.lock.ratio,
                  run.lock.target, run.log, progress);
}

bool computeFullPipeline(const RunInputs& inputs, PipelineRun& run, const RadarProgress& progress) {
  const double target = parseTargetValue(normalizeTargetText(inputs.target));
  Stage1ScanPlan plan;
  plan.cancel = progress.cancel;
  run.rows = scanBestApproximations(target, inputs.maxDen, inputs.threshold, &run.dropped, plan);
  // A cancelled Stage 1 returns before Stage 2 runs; the run is left partly filled.
  if (progress.cancel != nullptr && progress.cancel->load()) return false;
  if (run.rows.empty()) {
    run.selectedRow = -1;
    // A target that does not round into 64 bits (nan, inf, 1e400, 1e19) has
    // no nearest numerator; Stage 2 then starts from 0/1.
    run.numerator = std::to_string(roundsIntoInt64(target) ? std::llround(target) : 0LL);
    run.denominator = std::to_string(1);
  } else {
    // The last row is taken as the best. With 3 rows, for example, selectedRow is 2 and Num/Den
    // become that row's fraction.
    const RangeEntry& best = run.rows.back();
    run.selectedRow = static_cast<int32_t>(run.rows.size() - 1);
    run.numerator = std::to_string(static_cast<long long>(best.numerator));
    run.denominator = std::to_string(static_cast<long long>(best.denominator));
  }
  // A copy with the fraction replaced, so that Stage 2 starts from Stage 1's choice instead of the
  // typed Num and Den.
  RunInputs hand = inputs;
  hand.numerator = run.numerator;
  hand.denominator = run.denominator;
  return computeHand(hand, radarCycleCount(inputs.target, inputs.handCycles), run.hand, progress);
}

void stopPerpetualForPipeline(AppState& state) {
  PerpetualRange& perpetual = state.perpetual;
  stopPerpetualRange(perpetual);
  {
    std::lock_guard<std::mutex> lock(perpetual.mutex);
    perpetual.rows.clear();
    // The generation is raised under the same lock that guards the clear, so a reader that
    // compares generations sees the emptied rows as a change.
    ++perpetual.generation;
  }
  state.rangeRowsGeneration = 0;
}

void applyHand(AppState& state, HandRun&& run, bool clearsExport) {
  if (clearsExport) clearExport(state);
  state.lockTargetText = std::move(run.inputTarget);
  state.lock = std::move(run.lock);
  state.radarLog = std::move(run.log);
}

void applyFullPipeline(AppState& state, PipelineRun&& run) {
  clearExport(state);
  state.rangeRows = std::move(run.rows);
  state.rangeRowsDropped = run.dropped;
  // This is a copy, not a move: applyHand moves run.hand two lines later.
  state.rangeRowsTarget = run.hand.inputTarget;
  state.selectedRow = run.selectedRow;
  // writeTextBuffer keeps at most the buffer size minus one characters, so a very long numerator
  // is cut in the text field.
  writeTextBuffer(state.numText, run.numerator);
  writeTextBuffer(state.denText, run.denominator);
  // false, because clearExport has already run above.
  applyHand(state, std::move(run.hand), false);
}
