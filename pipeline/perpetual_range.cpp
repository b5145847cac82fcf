#include "pipeline/perpetual_range.h"

#include <cstring>
#include <memory>

#include "pipeline/app_state.h"
#include "pipeline/stage1_scan.h"
#include "pipeline/target_text.h"

namespace {

// Progress is published once per batch so that the label costs the worker
// next to nothing.
constexpr int32_t kProgressBatch = 50000;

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
  perpetual.running.store(true);
  perpetual.currentDen.store(1);

  auto args =
      std::make_unique<PerpetualWorkerArgs>(PerpetualWorkerArgs{perpetual, target, threshold});
  perpetual.thread = std::thread(perpetualRangeWorker, args.get());
  args.release();  // the worker owns it from here on
}

void stopPerpetualRange(PerpetualRange& perpetual) {
  perpetual.running.store(false);
  if (perpetual.thread.joinable()) perpetual.thread.join();
}

void perpetualRangeWorker(PerpetualWorkerArgs* args) {
  const std::unique_ptr<PerpetualWorkerArgs> owned(args);
  PerpetualRange& shared = owned->shared;
  Stage1Search search{owned->target, owned->threshold};
  RangeEntry row;
  int64_t q = 1;
  while (shared.running.load()) {
    for (int32_t batch = 0; batch < kProgressBatch && shared.running.load(); ++batch) {
      if (testDenominator(search, q, row)) {
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.rows.push_back(row);
      }
      ++q;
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
  const std::vector<RangeEntry>& rows = perpetual.rows;
  std::vector<RangeEntry>& table = state.rangeRows;
  if (table.size() == rows.size()) return;
  // The worker only appends, so a table that came from this same list and is
  // shorter is its head: only the new tail has to travel, which keeps a frame
  // cheap when the list has grown long.
  const bool tableIsHead = state.rangeRowsGeneration != 0 &&
                           state.rangeRowsGeneration == perpetual.generation &&
                           table.size() < rows.size();
  if (tableIsHead) {
    table.insert(table.end(), rows.begin() + static_cast<std::ptrdiff_t>(table.size()), rows.end());
  } else {
    table = rows;
    state.rangeRowsGeneration = perpetual.generation;
  }
}
