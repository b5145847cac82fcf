#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage1/range_entry.h"
#include "stage2/radar.h"

// The whole report, the bytes that writeReportFile puts in the file.
// droppedRangeRows: Stage 1 rows left out before the first of rangeRows; when
// there are any, one line under the Stage 1 heading says how many.
std::string formatReport(const std::string& lockTarget, const std::vector<RangeEntry>& rangeRows,
                         const std::string& lockNumerator, const std::string& lockDenominator,
                         const std::string& lockRatio, const std::vector<RadarStep>& radarLog,
                         uint64_t droppedRangeRows = 0);
