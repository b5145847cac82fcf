// The per-frame cost of bringing the perpetual worker's rows into the table
// once the list has grown long. Steady state: between two frames the worker
// appends a few rows; the frame brings only those across. range(1) = 1 starts
// the list at its limit of a million rows, where each new row pushes the
// first one out and the frame copies the whole kept list.
// BM_SyncWholeCopy is the cost of copying the whole list each time instead.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "pipeline/app_state.h"
#include "pipeline/perpetual_actions.h"
#include "stage1/perpetual_range.h"

namespace {

constexpr int kRowsPerFrame = 3;

// A state whose worker list holds `rows` rows of one generation, with the
// table in step with it. The flag is up as while a worker runs, but no thread
// exists: the benchmark appends in the worker's place.
std::unique_ptr<AppState> stateInStep(size_t rows = kMaxRangeRows - 100000) {
  auto state = std::make_unique<AppState>();
  PerpetualRange& perpetual = state->perpetual;
  perpetual.generation = 1;
  for (size_t i = 0; i < rows; ++i) {
    const int64_t q = static_cast<int64_t>(i) + 1;
    perpetual.rows.push_back(RangeEntry{3 * q, q, 3.0, 1e-9});
  }
  perpetual.running.store(true);
  syncPerpetualRows(*state);
  return state;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void appendRows(PerpetualRange& perpetual, int count) {
  std::lock_guard<std::mutex> lock(perpetual.mutex);
  for (int i = 0; i < count; ++i) {
    const int64_t q = static_cast<int64_t>(perpetual.rows.appended()) + 1;
    perpetual.rows.push_back(RangeEntry{3 * q, q, 3.0, 1e-9});
  }
}

// range(0) = 1: the table already has room for the new rows, so the figure
// leaves out the one growth of its storage to the limit that range(0) = 0
// spreads over the frames.
void BM_SyncFrame(benchmark::State& benchmarkState) {
  auto state = stateInStep(benchmarkState.range(1) == 1 ? kMaxRangeRows : kMaxRangeRows - 100000);
  if (benchmarkState.range(0) == 1) state->rangeRows.reserve(kMaxRangeRows);
  for (auto _ : benchmarkState) {
    appendRows(state->perpetual, kRowsPerFrame);
    const auto start = std::chrono::steady_clock::now();
    syncPerpetualRows(*state);
    benchmarkState.SetIterationTime(secondsSince(start));
  }
  if (state->rangeRows.size() != state->perpetual.rows.size() ||
      state->rangeRowsDropped != state->perpetual.rows.dropped()) {
    benchmarkState.SkipWithError("table out of step with the worker's list");
  }
  state->perpetual.running.store(false);
  benchmarkState.counters["rows"] = static_cast<double>(state->rangeRows.size());
}

void BM_SyncQuietFrame(benchmark::State& benchmarkState) {
  auto state = stateInStep();
  for (auto _ : benchmarkState) syncPerpetualRows(*state);
  state->perpetual.running.store(false);
}

void BM_SyncWholeCopy(benchmark::State& benchmarkState) {
  auto state = stateInStep();
  for (auto _ : benchmarkState) {
    appendRows(state->perpetual, kRowsPerFrame);
    const auto start = std::chrono::steady_clock::now();
    {
      std::lock_guard<std::mutex> lock(state->perpetual.mutex);
      state->rangeRows.assign(state->perpetual.rows.begin(), state->perpetual.rows.end());
    }
    benchmarkState.SetIterationTime(secondsSince(start));
  }
  state->perpetual.running.store(false);
}

}  // namespace

BENCHMARK(BM_SyncFrame)->Args({0, 0})->Args({1, 0})->UseManualTime()->Iterations(20000);
BENCHMARK(BM_SyncFrame)
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK(BM_SyncQuietFrame);
BENCHMARK(BM_SyncWholeCopy)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

BENCHMARK_MAIN();
