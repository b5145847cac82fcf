#include "stage1/perpetual_range.h"

#include <algorithm>
#include <memory>

#include "stage1/stage1_kernel.h"

namespace {

// Progress is published once per batch so that the label costs the worker
// next to nothing.
constexpr int64_t kProgressBatch = 50000;
// The flag is read, and the rows found are handed over under one lock, once
// per slice: a few microseconds of scanning, so STOP still lands within one.
constexpr int64_t kFlagSlice = 2000;

}  // namespace

PerpetualRange::~PerpetualRange() {
  stopPerpetualRange(*this);
}

void startPerpetualWorker(PerpetualRange& perpetual, double target, double threshold) {
  stopPerpetualRange(perpetual);
  {
    std::lock_guard<std::mutex> lock(perpetual.mutex);
    perpetual.rows.clear();
    ++perpetual.generation;
  }
  perpetual.exactHit.store(false);
  perpetual.running.store(true);
  perpetual.currentDen.store(1);

  auto args =
      std::make_unique<PerpetualWorkerArgs>(PerpetualWorkerArgs{perpetual, target, threshold});
  perpetual.thread = std::thread(perpetualRangeWorker, args.get());
  args.release();  // the worker owns it from here on
}

void stopPerpetualRange(PerpetualRange& perpetual) {
  perpetual.running.store(false);
  perpetual.running.notify_all();  // a worker idle after an exact hit waits on the flag
  if (perpetual.thread.joinable()) perpetual.thread.join();
}

void perpetualRangeWorker(PerpetualWorkerArgs* args) {
  const std::unique_ptr<PerpetualWorkerArgs> owned(args);
  PerpetualRange& shared = owned->shared;
  Stage1Search search{owned->target, owned->threshold};
  std::vector<RangeEntry> found;
  int64_t q = 1;
  while (shared.running.load()) {
    const int64_t batchEnd = q + kProgressBatch;
    while (q < batchEnd && shared.running.load()) {
      q = scanDenominators(search, q, std::min(q + kFlagSlice, batchEnd) - 1, found);
      if (!found.empty()) {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.rows.append(found);
      }
      found.clear();
      if (search.best == 0.0) {
        // Exact hit: the rows are final. Publish the first untried
        // denominator and wait, without scanning, for STOP.
        shared.currentDen.store(q, std::memory_order_relaxed);
        shared.exactHit.store(true);
        shared.running.wait(true);
        return;
      }
    }
    shared.currentDen.store(q, std::memory_order_relaxed);
  }
}
