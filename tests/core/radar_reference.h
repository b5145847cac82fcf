#pragma once

#include <string>
#include <vector>

#include "pipeline/radar.h"

// Stage 2 written as plainly as the rules read: a fresh scaled division for
// every ratio. The fast runRadar must match it to the character.
void runRadarReference(const std::string& targetText, const std::string& numeratorText,
                       const std::string& denominatorText, int32_t cycles, int32_t scissorDivisor,
                       std::string& lockNumerator, std::string& lockDenominator,
                       std::string& lockRatio, std::string& lockTarget,
                       std::vector<RadarStep>& radarLog);
