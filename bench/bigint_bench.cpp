// divScaled beside GMP's mpz_tdiv_q on the same scaled operands. Each of our
// benchmarks also times GMP in the same process and reports the ratio
// (our time / GMP time) as the counter "x_gmp".
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "bigint/big_int.h"

namespace {

struct Operands {
  BigInt a, b;
  int32_t scale;
};

std::string randomDigits(std::mt19937_64& rng, int count) {
  std::string s(static_cast<size_t>(count), '0');
  for (auto& c : s) c = static_cast<char>('0' + rng() % 10);
  s[0] = static_cast<char>('1' + rng() % 9);
  return s;
}

Operands makeOperands(int digits) {
  std::mt19937_64 rng(static_cast<uint64_t>(digits));
  return {BigInt::parseFixed(randomDigits(rng, digits), 0),
          BigInt::parseFixed(randomDigits(rng, digits), 0), digits};
}

// The integer's digits without the point that toFixed always writes.
std::string integerDigits(const BigInt& v) {
  std::string text = BigInt::toFixed(v, 0, 0);
  text.pop_back();
  return text;
}

struct GmpOperands {
  mpz_t scaledA, b, q;
  explicit GmpOperands(const Operands& o) {
    mpz_inits(scaledA, b, q, nullptr);
    mpz_set_str(scaledA, integerDigits(o.a).c_str(), 10);
    mpz_set_str(b, integerDigits(o.b).c_str(), 10);
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(o.scale));
    mpz_mul(scaledA, scaledA, power);
    mpz_clear(power);
  }
  ~GmpOperands() { mpz_clears(scaledA, b, q, nullptr); }
};

// CPU time of this thread: the machine is shared, so wall time would count
// the other processes' turns too.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Seconds per mpz_tdiv_q: the best of five batches of about 20 ms each.
double gmpSecondsPerDivision(GmpOperands& g) {
  double best = 1e9;
  for (int batch = 0; batch < 5; ++batch) {
    long runs = 0;
    const double start = threadSeconds();
    double elapsed = 0;
    do {
      for (int i = 0; i < 16; ++i) mpz_tdiv_q(g.q, g.scaledA, g.b);
      runs += 16;
      elapsed = threadSeconds() - start;
    } while (elapsed < 0.02);
    best = std::min(best, elapsed / static_cast<double>(runs));
  }
  return best;
}

void BM_DivScaled(benchmark::State& state) {
  const Operands o = makeOperands(static_cast<int>(state.range(0)));
  const double start = threadSeconds();
  for (auto _ : state) benchmark::DoNotOptimize(BigInt::divScaled(o.a, o.b, o.scale));
  const double ours = (threadSeconds() - start) / static_cast<double>(state.iterations());
  GmpOperands g(o);
  state.counters["x_gmp"] = ours / gmpSecondsPerDivision(g);
}
BENCHMARK(BM_DivScaled)->Arg(300)->Arg(8050)->Unit(benchmark::kMicrosecond);

void BM_GmpTdivQ(benchmark::State& state) {
  const Operands o = makeOperands(static_cast<int>(state.range(0)));
  GmpOperands g(o);
  for (auto _ : state) mpz_tdiv_q(g.q, g.scaledA, g.b);
}
BENCHMARK(BM_GmpTdivQ)->Arg(300)->Arg(8050)->Unit(benchmark::kMicrosecond);

// The pi series' inner operation: a short division over ~900 limbs.
void BM_DivSmall(benchmark::State& state) {
  const Operands o = makeOperands(8050);
  for (auto _ : state) benchmark::DoNotOptimize(BigInt::divSmall(o.a, 57121));
}
BENCHMARK(BM_DivSmall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
