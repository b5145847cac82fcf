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

// Optional progress report, called after every cycle; a null `report` costs
// nothing.
struct RadarProgress {
  void (*report)(void* context, int32_t cycle, int32_t cycles) = nullptr;
  void* context = nullptr;
};

// Stage 2 ("Mano"): refines numeratorText / denominatorText towards
// targetText in exact fixed point, empties and fills radarLog, and writes the
// four lock texts after the last cycle.
void runRadar(const std::string& targetText, const std::string& numeratorText,
              const std::string& denominatorText, int32_t cycles, int32_t scissorDivisor,
              std::string& lockNumerator, std::string& lockDenominator, std::string& lockRatio,
              std::string& lockTarget, std::vector<RadarStep>& radarLog,
              const RadarProgress& progress = RadarProgress{});
