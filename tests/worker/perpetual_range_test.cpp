#include "stage1/perpetual_range.h"

#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "hang_guard.h"
#include "oracles/plain_stage1_loop.h"
#include "pipeline/app_state.h"
#include "pipeline/perpetual_actions.h"
#include "pipeline/pipeline_actions.h"
#include "stage1/stage1_scan.h"

namespace {

// True when every thread of the process but the calling one is asleep
// (state S in /proc): a worker that scanned would show R.
bool otherThreadsSleep() {
  const std::string self = std::to_string(syscall(SYS_gettid));
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // The state follows the command name in parentheses.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size()) return false;
    if (line[close + 2] != 'S') return false;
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
  ASSERT_TRUE(waitUntil([&] { return sharedRowCount(state->perpetual) >= 161; }));
  ASSERT_TRUE(waitUntil([&] { return state->perpetual.currentDen.load() >= 50001; }));
  stopPerpetualRange(state->perpetual);
  EXPECT_FALSE(state->perpetual.running.load());
  EXPECT_FALSE(state->perpetual.thread.joinable());

  const int64_t firstUntried = state->perpetual.currentDen.load();
  const std::vector<RangeEntry> rows = state->perpetual.rows.toVector();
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

// At an exact hit no later denominator can improve: the worker publishes the
// next denominator and idles until STOP, which still joins it.
TEST(PerpetualRange, ExactHitIdlesTheWorkerUntilStop) {
  auto state = stateWithTarget("0.5");
  startPerpetualRange(*state);
  // 1/2 at q = 2 has error 0.
  ASSERT_TRUE(waitUntil([&] { return state->perpetual.exactHit.load(); }));
  EXPECT_EQ(state->perpetual.currentDen.load(), 3);
  EXPECT_TRUE(state->perpetual.running.load());
  EXPECT_TRUE(state->perpetual.thread.joinable());
  // Idle, not scanning: every thread but this one sleeps.
  EXPECT_TRUE(waitUntil([] { return otherThreadsSleep(); }));
  syncPerpetualRows(*state);
  ASSERT_EQ(state->rangeRows.size(), 1u);
  EXPECT_EQ(state->rangeRows[0].numerator, 1);
  EXPECT_EQ(state->rangeRows[0].denominator, 2);
  stopPerpetualRange(state->perpetual);
  EXPECT_FALSE(state->perpetual.thread.joinable());
  EXPECT_EQ(state->perpetual.currentDen.load(), 3);
  // A new start scans again (1e19 never lands: every product leaves 64 bits).
  writeTextBuffer(state->targetText, "1e19");
  startPerpetualRange(*state);
  EXPECT_FALSE(state->perpetual.exactHit.load());
  stopPerpetualRange(state->perpetual);
}

TEST(PerpetualRange, RestartBeginsAgainFromOneWithAnEmptyList) {
  auto state = stateWithTarget("3.14159");
  startPerpetualRange(*state);
  ASSERT_TRUE(waitUntil([&] { return sharedRowCount(state->perpetual) >= 3; }));
  stopPerpetualRange(state->perpetual);
  syncPerpetualRows(*state);
  ASSERT_GE(state->rangeRows.size(), 3u);

  // A new target: 0.001 gives 1/500 to 1/1000, the last one exact.
  replaceTargetText(*state, "0.001");
  startPerpetualRange(*state);
  // The worker may already have published: the counter starts again from 1
  // and moves in whole batches until the exact hit.
  const int64_t early = state->perpetual.currentDen.load();
  EXPECT_TRUE(early == 1 || early == 1001) << early;
  ASSERT_TRUE(waitUntil([&] { return state->perpetual.currentDen.load() == 1001; }));
  syncPerpetualRows(*state);
  EXPECT_TRUE(sameRows(state->rangeRows, scanBestApproximations(0.001, 1000, 0.05f)));
  EXPECT_EQ(state->rangeRows.size(), 501u);
  stopPerpetualRange(state->perpetual);
}

TEST(PerpetualRange, FullPipelineStopsTheWorkerAndKeepsItsOwnRows) {
  auto state = stateWithTarget("0.001");
  startPerpetualRange(*state);
  ASSERT_TRUE(waitUntil([&] { return sharedRowCount(state->perpetual) >= 2; }));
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
  const auto threads = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                         std::filesystem::directory_iterator());
  };
  auto state = std::make_unique<AppState>();
  startPerpetualRange(*state);
  ASSERT_TRUE(state->perpetual.thread.joinable());
  // Counted with the worker running: a sanitizer may start a thread of its
  // own with the first one.
  const auto running = threads();
  state.reset();  // must stop and join (a joinable thread destroyed would terminate)
  // The kernel may list a joined thread for a moment longer.
  EXPECT_TRUE(waitUntil([&] { return threads() == running - 1; }));
}

// 0.000001: every q from 500000 (where q v reaches 1/2) to 1000000 (the exact
// hit) improves, as 1/q: 500001 rows, of which the worker and the table keep
// the last `limit`. The product's limit is a million rows; the list here is
// given a tenth of that, still past the length at which both lists reserve
// their full storage, so that the worker crosses it in seconds under any
// sanitizer. Frames run while the list grows through the limit; each shows a
// stretch of 1/q in order, and the count of rows before it.
TEST(SyncPerpetualRows, TableFollowsTheWorkerThroughTheRowLimit) {
  ASSERT_EQ(AppState().perpetual.rows.limit(), kMaxRangeRows);
  constexpr size_t kLimit = 100000;
  static_assert(kLimit > kLongRowList && kLimit < kMaxRangeRows);
  constexpr int64_t kFirstDen = 500000;
  constexpr int64_t kLastDen = 1000000;
  auto state = stateWithTarget("0.000001");
  state->perpetual.rows = RangeRowTail(kLimit);
  startPerpetualRange(*state);
  ASSERT_EQ(state->perpetual.rows.limit(), kLimit);  // a start keeps the limit
  const HangGuard guard;
  int frames = 0;
  for (bool done = false; !done;) {
    done = state->perpetual.currentDen.load() == kLastDen + 1;
    syncPerpetualRows(*state);
    ++frames;
    const std::vector<RangeEntry>& table = state->rangeRows;
    ASSERT_LE(table.size(), kLimit);
    const int64_t firstDen = kFirstDen + static_cast<int64_t>(state->rangeRowsDropped);
    for (size_t i = 0; i < table.size(); i += 997) {
      ASSERT_EQ(table[i].numerator, 1);
      ASSERT_EQ(table[i].denominator, firstDen + static_cast<int64_t>(i)) << "frame " << frames;
    }
    if (!table.empty()) {
      ASSERT_EQ(table.back().denominator, firstDen + int64_t(table.size()) - 1);
    }
    ASSERT_FALSE(guard.expired()) << "the worker did not reach its exact hit";
  }
  EXPECT_EQ(state->rangeRows.size(), kLimit);
  EXPECT_EQ(state->rangeRowsDropped, uint64_t(kLastDen - kFirstDen + 1 - kLimit));
  EXPECT_EQ(state->rangeRows.back().denominator, kLastDen);
  EXPECT_EQ(state->rangeRows.back().error, 0.0);
  EXPECT_TRUE(sameRows(state->rangeRows, state->perpetual.rows.rows()));
  EXPECT_EQ(state->perpetual.rows.dropped(), state->rangeRowsDropped);

  // A new start empties both lists and gives their storage back.
  replaceTargetText(*state, "0.5");
  startPerpetualRange(*state);
  ASSERT_TRUE(waitUntil([&] { return state->perpetual.currentDen.load() == 3; }));
  syncPerpetualRows(*state);
  ASSERT_EQ(state->rangeRows.size(), 1u);
  EXPECT_EQ(state->rangeRowsDropped, 0u);
  EXPECT_LT(state->rangeRows.capacity(), 1000u);
  EXPECT_LT(state->perpetual.rows.capacity(), 1000u);
  stopPerpetualRange(state->perpetual);
}

// A table is the worker's list only when it came from the same start: a new
// start on another target can reach the same count with other rows.
TEST(SyncPerpetualRows, ATableOfTheSameLengthFromAnotherSourceIsReplaced) {
  const RangeEntry one{1, 1, 1.0, 0.0};
  const RangeEntry two{2, 1, 2.0, 0.0};
  const RangeEntry fiveHalves{5, 2, 2.5, 0.0};
  struct Case {
    const char* name;
    uint64_t tableGeneration;  // 0: the full pipeline's table
  };
  for (const Case& c : {Case{"pipeline table", 0}, Case{"previous start", 1}}) {
    SCOPED_TRACE(c.name);
    auto state = std::make_unique<AppState>();
    state->rangeRows = {one};
    state->rangeRowsGeneration = c.tableGeneration;
    // Idle with no rows: nothing happens.
    syncPerpetualRows(*state);
    ASSERT_EQ(state->rangeRows.size(), 1u);
    EXPECT_EQ(state->rangeRows[0].numerator, 1);

    // The worker's list of a later start, as long as the table.
    {
      std::lock_guard<std::mutex> lock(state->perpetual.mutex);
      state->perpetual.rows.push_back(two);
      state->perpetual.generation = 2;
    }
    syncPerpetualRows(*state);
    ASSERT_EQ(state->rangeRows.size(), 1u);
    EXPECT_EQ(state->rangeRows[0].numerator, 2);
    EXPECT_EQ(state->rangeRowsGeneration, 2u);

    // From then on the table is the list's: one more row travels alone.
    state->perpetual.rows.push_back(fiveHalves);
    syncPerpetualRows(*state);
    ASSERT_EQ(state->rangeRows.size(), 2u);
    EXPECT_EQ(state->rangeRows[0].numerator, 2);
    EXPECT_EQ(state->rangeRows[1].numerator, 5);
  }
}

// The user's steps: 0.001 with Max Den 700 lists 201 rows (1/500 to 1/700);
// the range on 0.0025 stops at its exact hit 1/400 with 201 rows too
// (1/200 to 1/400). The table must be the worker's from the first frame on.
TEST(SyncPerpetualRows, RangeOnANewTargetReplacesAPipelineTableOfTheSameLength) {
  auto state = stateWithTarget("0.001");
  state->maxDen = 700;
  runFullPipeline(*state);
  ASSERT_EQ(state->rangeRows.size(), 201u);
  ASSERT_EQ(state->rangeRows[0].denominator, 500);

  replaceTargetText(*state, "0.0025");
  startPerpetualRange(*state);
  // The worker publishes its first slice of denominators, exact hit
  // included, before the window's next frame.
  ASSERT_TRUE(waitUntil([&] { return state->perpetual.exactHit.load(); }));
  for (int frame = 0; frame < 3; ++frame) syncPerpetualRows(*state);
  stopPerpetualRange(state->perpetual);
  syncPerpetualRows(*state);
  const std::vector<RangeEntry> expected = scanBestApproximations(0.0025, 400, 0.05f);
  ASSERT_EQ(expected.size(), 201u);
  EXPECT_EQ(expected[0].denominator, 200);
  EXPECT_TRUE(sameRows(state->rangeRows, expected));
}
