#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "stage1/range_entry.h"
#include "stage1/range_row_tail.h"

// The state shared with the perpetual Stage 1 worker: the running flag, the
// first untried denominator as last published, and the rows under the mutex
// (the last rows.limit() of them, with the count of earlier ones dropped).
// The limit is kMaxRangeRows; a start keeps whatever limit `rows` was given,
// and the table that follows the list takes the same, so a test can cross it
// with a shorter list.
struct PerpetualRange {
  std::atomic<bool> running{false};
  std::atomic<int64_t> currentDen{0};
  // Set by the worker once its best error is 0: no later denominator can
  // change the rows, so the range sits still until STOP. Cleared at start.
  std::atomic<bool> exactHit{false};
  std::mutex mutex;
  RangeRowTail rows;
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

// Stops any worker, empties the rows under a new generation and starts a
// worker on the target.
void startPerpetualWorker(PerpetualRange& perpetual, double target, double threshold);
void stopPerpetualRange(PerpetualRange& perpetual);
// Scans q = 1, 2, ... until the flag drops. At an exact hit (error 0) no later
// denominator can improve: the worker publishes the next denominator and then
// waits, idle, for the flag to drop, so that the interface still shows a
// running range until STOP, which joins it as usual.
void perpetualRangeWorker(PerpetualWorkerArgs* args);
