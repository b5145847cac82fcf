#include "pipeline/perpetual_actions.h"

#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

#include "target_text/target_text.h"

void startPerpetualRange(AppState& state) {
  state.reportSaved = false;
  state.reportError.clear();
  const std::string_view typed(state.targetText, strnlen(state.targetText, kTargetTextSize));
  // The rows that follow are of this target; the table takes them from the
  // next frame's sync, which replaces it under the new generation.
  state.rangeRowsTarget = std::string(typed);
  const std::string normalized = normalizeTargetText(typed);
  startPerpetualWorker(state.perpetual, parseTargetValue(normalized),
                       static_cast<double>(state.rangeThreshold));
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
  // A table counts as this list's only when it came from this generation: a
  // new start on another target can reach the same count with other rows.
  const bool sameList =
      state.rangeRowsGeneration != 0 && state.rangeRowsGeneration == perpetual.generation;
  if (sameList && tableAppended == rows.appended()) return;
  // The worker only appends, so a table that came from this same list and
  // has seen fewer rows holds an earlier stretch of it: only the new rows have
  // to travel, which keeps a frame cheap when the list is long.
  if (sameList && tableAppended < rows.appended()) {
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
