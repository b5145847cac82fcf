// Stage 1 beside the plain loop it replaces, in the same process and run.
//
// BM_ScanAgainstPlainLoop: one iteration runs the plain loop (bench/
// plain_stage1_loop.h, compiled -O2) and scanBestApproximations on the same
// target, bound and threshold, checks that the rows are identical, and
// reports both times and "ratio" = program / plain loop. Pi meets its exact
// hit at q = 78256779, after which the program stops; pi * 1e-6 has no exact
// hit below 2e9, so every denominator is scanned and the ratio is that of the
// kernels themselves.
//
// BM_WorkerAgainstPlainWorker: denominators per second of the perpetual
// worker, and of the worker as first built (the plain step for every q, the
// flag read before each), each run for the same wall time on a target with no
// exact hit; "ratio" = program / plain.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "oracles/plain_stage1_loop.h"
#include "pipeline/app_state.h"
#include "pipeline/perpetual_actions.h"
#include "pipeline/pipeline_actions.h"
#include "stage1/perpetual_range.h"
#include "stage1/stage1_kernel.h"
#include "stage1/stage1_scan.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

const double kTargets[] = {3.141592653589793, 2.718281828459045, 0.7071067811865476,
                           -1.618033988749895, 3.141592653589793e-6};
const char* const kTargetNames[] = {"pi", "e", "1/sqrt2", "-phi", "pi*1e-6"};

// Arguments: target index, bound.
void BM_ScanAgainstPlainLoop(benchmark::State& state) {
  const double target = kTargets[state.range(0)];
  const auto bound = static_cast<int32_t>(state.range(1));
  const double threshold = 1e-12;
  double plainSeconds = 0;
  double programSeconds = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    const std::vector<RangeEntry> plain = plainStage1Loop(target, bound, threshold);
    plainSeconds = secondsSince(start);
    start = Clock::now();
    const std::vector<RangeEntry> rows = scanBestApproximations(target, bound, threshold);
    programSeconds = secondsSince(start);
    state.SetIterationTime(programSeconds);
    if (!sameRows(rows, plain)) state.SkipWithError("the rows differ from the plain loop's");
    state.counters["rows"] = static_cast<double>(rows.size());
  }
  state.SetLabel(kTargetNames[state.range(0)]);
  state.counters["plain_s"] = plainSeconds;
  state.counters["program_s"] = programSeconds;
  state.counters["ratio"] = programSeconds / plainSeconds;
}
BENCHMARK(BM_ScanAgainstPlainLoop)
    ->Args({0, 2000000000})
    ->Args({4, 2000000000})
    ->Args({0, 100000})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The kernel alone on one thread, denominators per second, for each kernel
// this processor runs; pi * 1e-6 over 1..2e8.
void BM_Kernel(benchmark::State& state) {
  const bool avx2 = state.range(0) == 1;
#if VELMORA_AVX2_KERNEL
  auto kernel = avx2 ? scanDenominatorsAvx2 : scanDenominatorsPortable;
#else
  auto kernel = scanDenominatorsPortable;
#endif
  if (avx2 && !avx2KernelUsable()) {
    state.SkipWithError("no AVX2 on this processor");
    return;
  }
  constexpr int64_t kLast = 200000000;
  for (auto _ : state) {
    Stage1Search search{kTargets[4], 1e-12};
    std::vector<RangeEntry> rows;
    benchmark::DoNotOptimize(kernel(search, 1, kLast, rows));
  }
  state.SetLabel(avx2 ? "avx2" : "portable");
  state.counters["den_per_s"] =
      benchmark::Counter(static_cast<double>(kLast), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Kernel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

// The worker as first built: the plain step for every q, the flag read
// before each, the lock taken for each row, progress every 50000.
void plainWorker(std::atomic<bool>& running, std::atomic<int64_t>& currentDen, double target,
                 double threshold, std::mutex& mutex, std::vector<RangeEntry>& shared) {
  double best = 1e18;
  RangeEntry row;
  int64_t q = 1;
  while (running.load()) {
    for (int32_t batch = 0; batch < 50000 && running.load(); ++batch) {
      if (plainStage1Step(target, q, threshold, best, row)) {
        std::lock_guard<std::mutex> lock(mutex);
        shared.push_back(row);
      }
      ++q;
    }
    currentDen.store(q, std::memory_order_relaxed);
  }
}

constexpr auto kWorkerRun = std::chrono::milliseconds(700);

double plainWorkerRate() {
  std::atomic<bool> running{true};
  std::atomic<int64_t> currentDen{1};
  std::mutex mutex;
  std::vector<RangeEntry> rows;
  const auto start = Clock::now();
  std::thread worker(plainWorker, std::ref(running), std::ref(currentDen), kTargets[4],
                     static_cast<double>(0.05f), std::ref(mutex), std::ref(rows));
  std::this_thread::sleep_for(kWorkerRun);
  running.store(false);
  worker.join();
  return static_cast<double>(currentDen.load() - 1) / secondsSince(start);
}

double programWorkerRate() {
  auto app = std::make_unique<AppState>();
  replaceTargetText(*app, "0.000003141592653589793");
  const auto start = Clock::now();
  startPerpetualRange(*app);
  std::this_thread::sleep_for(kWorkerRun);
  stopPerpetualRange(app->perpetual);
  return static_cast<double>(app->perpetual.currentDen.load() - 1) / secondsSince(start);
}

void BM_WorkerAgainstPlainWorker(benchmark::State& state) {
  double plain = 0;
  double program = 0;
  for (auto _ : state) {
    const double plainRate = plainWorkerRate();
    const double programRate = programWorkerRate();
    plain += plainRate;
    program += programRate;
    state.SetIterationTime(1.0 / programRate);
  }
  state.counters["plain_den_per_s"] = benchmark::Counter(plain, benchmark::Counter::kAvgIterations);
  state.counters["program_den_per_s"] =
      benchmark::Counter(program, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = program / plain;
}
BENCHMARK(BM_WorkerAgainstPlainWorker)->UseManualTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
