/*
 * Starts the window's Stage 2 actions as jobs on state.actions. Each job copies its inputs out of
 * the state before it starts, computes on the worker into a run held by shared_ptr, and moves that
 * run into the state in its finish callback. The shared_ptr lets the worker lambda and the finish
 * lambda reach the same run object. The busy check comes before any state change, so a refused
 * start leaves the state as it was.
 */
#include "pipeline/pipeline_jobs.h"

#include <memory>
#include <utility>

#include "pipeline/pipeline_actions.h"
#include "pipeline/pipeline_run.h"
#include "target_text/target_text.h"

RadarProgress RadarJobProgress::progress() const {
  RadarProgress progress;
  // The context is a void*, so constness is cast away here; the report callback only reads through
  // it. The reporter must outlive every use of the returned progress.
  progress.context = const_cast<RadarJobProgress*>(this);
  progress.report = [](void* context, int32_t cycle, int32_t cycles) {
    const auto& self = *static_cast<const RadarJobProgress*>(context);
    // The log's current size is reported as the count of rows found so far.
    self.control->report(cycle, cycles, static_cast<int64_t>(self.log->size()));
  };
  // Pointing at the control's own flag lets a cancel request on the job stop the search directly.
  progress.cancel = &control->cancelFlag();
  return progress;
}

namespace {

bool startHandJob(AppState& state, int32_t cycles, bool clearsExport) {
  auto run = std::make_shared<HandRun>();
  ActionJob job;
  job.name = kHandJobName;
  job.run = [inputs = runInputsOf(state), cycles, run](ActionControl& control) {
    const RadarJobProgress reporter{&control, &run->log};
    computeHand(inputs, cycles, *run, reporter.progress());
  };
  // The state is captured by reference, so it must outlive the job. clearsExport is true for "Solo
  // Mano" and false for a row click.
  job.finish = [&state, run, clearsExport] { applyHand(state, std::move(*run), clearsExport); };
  return state.actions.start(std::move(job));
}

}  // namespace

bool startFullPipelineJob(AppState& state) {
  if (state.actions.busy()) return false;
  // The perpetual worker is stopped here, on the caller's thread, before the job is even queued.
  stopPerpetualForPipeline(state);
  auto run = std::make_shared<PipelineRun>();
  ActionJob job;
  job.name = kPipelineJobName;
  job.run = [inputs = runInputsOf(state), run](ActionControl& control) {
    const RadarJobProgress reporter{&control, &run->hand.log};
    computeFullPipeline(inputs, *run, reporter.progress());
  };
  job.finish = [&state, run] { applyFullPipeline(state, std::move(*run)); };
  return state.actions.start(std::move(job));
}

bool startHandOnlyJob(AppState& state) {
  if (state.actions.busy()) return false;
  // The cycle count is fixed now, from the target text and handCycles as they stand when the job
  // starts.
  const int32_t cycles = radarCycleCount(state.targetText, state.handCycles);
  return startHandJob(state, cycles, true);
}

bool startRangeRowJob(AppState& state, int32_t index, int32_t cycles) {
  if (state.actions.busy() || !markRangeRow(state, index)) return false;
  return startHandJob(state, cycles, false);
}
