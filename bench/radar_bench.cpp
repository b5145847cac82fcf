// Stage 2 of the full pipeline beside a plain GMP port of the same search
// (mpz_tdiv_q for every ratio). Each benchmark runs Stage 1 and the seeding
// of Num and Den once, times our Stage 2, times the GMP port once, checks that
// both give the same lock and log to the character, and reports the ratio
// (our time / GMP time) as the counter "x_gmp". Then a run of two billion
// cycles against one of 5000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "constants/constants.h"
#include "core/radar_gmp_reference.h"
#include "pipeline/app_state.h"
#include "stage1/stage1_scan.h"
#include "stage2/radar.h"
#include "target_text/target_text.h"

namespace {

struct Stage2Input {
  std::string target;
  std::string numerator;
  std::string denominator;
  int32_t cycles = 0;
};

struct Stage2Output {
  LockResult lock;
  std::vector<RadarStep> log;
};

// The full pipeline with default parameters up to the start of Stage 2.
Stage2Input pipelineInput(const std::string& target) {
  const auto rows = scanBestApproximations(parseTargetValue(normalizeTargetText(target)), 100000,
                                           static_cast<double>(0.05f));
  return {target, std::to_string(rows.back().numerator), std::to_string(rows.back().denominator),
          radarCycleCount(target, 80)};
}

const Stage2Input& inputFor(int decimals) {
  static std::map<int, Stage2Input> inputs;
  auto found = inputs.find(decimals);
  if (found == inputs.end()) {
    const std::string target =
        decimals == 120 ? std::string(kInitialTargetText) : computePi(decimals);
    found = inputs.emplace(decimals, pipelineInput(target)).first;
  }
  return found->second;
}

bool sameOutput(const Stage2Output& a, const Stage2Output& b) {
  if (a.lock.numerator != b.lock.numerator || a.lock.denominator != b.lock.denominator ||
      a.lock.ratio != b.lock.ratio || a.lock.target != b.lock.target ||
      a.log.size() != b.log.size()) {
    return false;
  }
  for (size_t i = 0; i < a.log.size(); ++i) {
    if (a.log[i].cycle != b.log[i].cycle || a.log[i].numerator != b.log[i].numerator ||
        a.log[i].denominator != b.log[i].denominator || a.log[i].ratio != b.log[i].ratio) {
      return false;
    }
  }
  return true;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_Stage2(benchmark::State& state) {
  const Stage2Input& input = inputFor(static_cast<int>(state.range(0)));
  Stage2Output ours;
  double ourSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    runRadar(input.target, input.numerator, input.denominator, input.cycles, 10,
             ours.lock.numerator, ours.lock.denominator, ours.lock.ratio, ours.lock.target,
             ours.log);
    ourSeconds += seconds(start);
  }
  ourSeconds /= static_cast<double>(state.iterations());

  Stage2Output gmp;
  const auto start = std::chrono::steady_clock::now();
  radar_gmp::runRadarGmp(input.target, input.numerator, input.denominator, input.cycles, 10,
                         gmp.lock.numerator, gmp.lock.denominator, gmp.lock.ratio, gmp.lock.target,
                         gmp.log);
  const double gmpSeconds = seconds(start);

  if (!sameOutput(ours, gmp)) state.SkipWithError("lock or log differs from the GMP reference");
  state.counters["cycles"] = input.cycles;
  state.counters["gmp_s"] = gmpSeconds;
  state.counters["x_gmp"] = ourSeconds / gmpSeconds;
  state.SetLabel(input.numerator + "/" + input.denominator);
}

// Two billion cycles on the initial target from the pipeline's fraction: the
// search reaches its fixed point long before, so the run should cost what a
// 5000-cycle run costs (the reference, timed in the same run; "x_5000" is the
// ratio). Both must give the same lock.
void BM_Stage2Converged(benchmark::State& state) {
  const Stage2Input& input = inputFor(120);
  Stage2Output converged;
  double convergedSeconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    runRadar(input.target, input.numerator, input.denominator, 2000000000, 10,
             converged.lock.numerator, converged.lock.denominator, converged.lock.ratio,
             converged.lock.target, converged.log);
    convergedSeconds += seconds(start);
  }
  convergedSeconds /= static_cast<double>(state.iterations());

  Stage2Output shorter;
  double shorterSeconds = 0;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    runRadar(input.target, input.numerator, input.denominator, 5000, 10, shorter.lock.numerator,
             shorter.lock.denominator, shorter.lock.ratio, shorter.lock.target, shorter.log);
    shorterSeconds += seconds(start) / 5;
  }
  if (converged.lock.numerator != shorter.lock.numerator ||
      converged.lock.denominator != shorter.lock.denominator ||
      converged.lock.ratio != shorter.lock.ratio) {
    state.SkipWithError("the lock differs from the 5000-cycle lock");
  }
  state.counters["log_rows"] = static_cast<double>(converged.log.size());
  state.counters["x_5000"] = convergedSeconds / shorterSeconds;
}

}  // namespace

// Decimals of pi: the initial target, 1000 decimals, and the largest target.
BENCHMARK(BM_Stage2)->Arg(120)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Stage2)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Stage2)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Stage2Converged)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
