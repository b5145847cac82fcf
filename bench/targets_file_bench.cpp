// --targets-file against the same targets' work done in-process one by one.
//
// The goal: 10,000 decimal targets with --exact --max-den 10^6 --max-rows 1
// --format csv within 1 s for the whole process, so no start-up per target.
// The reference, timed in the same run, is the exact stage's streamed csv
// output of each target called in this process in turn: the work itself
// with nothing around it. ratio = whole process / in-process work; near 1
// means the run adds little beyond the targets' own work. A third figure,
// one process per target, is estimated from 100 runs of the real binary.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "child_process.h"
#include "exact_output/exact_output.h"

namespace {

constexpr int kTargets = 10000;

std::vector<std::string> decimalTargets() {
  std::mt19937_64 rng(2028);
  std::vector<std::string> targets;
  for (int i = 0; i < kTargets; ++i) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%09d", static_cast<int>(rng() % 100),
                  static_cast<int>(rng() % 1000000000));
    targets.emplace_back(text);
  }
  return targets;
}

void BM_TargetsFileAgainstInProcess(benchmark::State& state) {
  char dir[] = "/tmp/velmora_targets_bench_XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string base = dir;
  const std::string file = base + "/targets.txt";
  const std::vector<std::string> targets = decimalTargets();
  {
    std::ofstream out(file);
    for (const std::string& t : targets) out << t << '\n';
  }
  ExactOptions options;
  options.maxDen = BigInt::fromInt64(1000000);
  options.maxRows = 1;
  const std::vector<std::string> args = {VELMORA_CLI_PATH, "--exact", "--targets-file", file,
                                         "--max-den", "10^6", "--max-rows", "1", "--format", "csv"};
  double process = 0, inProcess = 0, perTargetProcess = 0;
  size_t bytes = 0;
  for (auto _ : state) {
    const ChildTimes whole = runChild(args, "/dev/null", base + "/out.csv");
    if (!whole.ok) {
      state.SkipWithError("velmora-cli failed");
      break;
    }
    process = whole.wall;
    const auto start = std::chrono::steady_clock::now();
    bytes = 0;
    for (const std::string& t : targets) {
      bool written = false;
      streamExactOutput(
          t, options, ExactFormat::kCsv,
          [&](std::string_view piece) {
            bytes += piece.size();
            return true;
          },
          written);
    }
    inProcess = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // One process per target, measured on 100 of them.
    double hundred = 0;
    for (int i = 0; i < 100; ++i) {
      const ChildTimes one = runChild({VELMORA_CLI_PATH, "--exact", "--target", targets[i],
                                       "--max-den", "10^6", "--max-rows", "1", "--format", "csv"},
                                      "/dev/null", base + "/one.csv");
      hundred += one.wall;
    }
    perTargetProcess = hundred / 100 * kTargets;
  }
  benchmark::DoNotOptimize(bytes);
  state.counters["process_s"] = process;
  state.counters["in_process_s"] = inProcess;
  state.counters["ratio"] = inProcess > 0 ? process / inProcess : 0;
  state.counters["per_target_process_s"] = perTargetProcess;
  state.counters["goal_s"] = 1.0;
  std::remove(file.c_str());
  std::remove((base + "/out.csv").c_str());
  std::remove((base + "/one.csv").c_str());
  rmdir(dir);
}
BENCHMARK(BM_TargetsFileAgainstInProcess)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
