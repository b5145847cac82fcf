// Shaped denominators against today's path, in the same run.
//
// Whole processes (velmora-cli, text to /dev/null, best of five; CPU time of
// the child):
//   BM_DenRangeWidePi   --den-range 1000000..1000000000000 on pi to 30
//                       decimals, searched without visiting the range.
//                       Goal: at most 10 ms.
//   BM_DenSetPowers8000 --den-set 2^0..62 on an 8000-digit target.
//                       Goal: at most 5 ms.
//   BM_DenRangeWide8000 --den-range 2..10^1000, a range 10^1000 wide, on
//                       an 8000-digit target. Goal: at most 1 s.
// Each is measured beside its reference, today's --max-den path with the
// same largest denominator (10^12, 2^62, 10^1000) on the same target: ratio = shaped
// time / reference time. The reference walks the continued fraction, so the
// ratio says what the search over the allowed denominators costs on top.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

const char kPi30[] = "3.141592653589793238462643383279";

std::string digits8000() {
  std::mt19937 rng(8000);
  std::string t = "0.";
  for (int i = 0; i < 8000; ++i) t.push_back(static_cast<char>('0' + rng() % 10));
  return t;
}

double bestCpu(const std::vector<std::string>& exactArgs) {
  std::vector<std::string> args = {VELMORA_CLI_PATH, "--exact"};
  args.insert(args.end(), exactArgs.begin(), exactArgs.end());
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    const ChildTimes t = runChild(args, "/dev/null", "/dev/null");
    if (!t.ok) return -1;
    best = std::min(best, t.cpu);
  }
  return best;
}

void compare(benchmark::State& state, const std::vector<std::string>& shaped,
             const std::vector<std::string>& reference, double goalSeconds) {
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    ours = bestCpu(shaped);
    theirs = bestCpu(reference);
  }
  if (ours < 0 || theirs < 0) {
    state.SkipWithError("velmora-cli failed");
    return;
  }
  state.counters["cpu_ms"] = ours * 1e3;
  state.counters["reference_ms"] = theirs * 1e3;
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
  state.counters["goal_ms"] = goalSeconds * 1e3;
}

void BM_DenRangeWidePi(benchmark::State& state) {
  compare(state, {"--target", kPi30, "--den-range", "1000000..1000000000000"},
          {"--target", kPi30, "--max-den", "1000000000000"}, 0.010);
}
BENCHMARK(BM_DenRangeWidePi)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DenSetPowers8000(benchmark::State& state) {
  const std::string target = digits8000();
  compare(state, {"--target", target, "--den-set", "2^0..62"},
          {"--target", target, "--max-den", "4611686018427387904"}, 0.005);
}
BENCHMARK(BM_DenSetPowers8000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DenRangeWide8000(benchmark::State& state) {
  const std::string target = digits8000();
  compare(state, {"--target", target, "--den-range", "2..10^1000"},
          {"--target", target, "--max-den", "10^1000"}, 1.0);
}
BENCHMARK(BM_DenRangeWide8000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
