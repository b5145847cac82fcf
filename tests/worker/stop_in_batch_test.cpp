#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "oracles/plain_stage1_loop.h"
#include "pipeline/app_state.h"
#include "pipeline/perpetual_actions.h"
#include "pipeline/pipeline_actions.h"
#include "stage1/stage1_scan.h"

TEST(PerpetualRange, StopInTheMiddleOfABatchPublishesTheFirstUntriedDenominator) {
  auto state = std::make_unique<AppState>();
  startPerpetualRange(*state);
  // Stop as soon as the worker has been scheduled at all; in general that is
  // inside the first batch, never after an unbounded run.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  stopPerpetualRange(state->perpetual);
  const int64_t firstUntried = state->perpetual.currentDen.load();
  // The rows are exactly those of the bounded scan up to the denominator
  // before the published one: it is the first untried, wherever the stop fell.
  const std::vector<RangeEntry> rows = state->perpetual.rows.toVector();
  EXPECT_TRUE(sameRows(
      rows, scanBestApproximations(3.141592653589793, static_cast<int32_t>(firstUntried - 1),
                                   static_cast<double>(0.05f))));
  // A second stop is a no-op.
  stopPerpetualRange(state->perpetual);
  EXPECT_EQ(state->perpetual.currentDen.load(), firstUntried);
}
