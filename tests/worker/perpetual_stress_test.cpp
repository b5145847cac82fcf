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
#include "target/target_text.h"

namespace {

// Random interleavings of the user-interface thread's calls while the worker
// runs: start, stop, full pipeline, frame syncs and short pauses. After every
// stop and one frame the table holds exactly the worker's rows, which are the
// bounded scan's rows up to the last denominator it tried; after every
// pipeline run the table holds the pipeline's rows and keeps them.
TEST(PerpetualStress, RandomInterleavingsKeepTheTableExact) {
  auto state = std::make_unique<AppState>();
  // Five decimals keep each Stage 2 of the full pipeline short.
  replaceTargetText(*state, "3.14159");
  state->maxDen = 2000;
  const double target = parseTargetValue(normalizeTargetText(state->targetText));
  const double threshold = static_cast<double>(state->rangeThreshold);
  const std::vector<RangeEntry> pipelineRows =
      scanBestApproximations(target, state->maxDen, threshold);

  std::mt19937 random(20261213);
  int stops = 0;
  int pipelines = 0;
  for (int step = 0; step < 1000; ++step) {
    switch (random() % 6) {
      case 0:
        // "STOP PERPETUO" appears one frame after the start, so a frame's
        // sync always runs between a start and its stop.
        startPerpetualRange(*state);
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
            scanBestApproximations(target, static_cast<int32_t>(untried - 1), threshold);
        ASSERT_TRUE(sameRows(state->perpetual.rows.rows(), expected)) << "step " << step;
        ASSERT_EQ(state->rangeRows.size(), expected.size()) << "step " << step;
        // Equal lengths with other rows are left alone by design; a table that
        // came from this worker must match it row for row.
        if (state->rangeRowsGeneration == state->perpetual.generation) {
          ASSERT_TRUE(sameRows(state->rangeRows, expected)) << "step " << step;
        }
        break;
      }
      case 2:
        runFullPipeline(*state);
        ++pipelines;
        ASSERT_FALSE(state->perpetual.running.load());
        ASSERT_TRUE(state->perpetual.rows.empty());
        syncPerpetualRows(*state);
        ASSERT_TRUE(sameRows(state->rangeRows, pipelineRows)) << "step " << step;
        break;
      case 3:
        // Lets the worker get ahead by a few thousand denominators.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
        break;
      default:
        syncPerpetualRows(*state);
        break;
    }
  }
  stopPerpetualRange(state->perpetual);
  EXPECT_GT(stops, 50);
  EXPECT_GT(pipelines, 50);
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
