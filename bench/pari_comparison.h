#pragma once

// velmora-cli printing convergents as CSV beside a PARI/GP script printing
// the same "p;q" lines: both outputs are compared first (the same fractions,
// line for line), then both whole processes are timed, runs alternating, the
// best of five counting. Counters: lines, velmora_cpu_ms, pari_cpu_ms,
// x_pari = ours / PARI in CPU time (user + system of the child: the machine
// is shared, so wall time counts other processes' turns), wall_x_pari.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "child_process.h"

// "p;q" of every data line of the CSV (the first two fields).
inline std::string fractionsOfCsv(const std::string& csv) {
  std::string out;
  size_t i = csv.find('\n') + 1;  // past the header
  while (i < csv.size()) {
    const size_t end = csv.find('\n', i);
    const size_t second = csv.find(';', csv.find(';', i) + 1);
    out.append(csv, i, second - i);
    out += '\n';
    i = end + 1;
  }
  return out;
}

// `scratch` names two temporary files (".csv", ".txt" added), removed after.
inline void timeAgainstPari(benchmark::State& state, const std::vector<std::string>& ours,
                            const std::string& script, const std::string& scratch) {
  const std::vector<std::string> pari = {"gp", "-q", "-f"};
  const ChildTimes check1 = runChild(ours, "/dev/null", scratch + ".csv");
  const ChildTimes check2 = runChild(pari, script, scratch + ".txt");
  const std::string ourFractions = fractionsOfCsv(readWholeFile(scratch + ".csv"));
  const std::string pariFractions = readWholeFile(scratch + ".txt");
  std::remove((scratch + ".csv").c_str());
  std::remove((scratch + ".txt").c_str());
  if (!check1.ok || !check2.ok || ourFractions != pariFractions) {
    state.SkipWithError("velmora-cli and gp disagree, or one of them failed (is gp installed?)");
    for (auto _ : state) {
    }
    return;
  }
  ChildTimes best, bestPari;
  for (auto _ : state) bestAlternating(ours, "/dev/null", pari, script, 5, best, bestPari);
  state.counters["lines"] =
      static_cast<double>(std::count(pariFractions.begin(), pariFractions.end(), '\n'));
  state.counters["velmora_cpu_ms"] = 1e3 * best.cpu;
  state.counters["pari_cpu_ms"] = 1e3 * bestPari.cpu;
  state.counters["x_pari"] = best.cpu / bestPari.cpu;
  state.counters["wall_x_pari"] = best.wall / bestPari.wall;
}
