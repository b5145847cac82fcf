#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// One logged Stage 2 cycle: the cycle number and N, D and N / D as texts,
// and the steps each coordinate takes into the next cycle (the "forbice"),
// as fixed texts with every decimal of the search's scale: a step can be
// one unit of that scale, below the decimals the other texts keep. A row
// made by hand without steps leaves them empty.
struct RadarStep {
  int32_t cycle = 0;
  std::string numerator;
  std::string denominator;
  std::string ratio;
  std::string numeratorStep{};
  std::string denominatorStep{};
  // The decimals of N / D that agree with the target, counted as the lock
  // counts its own (countExactDigits at the lock's decimals): a row keeps
  // fewer decimals than the lock (65 against 150), and its own ratio text
  // could never show more agreement than it holds. -1 for a row made by hand.
  int32_t exactDecimals = -1;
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
// `cancel`, when given, is read after every cycle: once it is set the search
// stops there.
struct RadarProgress {
  void (*report)(void* context, int32_t cycle, int32_t cycles) = nullptr;
  void* context = nullptr;
  const std::atomic<bool>* cancel = nullptr;
};

// Stage 2 ("Mano"): refines numeratorText / denominatorText towards
// targetText in exact fixed point, empties and fills radarLog, and writes the
// four lock texts after the last cycle. Returns false when a cancel stopped
// it: the lock texts are then untouched and radarLog holds the rows so far.
// The search's rules (scale, steps, cycles, the fixed point) open radar.cpp.
//
// Every argument is accepted. `cycles` is raised to the target's minimum
// cycles (at least 20), so any value below it, negative ones included, asks
// for that minimum; up to INT32_MAX cycles run, and a search that stops
// changing skips the rest at no cost. `scissorDivisor` below 2 counts as 2,
// the least value the control panel allows: 1 would never shrink a step, 0
// would divide by zero.
bool runRadar(const std::string& targetText, const std::string& numeratorText,
              const std::string& denominatorText, int32_t cycles, int32_t scissorDivisor,
              std::string& lockNumerator, std::string& lockDenominator, std::string& lockRatio,
              std::string& lockTarget, std::vector<RadarStep>& radarLog,
              const RadarProgress& progress = RadarProgress{});
