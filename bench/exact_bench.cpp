// The exact stage against references in the same run.
//
// BM_ContinuedFractionOfPi8000: the 15,583 terms of the generator's pi to
// 8000 decimals (goal: at most 20 ms), beside GMP running Euclid one floor
// division per term (counter x_gmp = ours / GMP).
//
// BM_ConvergentsCsvAgainstPari: the whole velmora-cli process printing, as
// CSV, every convergent of that pi with q <= 10^4000, beside PARI/GP's whole
// process printing the same convergents (contfrac, then the recurrence, one
// "p;q" line each). Both write to /dev/null; runs alternate, the best of five
// counts. x_pari = ours / PARI in CPU time (user + system of the child: the
// machine is shared, so wall time counts other processes' turns), wall_x_pari
// the same in wall time. Goal: x_pari <= 0.25. Before timing, both outputs
// are compared: the same fractions, line for line.
#include <benchmark/benchmark.h>
#include <gmp.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bigint/continued_fraction.h"
#include "child_process.h"
#include "constants/constants.h"
#include "pari_comparison.h"

namespace {

const std::string& pi8000() {
  static const std::string text = computePi(8000);
  return text;
}

std::string piDigits() {
  std::string digits = pi8000();
  digits.erase(1, 1);  // "3.1415..." -> "31415..."
  return digits;
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_ContinuedFractionOfPi8000(benchmark::State& state) {
  const BigInt p = BigInt::parseFixed(pi8000(), 8000);
  const BigInt q = BigInt::mulPow10(BigInt::fromInt64(1), 8000);
  size_t terms = 0;
  const double start = threadSeconds();
  for (auto _ : state) terms = continuedFractionTerms(p, q).size();
  const double ours = (threadSeconds() - start) / static_cast<double>(state.iterations());

  // GMP: the same expansion with one mpz_fdiv_qr per term, best of three.
  mpz_t a, b, quotient, remainder;
  mpz_inits(a, b, quotient, remainder, nullptr);
  double gmp = 1e9;
  for (int run = 0; run < 3; ++run) {
    mpz_set_str(a, piDigits().c_str(), 10);
    mpz_ui_pow_ui(b, 10, 8000);
    const double t0 = threadSeconds();
    while (mpz_sgn(b) != 0) {
      mpz_fdiv_qr(quotient, remainder, a, b);
      mpz_swap(a, b);
      mpz_swap(b, remainder);
    }
    gmp = std::min(gmp, threadSeconds() - t0);
  }
  mpz_clears(a, b, quotient, remainder, nullptr);
  state.counters["terms"] = static_cast<double>(terms);
  state.counters["x_gmp"] = ours / gmp;
}
BENCHMARK(BM_ContinuedFractionOfPi8000)->Unit(benchmark::kMillisecond);

void BM_ConvergentsCsvAgainstPari(benchmark::State& state) {
  char dir[] = "/tmp/velmora_exact_bench_XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string base = dir;
  const std::string targetFile = base + "/pi8000.txt";
  const std::string script = base + "/convergents.gp";
  std::ofstream(targetFile) << pi8000();
  std::ofstream(script) << "x = " << piDigits() << "/10^8000;\n"
                        << "v = contfrac(x); B = 10^4000;\n"
                        << "p0 = 0; p1 = 1; q0 = 1; q1 = 0;\n"
                        << "for (i = 1, #v, p = v[i]*p1 + p0; q = v[i]*q1 + q0;"
                        << " if (q > B, break); print(p, \";\", q);"
                        << " p0 = p1; p1 = p; q0 = q1; q1 = q);\n";
  const std::vector<std::string> ours = {
      VELMORA_CLI_PATH, "--exact", "--target-file", targetFile, "--convergents-only",
      "--max-den",      "10^4000", "--format",      "csv"};
  timeAgainstPari(state, ours, script, base + "/out");
  std::remove(targetFile.c_str());
  std::remove(script.c_str());
  rmdir(dir);
}
BENCHMARK(BM_ConvergentsCsvAgainstPari)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
