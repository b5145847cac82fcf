#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "pipeline/range_entry.h"

struct AppState;

// The state shared with the perpetual Stage 1 worker: the running flag, the
// first untried denominator as last published, and the rows under the mutex.
struct PerpetualRange {
  std::atomic<bool> running{false};
  std::atomic<int64_t> currentDen{0};
  std::mutex mutex;
  std::vector<RangeEntry> rows;
  std::thread thread;
  // Counts the starts and empties of `rows` (under the mutex), so that the
  // frame sync can tell whether the table already holds this list's head.
  uint64_t generation = 0;

  PerpetualRange() = default;
  PerpetualRange(const PerpetualRange&) = delete;
  PerpetualRange& operator=(const PerpetualRange&) = delete;
  ~PerpetualRange();
};

// The record handed to a new worker thread, which owns and releases it.
struct PerpetualWorkerArgs {
  PerpetualRange& shared;
  double target;
  double threshold;
};

void startPerpetualRange(AppState& state);
void stopPerpetualRange(PerpetualRange& perpetual);
void perpetualRangeWorker(PerpetualWorkerArgs* args);
// Brings the worker's rows into state.rangeRows when the counts differ.
void syncPerpetualRows(AppState& state);
