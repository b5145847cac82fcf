#include "pipeline/perpetual_range.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "pipeline/app_state.h"
#include "pipeline/pipeline_actions.h"
#include "pipeline/stage1_scan.h"
#include "same_rows.h"

namespace {

using Clock = std::chrono::steady_clock;

// Polls `done` until it holds or ten seconds pass; true when it held.
template <typename Predicate>
bool waitFor(Predicate done) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

size_t sharedRowCount(PerpetualRange& perpetual) {
  std::lock_guard<std::mutex> lock(perpetual.mutex);
  return perpetual.rows.size();
}

std::unique_ptr<AppState> stateWithTarget(const char* target) {
  auto state = std::make_unique<AppState>();
  replaceTargetText(*state, target);
  return state;
}

}  // namespace

TEST(PerpetualRange, FindsTheBoundedScanRowsAndStopsCleanly) {
  auto state = std::make_unique<AppState>();  // the initial pi target
  state->reportSaved = true;
  startPerpetualRange(*state);
  EXPECT_FALSE(state->reportSaved);
  EXPECT_TRUE(state->perpetual.running.load());
  // 161 rows by q = 99532; the first batch of 50000 is published along the way.
  ASSERT_TRUE(waitFor([&] { return sharedRowCount(state->perpetual) >= 161; }));
  ASSERT_TRUE(waitFor([&] { return state->perpetual.currentDen.load() >= 50001; }));
  stopPerpetualRange(state->perpetual);
  EXPECT_FALSE(state->perpetual.running.load());
  EXPECT_FALSE(state->perpetual.thread.joinable());

  const int64_t firstUntried = state->perpetual.currentDen.load();
  const std::vector<RangeEntry> rows = state->perpetual.rows;
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.back().denominator, firstUntried);
  const auto bounded = scanBestApproximations(
      3.141592653589793, static_cast<int32_t>(firstUntried - 1), static_cast<double>(0.05f));
  EXPECT_TRUE(sameRows(rows, bounded));
  EXPECT_EQ(rows.front().numerator, 19);

  // The rows survive the stop and still reach the table.
  syncPerpetualRows(*state);
  EXPECT_TRUE(sameRows(state->rangeRows, rows));
}

TEST(PerpetualRange, RestartBeginsAgainFromOneWithAnEmptyList) {
  auto state = stateWithTarget("0.001");
  state->rangeThreshold = 0.05f;
  startPerpetualRange(*state);
  ASSERT_TRUE(waitFor([&] { return sharedRowCount(state->perpetual) >= 3; }));
  stopPerpetualRange(state->perpetual);
  syncPerpetualRows(*state);
  ASSERT_GE(state->rangeRows.size(), 3u);

  // A new target: 0.5 gives exactly one row, 1/2, found at q = 2 again.
  replaceTargetText(*state, "0.5");
  startPerpetualRange(*state);
  // The worker may already have published its first batch: the counter
  // starts again from 1 and moves in whole batches while it runs.
  EXPECT_EQ((state->perpetual.currentDen.load() - 1) % 50000, 0);
  ASSERT_TRUE(waitFor([&] { return state->perpetual.currentDen.load() >= 50001; }));
  syncPerpetualRows(*state);
  ASSERT_EQ(state->rangeRows.size(), 1u);
  EXPECT_EQ(state->rangeRows[0].numerator, 1);
  EXPECT_EQ(state->rangeRows[0].denominator, 2);
  stopPerpetualRange(state->perpetual);
}

TEST(PerpetualRange, FullPipelineStopsTheWorkerAndKeepsItsOwnRows) {
  auto state = stateWithTarget("0.001");
  startPerpetualRange(*state);
  ASSERT_TRUE(waitFor([&] { return sharedRowCount(state->perpetual) >= 2; }));
  syncPerpetualRows(*state);

  replaceTargetText(*state, "3.5");
  state->maxDen = 100;
  runFullPipeline(*state);
  EXPECT_FALSE(state->perpetual.running.load());
  EXPECT_FALSE(state->perpetual.thread.joinable());
  EXPECT_EQ(sharedRowCount(state->perpetual), 0u);
  ASSERT_EQ(state->rangeRows.size(), 1u);
  for (int frame = 0; frame < 3; ++frame) syncPerpetualRows(*state);
  ASSERT_EQ(state->rangeRows.size(), 1u);
  EXPECT_EQ(state->rangeRows[0].numerator, 7);
}

TEST(PerpetualRange, DestroyingTheStateJoinsARunningWorker) {
  auto state = std::make_unique<AppState>();
  startPerpetualRange(*state);
  ASSERT_TRUE(state->perpetual.thread.joinable());
  state.reset();  // must stop and join, not terminate
  SUCCEED();
}

TEST(SyncPerpetualRows, IncrementalSyncEqualsAWholeCopy) {
  auto state = stateWithTarget("0.001");
  startPerpetualRange(*state);
  // Many frames while the list grows: the table is always a whole copy's equal.
  for (int frame = 0; frame < 200; ++frame) {
    syncPerpetualRows(*state);
    std::lock_guard<std::mutex> lock(state->perpetual.mutex);
    const size_t have = state->rangeRows.size();
    ASSERT_LE(have, state->perpetual.rows.size());
    ASSERT_TRUE(sameRows(state->rangeRows,
                         std::vector<RangeEntry>(
                             state->perpetual.rows.begin(),
                             state->perpetual.rows.begin() + static_cast<std::ptrdiff_t>(have))));
  }
  stopPerpetualRange(state->perpetual);
  syncPerpetualRows(*state);
  EXPECT_TRUE(sameRows(state->rangeRows, state->perpetual.rows));
}

TEST(SyncPerpetualRows, EqualLengthTableIsKeptUntilTheNextAppend) {
  auto state = std::make_unique<AppState>();
  // Idle with no rows: nothing happens.
  state->rangeRows = {{1, 1, 1.0, 0.0}};
  syncPerpetualRows(*state);
  EXPECT_EQ(state->rangeRows.size(), 1u);

  // Rows of another source, as long as the worker's list: kept.
  {
    std::lock_guard<std::mutex> lock(state->perpetual.mutex);
    state->perpetual.rows = {{2, 1, 2.0, 0.0}};
    ++state->perpetual.generation;
  }
  syncPerpetualRows(*state);
  EXPECT_EQ(state->rangeRows[0].numerator, 1);

  // One more row: the whole list replaces the table, not only the tail.
  state->perpetual.rows.push_back({5, 2, 2.5, 0.0});
  syncPerpetualRows(*state);
  ASSERT_EQ(state->rangeRows.size(), 2u);
  EXPECT_EQ(state->rangeRows[0].numerator, 2);
  EXPECT_EQ(state->rangeRows[1].numerator, 5);

  // A later, shorter list of a new start replaces it whole too.
  {
    std::lock_guard<std::mutex> lock(state->perpetual.mutex);
    state->perpetual.rows = {{9, 4, 2.25, 0.0}};
    ++state->perpetual.generation;
  }
  syncPerpetualRows(*state);
  ASSERT_EQ(state->rangeRows.size(), 1u);
  EXPECT_EQ(state->rangeRows[0].numerator, 9);
}
