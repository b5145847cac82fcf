#pragma once

#include <cstdint>

#include "pipeline/app_state.h"
#include "stage2/radar.h"

// The window's Stage 2 actions as jobs of state.actions: the inputs are
// read now, the stages run on the worker, and the results reach the state
// only when the job ends uncancelled. Each returns false, starting nothing,
// while another job runs.

inline constexpr char kPipelineJobName[] = "Pipeline";
inline constexpr char kHandJobName[] = "Mano";

// "1+2. ESEGUI PIPELINE COMPLETA": the perpetual worker stops at once; the
// table, Num, Den and the lock change when the job ends.
bool startFullPipelineJob(AppState& state);
// "Solo Mano".
bool startHandOnlyJob(AppState& state);
// A click on Stage 1 row `index`: the row is selected and its fraction goes
// into Num and Den at once; Stage 2 runs with `cycles`.
bool startRangeRowJob(AppState& state, int32_t index, int32_t cycles);

// A progress report for Stage 2 on the worker: cycle J of C and the log's
// rows so far go to `control`, and its cancel flag stops the search.
struct RadarJobProgress {
  ActionControl* control = nullptr;
  const std::vector<RadarStep>* log = nullptr;
  RadarProgress progress() const;
};
