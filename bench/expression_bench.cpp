// Expression targets against references in the same run.
//
// BM_PiDigitsAgainstMpfr: the whole `velmora-cli --expr pi --digits 8000
// --print-target` process beside a whole process of MPFR printing the same
// 8000 decimals (mpfr_pi_digits). Both outputs are compared first; then runs
// alternate and the best of five counts. x_mpfr = ours / MPFR in CPU time
// (wall_x_mpfr in wall time). Goal: x_mpfr <= 1.5.
//
// BM_LogRatioConvergentsAgainstPari: the whole `velmora-cli --exact --expr
// 'log(3)/log(2)' --max-den 10^1000 --convergents-only --format csv` process,
// which certifies every convergent, beside PARI/GP's whole process at
// realprecision 2100 (contfrac, then the recurrence, one "p;q" line per
// convergent up to 10^1000), which certifies nothing. The fractions are
// compared first. x_pari = ours / PARI in CPU time. Goal: at most 1.0.
//
// BM_PrecisionLoop: the decimals of an expression whose first precision is
// too low (a large integer part, or a value close to a cut), through the
// precision loop, beside one evaluation at the precision the loop ended on.
// x_one_evaluation = loop / one evaluation. Goal: at most 2.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "expr/ball_evaluation.h"
#include "expr/expression_digits.h"
#include "expr/precision_loop.h"
#include "pari_comparison.h"

namespace {

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

void BM_PiDigitsAgainstMpfr(benchmark::State& state) {
  const std::vector<std::string> ours = {VELMORA_CLI_PATH, "--expr", "pi",
                                         "--digits",       "8000",   "--print-target"};
  const std::vector<std::string> mpfr = {MPFR_PI_DIGITS_PATH, "8000"};
  const std::string base = "/tmp/velmora_expression_bench_" + std::to_string(getpid());
  const ChildTimes check1 = runChild(ours, "/dev/null", base + ".ours");
  const ChildTimes check2 = runChild(mpfr, "/dev/null", base + ".mpfr");
  const bool same = readWholeFile(base + ".ours") == readWholeFile(base + ".mpfr");
  std::remove((base + ".ours").c_str());
  std::remove((base + ".mpfr").c_str());
  if (!check1.ok || !check2.ok || !same) {
    state.SkipWithError("velmora-cli and MPFR print different decimals, or one failed");
    return;
  }
  ChildTimes best, bestMpfr;
  for (auto _ : state) bestAlternating(ours, "/dev/null", mpfr, "/dev/null", 5, best, bestMpfr);
  state.counters["velmora_cpu_ms"] = 1e3 * best.cpu;
  state.counters["mpfr_cpu_ms"] = 1e3 * bestMpfr.cpu;
  state.counters["x_mpfr"] = best.cpu / bestMpfr.cpu;
  state.counters["wall_x_mpfr"] = best.wall / bestMpfr.wall;
}
BENCHMARK(BM_PiDigitsAgainstMpfr)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LogRatioConvergentsAgainstPari(benchmark::State& state) {
  const std::string base = "/tmp/velmora_expression_bench_" + std::to_string(getpid());
  const std::string script = base + ".gp";
  {
    std::ofstream out(script);
    out << "default(realprecision, 2100);\n"
        << "x = log(3)/log(2); v = contfrac(x); B = 10^1000;\n"
        << "p0 = 0; p1 = 1; q0 = 1; q1 = 0;\n"
        << "for (i = 1, #v, p = v[i]*p1 + p0; q = v[i]*q1 + q0;"
        << " if (q > B, break); print(p, \";\", q);"
        << " p0 = p1; p1 = p; q0 = q1; q1 = q);\n";
  }
  const std::vector<std::string> ours = {VELMORA_CLI_PATH,     "--exact",   "--expr",
                                         "log(3)/log(2)",      "--max-den", "10^1000",
                                         "--convergents-only", "--format",  "csv"};
  timeAgainstPari(state, ours, script, base);
  std::remove(script.c_str());
}
BENCHMARK(BM_LogRatioConvergentsAgainstPari)->Iterations(1)->Unit(benchmark::kMillisecond);

const char* const kLoopExpressions[] = {"exp(2000)*pi", "1+sin(pi/6)-1/2+10^-3000*e"};

void BM_PrecisionLoop(benchmark::State& state) {
  const char* text = kLoopExpressions[state.range(0)];
  auto prepared = prepareExpression(text);
  const ExpressionValue& value = std::get<ExpressionValue>(prepared);
  const int32_t decimals = 2000;
  double loop = 0;
  double one = 0;
  long bits = 0;
  for (auto _ : state) {
    double t0 = threadSeconds();
    const Enclosure enclosure =
        encloseUntil(*value.root, bitsForDigits(decimals) + 64, kDefaultMaxPrecisionDigits,
                     [&](const ArbBall& ball) {
                       arf_t end;
                       arf_init(end);
                       arb_get_lbound_arf(end, ball.get(), ARF_PREC_EXACT);
                       const std::string low = truncatedDecimalText(end, decimals);
                       arb_get_ubound_arf(end, ball.get(), ARF_PREC_EXACT);
                       const std::string high = truncatedDecimalText(end, decimals);
                       arf_clear(end);
                       return low == high;
                     });
    loop += threadSeconds() - t0;
    bits = enclosure.bits;
    t0 = threadSeconds();
    benchmark::DoNotOptimize(evaluateBall(*value.root, bits));
    one += threadSeconds() - t0;
  }
  state.SetLabel(text);
  state.counters["final_bits"] = static_cast<double>(bits);
  state.counters["x_one_evaluation"] = loop / one;
}
BENCHMARK(BM_PrecisionLoop)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
