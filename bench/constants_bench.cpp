// Each generator at 8000 digits, the largest count the panel allows.
#include <benchmark/benchmark.h>

#include "constants/constants.h"

namespace {

// One count shared by all four benchmarks, so their times compare at the same size.
constexpr int32_t kDigits = 8000;

void BM_ComputePi(benchmark::State& state) {
  // DoNotOptimize keeps the returned text alive, so every iteration pays for the whole
  // computation.
  for (auto _ : state) benchmark::DoNotOptimize(computePi(kDigits));
}
BENCHMARK(BM_ComputePi)->Unit(benchmark::kMillisecond);

void BM_ComputeE(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(computeE(kDigits));
}
BENCHMARK(BM_ComputeE)->Unit(benchmark::kMillisecond);

void BM_ComputePhi(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(computePhi(kDigits));
}
BENCHMARK(BM_ComputePhi)->Unit(benchmark::kMillisecond);

void BM_ComputeSqrt2(benchmark::State& state) {
  // The radicand comes first, then the digit count.
  for (auto _ : state) benchmark::DoNotOptimize(computeSqrt(2, kDigits));
}
BENCHMARK(BM_ComputeSqrt2)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs each registered benchmark.
BENCHMARK_MAIN();
