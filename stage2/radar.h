#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One logged Stage 2 cycle: the cycle number and N, D and N / D as texts.
struct RadarStep {
  int32_t cycle = 0;
  std::string numerator;
  std::string denominator;
  std::string ratio;
};

// The final lock of the last Stage 2 run ("AGGANCIO FINALE").
struct LockResult {
  std::string numerator;
  std::string denominator;
  std::string ratio;
  std::string target;
};

// Optional progress report; a null `report` costs nothing. Called after every
// cycle the search runs, with cycle numbers rising. When the search reaches a
// fixed point, the cycles left would change nothing and are not run: one more
// call then reports the last cycle at once (cycle == cycles).
struct RadarProgress {
  void (*report)(void* context, int32_t cycle, int32_t cycles) = nullptr;
  void* context = nullptr;
};

// Stage 2 ("Mano"): refines numeratorText / denominatorText towards
// targetText in exact fixed point, empties and fills radarLog, and writes the
// four lock texts after the last cycle. The search's rules (scale, steps,
// cycles, the fixed point) open radar.cpp.
//
// Every argument is accepted. `cycles` is raised to the target's minimum
// cycles (at least 20), so any value below it, negative ones included, asks
// for that minimum; up to INT32_MAX cycles run, and a search that stops
// changing skips the rest at no cost. `scissorDivisor` below 2 counts as 2,
// the least value the control panel allows: 1 would never shrink a step, 0
// would divide by zero.
void runRadar(const std::string& targetText, const std::string& numeratorText,
              const std::string& denominatorText, int32_t cycles, int32_t scissorDivisor,
              std::string& lockNumerator, std::string& lockDenominator, std::string& lockRatio,
              std::string& lockTarget, std::vector<RadarStep>& radarLog,
              const RadarProgress& progress = RadarProgress{});
