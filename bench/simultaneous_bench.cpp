// One denominator for several targets, whole processes beside references in
// the same run (velmora-cli, text to /dev/null, best of three wall times):
//   BM_ThreeTargetsMillion  three decimals, --max-den 10^6. Goal: 20 ms.
//                           Reference: the plain loop below over the same q.
//   BM_ThreeTargetsBillion  the same at 10^9, on two cores. Goal: 2 s, and
//                           at most 0.2 of the plain loop's time.
//   BM_EdoSeventh           --edo '3/2, 5/4, 7/4' --max-den 1000, certified.
//                           Goal: 50 ms. Reference: the exact stage's
//                           certified rows of log2(3/2) alone, a process of
//                           the same kind for one target.
// The plain loop is what one writes first: for every q, each p_i by
// nearbyint(q x_i) in double precision and the error's maximum, records
// kept; one core, no margin, nothing certified.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

const char kTargets[] = "0.1234567891; 0.7182818284; 0.4142135623";
const double kValues[] = {0.1234567891, 0.7182818284, 0.4142135623};

double bestWall(const std::vector<std::string>& cliArgs, double* cpu = nullptr) {
  std::vector<std::string> args = {VELMORA_CLI_PATH};
  args.insert(args.end(), cliArgs.begin(), cliArgs.end());
  double best = 1e9, bestCpu = 0;
  for (int run = 0; run < 3; ++run) {
    const ChildTimes t = runChild(args, "/dev/null", "/dev/null");
    if (!t.ok) return -1;
    if (t.wall < best) {
      best = t.wall;
      bestCpu = t.cpu;
    }
  }
  if (cpu) *cpu = bestCpu;
  return best;
}

// Seconds of the plain loop over q = 1..n, and how many records it kept.
double plainLoop(uint64_t n, size_t& records) {
  const auto start = std::chrono::steady_clock::now();
  double best = INFINITY;
  records = 0;
  for (uint64_t q = 1; q <= n; ++q) {
    const double qd = static_cast<double>(q);
    double worst = 0;
    for (double x : kValues) {
      const double p = std::nearbyint(qd * x);
      worst = std::max(worst, std::fabs(p / qd - x));
    }
    if (worst < best) {
      best = worst;
      ++records;
    }
  }
  benchmark::DoNotOptimize(best);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(benchmark::State& state, double ours, double cpu, double reference, double goal) {
  if (ours < 0 || reference < 0) {
    state.SkipWithError("velmora-cli failed");
    return;
  }
  state.counters["wall_ms"] = ours * 1e3;
  state.counters["cpu_ms"] = cpu * 1e3;
  state.counters["reference_ms"] = reference * 1e3;
  state.counters["ratio"] = reference > 0 ? ours / reference : 0;
  state.counters["goal_ms"] = goal * 1e3;
}

void scanBeside(benchmark::State& state, uint64_t n, const char* maxDen, double goal) {
  double ours = 0, cpu = 0, reference = 0;
  size_t records = 0;
  for (auto _ : state) {
    ours = bestWall({"--simultaneous", kTargets, "--max-den", maxDen}, &cpu);
    reference = plainLoop(n, records);
  }
  report(state, ours, cpu, reference, goal);
  state.counters["plain_records"] = static_cast<double>(records);
}

void BM_ThreeTargetsMillion(benchmark::State& state) {
  scanBeside(state, 1000000, "10^6", 0.020);
  // Most of this goal is the process's start, which --version shows alone.
  state.counters["start_ms"] = bestWall({"--version"}) * 1e3;
}
BENCHMARK(BM_ThreeTargetsMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ThreeTargetsBillion(benchmark::State& state) {
  scanBeside(state, 1000000000, "10^9", 2.0);
}
BENCHMARK(BM_ThreeTargetsBillion)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EdoSeventh(benchmark::State& state) {
  double ours = 0, cpu = 0, reference = 0;
  for (auto _ : state) {
    ours = bestWall({"--edo", "3/2, 5/4, 7/4", "--max-den", "1000"}, &cpu);
    reference = bestWall({"--exact", "--expr", "log2(3/2)", "--max-den", "1000"});
  }
  report(state, ours, cpu, reference, 0.050);
}
BENCHMARK(BM_EdoSeventh)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
