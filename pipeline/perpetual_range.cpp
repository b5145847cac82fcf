#include "pipeline/perpetual_range.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "pipeline/app_state.h"
#include "pipeline/stage1_kernel.h"
#include "pipeline/target_text.h"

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

void startPerpetualRange(AppState& state) {
  state.reportSaved = false;
  state.reportError.clear();
  const std::string normalized = normalizeTargetText(
      std::string_view(state.targetText, strnlen(state.targetText, kTargetTextSize)));
  const double threshold = static_cast<double>(state.rangeThreshold);
  const double target = parseTargetValue(normalized);

  PerpetualRange& perpetual = state.perpetual;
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

void syncPerpetualRows(AppState& state) {
  PerpetualRange& perpetual = state.perpetual;
  // With the flag down no worker exists (every stop joins), so the list can
  // be read without the lock.
  if (!perpetual.running.load() && perpetual.rows.empty()) return;

  std::lock_guard<std::mutex> lock(perpetual.mutex);
  const RangeRowTail& rows = perpetual.rows;
  std::vector<RangeEntry>& table = state.rangeRows;
  const uint64_t tableAppended = table.size() + state.rangeRowsDropped;
  if (tableAppended == rows.appended()) return;
  // The worker only appends, so a table that came from this same list and
  // has seen fewer rows holds an earlier stretch of it: only the new rows have
  // to travel, which keeps a frame cheap when the list is long.
  const bool sameList = state.rangeRowsGeneration != 0 &&
                        state.rangeRowsGeneration == perpetual.generation &&
                        tableAppended < rows.appended();
  if (sameList) {
    const size_t fresh = static_cast<size_t>(rows.appended() - tableAppended);
    if (fresh <= rows.size() && table.size() + fresh <= rows.limit()) {
      // A table that grows long will reach the limit: one allocation of its
      // final size, rather than a copy of it in a frame at every doubling.
      if (table.size() + fresh > table.capacity() && table.size() + fresh > kLongRowList) {
        table.reserve(rows.limit());
      }
      table.insert(table.end(), rows.end() - static_cast<std::ptrdiff_t>(fresh), rows.end());
    } else {
      // The table would pass the limit: it becomes the list's kept rows, in
      // the storage it already has.
      table.assign(rows.begin(), rows.end());
      state.rangeRowsDropped = rows.dropped();
    }
    return;
  }
  // Another list: fresh storage, so that a long table's memory goes back.
  table = rows.toVector();
  state.rangeRowsDropped = rows.dropped();
  state.rangeRowsGeneration = perpetual.generation;
}
