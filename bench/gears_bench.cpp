// The gear search against brute force over every tuple, in the same run.
//
// Whole processes (velmora-cli, CSV to /dev/null, best of five; wall and
// CPU time of the child, and its peak resident set):
//   BM_GearsK3PiProcess     k = 3 over 12..100, pi to 120 decimals (the
//                           initial target). Goal: at most 50 ms.
//   BM_GearsK4Process       k = 4 over 12..100. Goal: at most 2 s, 1 GB.
//   BM_GearsSet20K3Process  k = 3 from a set of 20 gears. Goal: 100 ms.
//   BM_GearsTightSetLimitProcess  k = 4 from the set 5..104 (one gear a
//                           count) within 1.01: a few stages, no train.
//                           Goal: 2 s (it took minutes when every pair of
//                           half trains was tried).
//   BM_GearsLooseRangeLimitProcess  k = 4 over 12..100 within 2, target 17
//                           (above 2^4: no side product near it is a train),
//                           the largest half trains accepted. Goal: 2 s.
// In the process, against brute force (every driver and driven tuple, the
// error in double, the best 20 distinct values kept), where brute force
// finishes: k = 2 over 12..100 (89^4 tuples), k = 3 over 12..40 (29^6),
// and the 20-gear set with k = 3 (20!/14! tuples). speedup = brute force
// time / search time, both in thread CPU time; agree = 1 when both find
// the same closest value.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <numeric>
#include <string>
#include <vector>

#include "child_process.h"
#include "constants/constants.h"
#include "gear_counts.h"
#include "gears/gear_search.h"

namespace {

constexpr size_t kTop = 20;
const char kSet20[] = "12,15,18,20,24,25,28,30,32,36,40,45,48,50,56,60,64,72,80,127";

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void runProcess(benchmark::State& state, const std::vector<std::string>& gearArgs,
                double goalSeconds) {
  std::vector<std::string> args = {VELMORA_CLI_PATH, "--format", "csv"};
  args.insert(args.end(), gearArgs.begin(), gearArgs.end());
  ChildTimes best;
  best.wall = 1e9;
  for (auto _ : state) {
    for (int run = 0; run < 5; ++run) {
      const ChildTimes t = runChild(args, "/dev/null", "/dev/null");
      if (!t.ok) {
        state.SkipWithError("velmora-cli failed");
        return;
      }
      if (t.wall < best.wall) best = t;
    }
  }
  state.counters["wall_ms"] = best.wall * 1e3;
  state.counters["cpu_ms"] = best.cpu * 1e3;
  state.counters["peak_MB"] = static_cast<double>(best.peakKilobytes) / 1024.0;
  state.counters["goal_ms"] = goalSeconds * 1e3;
}

void BM_GearsK3PiProcess(benchmark::State& state) {
  runProcess(state, {"--gears", "3"}, 0.050);
}
BENCHMARK(BM_GearsK3PiProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GearsK4Process(benchmark::State& state) {
  runProcess(state, {"--gears", "4"}, 2.0);
}
BENCHMARK(BM_GearsK4Process)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GearsSet20K3Process(benchmark::State& state) {
  runProcess(state, {"--gears", "3", "--teeth-set", kSet20}, 0.100);
}
BENCHMARK(BM_GearsSet20K3Process)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GearsTightSetLimitProcess(benchmark::State& state) {
  runProcess(state,
             {"--gears", "4", "--teeth-set", countsFrom(5, 104), "--stage-ratio", "1.01",
              "--target", "3.14159", "--top", "1"},
             2.0);
}
BENCHMARK(BM_GearsTightSetLimitProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GearsLooseRangeLimitProcess(benchmark::State& state) {
  runProcess(state, {"--gears", "4", "--stage-ratio", "2", "--target", "17"}, 2.0);
}
BENCHMARK(BM_GearsLooseRangeLimitProcess)->Iterations(1)->Unit(benchmark::kMillisecond);

// Brute force as a spreadsheet does it: every tuple, its error in double,
// the best kTop distinct reduced values kept.
class BruteForce {
 public:
  BruteForce(std::vector<int> gears, bool eachOnce, int stages, double target)
      : gears_(std::move(gears)),
        used_(gears_.size(), false),
        eachOnce_(eachOnce),
        stages_(stages),
        target_(target) {}

  std::pair<uint64_t, uint64_t> closest() {
    walk(0, 1, 1);
    return std::min_element(kept_.begin(), kept_.end())->value;
  }

 private:
  struct Kept {
    double error;
    std::pair<uint64_t, uint64_t> value;
    bool operator<(const Kept& o) const { return error < o.error; }
  };

  void walk(int depth, uint64_t a, uint64_t b) {
    if (depth == 2 * stages_) {
      consider(a, b);
      return;
    }
    for (size_t i = 0; i < gears_.size(); ++i) {
      if (eachOnce_ && used_[i]) continue;
      used_[i] = true;
      const auto c = static_cast<uint64_t>(gears_[i]);
      if (depth < stages_) {
        walk(depth + 1, a * c, b);
      } else {
        walk(depth + 1, a, b * c);
      }
      used_[i] = false;
    }
  }

  void consider(uint64_t a, uint64_t b) {
    const double error = std::abs(static_cast<double>(a) / static_cast<double>(b) - target_);
    if (kept_.size() == kTop && error >= worst_) return;
    const uint64_t g = std::gcd(a, b);
    const std::pair<uint64_t, uint64_t> value{a / g, b / g};
    for (const Kept& k : kept_) {
      if (k.value == value) return;
    }
    kept_.push_back({error, value});
    if (kept_.size() > kTop) {
      kept_.erase(std::max_element(kept_.begin(), kept_.end()));
    }
    if (kept_.size() == kTop) worst_ = std::max_element(kept_.begin(), kept_.end())->error;
  }

  std::vector<int> gears_;
  std::vector<bool> used_;
  bool eachOnce_;
  int stages_;
  double target_;
  double worst_ = 0;
  std::vector<Kept> kept_;
};

void againstBruteForce(benchmark::State& state, const GearQuery& query) {
  GearTarget target;
  std::string error;
  const std::string pi = computePi(120);
  gearTargetFromText(pi, target, error);
  GearSearchResult result;
  const double start = threadSeconds();
  for (auto _ : state) result = searchGearTrains(target, query);
  const double ours = (threadSeconds() - start) / static_cast<double>(state.iterations());

  std::vector<int> gears;
  if (query.box.isSet) {
    gears.assign(query.box.set.begin(), query.box.set.end());
  } else {
    for (int c = query.box.low; c <= query.box.high; ++c) gears.push_back(c);
  }
  BruteForce brute(gears, query.box.isSet, query.stages, std::stod(pi));
  const double t0 = threadSeconds();
  const auto closest = brute.closest();
  const double bruteSeconds = threadSeconds() - t0;

  state.counters["brute_ms"] = bruteSeconds * 1e3;
  state.counters["ours_ms"] = ours * 1e3;
  state.counters["speedup"] = bruteSeconds / ours;
  state.counters["agree"] = !result.results.empty() &&
                            result.results.front().numerator == closest.first &&
                            result.results.front().denominator == closest.second;
}

GearBox rangeBox(int low, int high) {
  GearBox box;
  box.low = low;
  box.high = high;
  return box;
}

void BM_GearsK2Range12to100VsBruteForce(benchmark::State& state) {
  againstBruteForce(state, {2, rangeBox(12, 100), std::nullopt, kTop});
}
BENCHMARK(BM_GearsK2Range12to100VsBruteForce)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_GearsK3Range12to40VsBruteForce(benchmark::State& state) {
  againstBruteForce(state, {3, rangeBox(12, 40), std::nullopt, kTop});
}
BENCHMARK(BM_GearsK3Range12to40VsBruteForce)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_GearsSet20K3VsBruteForce(benchmark::State& state) {
  GearBox box;
  std::string error;
  parseTeethSet(kSet20, box, error);
  againstBruteForce(state, {3, box, std::nullopt, kTop});
}
BENCHMARK(BM_GearsSet20K3VsBruteForce)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
