#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pipeline/app_state.h"
#include "stage1/range_entry.h"
#include "stage2/radar.h"

// The pipeline's two actions split at the thread boundary: the inputs are
// copied out of the state, the stages compute into a run of their own (on
// any thread), and the run is moved into the state afterwards. The
// synchronous actions and the window's jobs are both made of these pieces,
// so that both give the same results.

struct RunInputs {
  std::string target;  // as typed
  std::string numerator, denominator;
  int32_t maxDen = 1;
  double threshold = 0.0;
  int32_t handCycles = 1;
  int32_t scissorDivisor = 2;
};
RunInputs runInputsOf(const AppState& state);

// Stage 2's outcome.
struct HandRun {
  std::string inputTarget;  // the target text it ran on
  LockResult lock;
  std::vector<RadarStep> log;
};

// Stage 1's rows with the fraction they hand to Stage 2, then Stage 2's.
struct PipelineRun {
  std::vector<RangeEntry> rows;
  uint64_t dropped = 0;
  int32_t selectedRow = -1;
  std::string numerator, denominator;
  HandRun hand;
};

// Stage 2 on the inputs' target and fraction with `cycles` cycles. False
// when progress.cancel stopped it; `run` is then of no use.
bool computeHand(const RunInputs& inputs, int32_t cycles, HandRun& run,
                 const RadarProgress& progress);
// Stage 1 on the normalised target, then Stage 2 from its best row (or from
// the nearest integer when it has none), with the cycles of the target and
// "Cicli (Mano)". False when progress.cancel stopped it.
bool computeFullPipeline(const RunInputs& inputs, PipelineRun& run, const RadarProgress& progress);

// Stops the perpetual worker and empties its rows: a full pipeline run
// replaces the table, and does not share the processor with the worker.
void stopPerpetualForPipeline(AppState& state);

// The runs moved into the state. A Stage 2 run started by "Solo Mano" clears
// the export's state; one started by a row click keeps it.
void applyHand(AppState& state, HandRun&& run, bool clearsExport);
void applyFullPipeline(AppState& state, PipelineRun&& run);
