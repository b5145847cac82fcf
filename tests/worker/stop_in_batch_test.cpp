#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "pipeline/app_state.h"
#include "pipeline/pipeline_actions.h"

TEST(PerpetualRange, StopInTheMiddleOfABatchPublishesTheFirstUntriedDenominator) {
  auto state = std::make_unique<AppState>();
  startPerpetualRange(*state);
  // Stop as soon as the worker has been scheduled at all; in general that is
  // inside the first batch, never after an unbounded run.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  stopPerpetualRange(state->perpetual);
  const int64_t firstUntried = state->perpetual.currentDen.load();
  EXPECT_GE(firstUntried, 1);
  // Every row found lies below the published denominator.
  for (const RangeEntry& row : state->perpetual.rows) EXPECT_LT(row.denominator, firstUntried);
  // A second stop is a no-op.
  stopPerpetualRange(state->perpetual);
  EXPECT_EQ(state->perpetual.currentDen.load(), firstUntried);
}
