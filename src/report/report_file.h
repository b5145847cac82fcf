/*
 * Declares the report writer, which takes the lock's texts, the Stage 1 rows and the radar log,
 * and the default name of its file.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage1/range_entry.h"
#include "stage2/radar.h"

// A bare name with no slash, so the file lands in the current working directory.
inline constexpr char kReportFileName[] = "report_velmora.txt";

// The report of formatReport, saved by saveTextFile.
bool writeReportFile(const std::string& fileName, const std::string& lockTarget,
                     const std::vector<RangeEntry>& rangeRows, const std::string& lockNumerator,
                     const std::string& lockDenominator, const std::string& lockRatio,
                     const std::vector<RadarStep>& radarLog, uint64_t droppedRangeRows = 0);
