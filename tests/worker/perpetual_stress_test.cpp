#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "oracles/plain_stage1_loop.h"
#include "pipeline/app_state.h"
#include "pipeline/perpetual_actions.h"
#include "pipeline/pipeline_actions.h"
#include "stage1/perpetual_range.h"
#include "stage1/stage1_scan.h"
#include "target_text/target_text.h"

namespace {

// Random interleavings of the user-interface thread's calls while the worker
// runs: start, stop, full pipeline, frame syncs and short pauses. After every
// stop and one frame the table holds exactly the worker's rows, which are the
// bounded scan's rows up to the last denominator it tried; after every
// pipeline run the table holds the pipeline's rows and keeps them.
TEST(PerpetualStress, RandomInterleavingsKeepTheTableExact) {
  auto state = std::make_unique<AppState>();
  state->maxDen = 2000;
  const double threshold = static_cast<double>(state->rangeThreshold);
  // Five decimals keep each Stage 2 of the full pipeline short. The targets
  // alternate, so that a start can follow a table of another target; 0.0025
  // and 0.001 list the same count of rows (201) at its exact hit and at
  // Max Den 700, the trap of a sync that compares counts alone.
  struct Target {
    const char* text;
    int32_t maxDen;
    std::vector<RangeEntry> pipelineRows;
  };
  std::vector<Target> targets = {{"3.14159", 2000, {}}, {"0.001", 700, {}}, {"0.0025", 2000, {}}};
  for (Target& t : targets) {
    t.pipelineRows =
        scanBestApproximations(parseTargetValue(normalizeTargetText(t.text)), t.maxDen, threshold);
  }
  size_t current = 0;
  replaceTargetText(*state, targets[current].text);
  // The target the running worker (or the last one) was started on.
  double workerTarget = 0;

  const uint32_t seed = 20261213;
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  int stops = 0;
  int pipelines = 0;
  int targetChanges = 0;
  for (int step = 0; step < 1400; ++step) {
    switch (random() % 7) {
      case 0:
        // "STOP PERPETUO" appears one frame after the start, so a frame's
        // sync always runs between a start and its stop; the worker may have
        // published its first slice (an exact hit, say) before that frame.
        workerTarget = parseTargetValue(normalizeTargetText(targets[current].text));
        startPerpetualRange(*state);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
        syncPerpetualRows(*state);
        break;
      case 1: {
        const bool wasRunning = state->perpetual.running.load();
        stopPerpetualRange(state->perpetual);
        syncPerpetualRows(*state);
        if (!wasRunning) break;
        ++stops;
        const int64_t untried = state->perpetual.currentDen.load();
        const std::vector<RangeEntry> expected =
            scanBestApproximations(workerTarget, static_cast<int32_t>(untried - 1), threshold);
        ASSERT_TRUE(sameRows(state->perpetual.rows.rows(), expected)) << "step " << step;
        ASSERT_TRUE(sameRows(state->rangeRows, expected)) << "step " << step;
        break;
      }
      case 2:
        state->maxDen = targets[current].maxDen;
        runFullPipeline(*state);
        ++pipelines;
        ASSERT_FALSE(state->perpetual.running.load());
        ASSERT_TRUE(state->perpetual.rows.empty());
        syncPerpetualRows(*state);
        ASSERT_TRUE(sameRows(state->rangeRows, targets[current].pipelineRows)) << "step " << step;
        break;
      case 3:
        // Lets the worker get ahead by a few thousand denominators.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
        break;
      case 4:
        // A new target typed in the field: it matters only at the next start.
        current = random() % targets.size();
        replaceTargetText(*state, targets[current].text);
        ++targetChanges;
        break;
      default:
        syncPerpetualRows(*state);
        break;
    }
  }
  stopPerpetualRange(state->perpetual);
  EXPECT_GT(stops, 50);
  EXPECT_GT(pipelines, 50);
  EXPECT_GT(targetChanges, 50);
}

// Leaves a worker running when its state is destroyed: the destruction stops
// and joins it (the leak checker of the sanitizer build sees the rest).
TEST(PerpetualStress, HundredStartStopCyclesAndARunningWorkerAtDestruction) {
  auto state = std::make_unique<AppState>();
  for (int cycle = 0; cycle < 100; ++cycle) {
    startPerpetualRange(*state);
    if (cycle % 3 == 0) std::this_thread::yield();
    stopPerpetualRange(state->perpetual);
  }
  startPerpetualRange(*state);
  state.reset();
}

}  // namespace
