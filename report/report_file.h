#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stage1/range_entry.h"
#include "stage2/radar.h"

inline constexpr char kReportFileName[] = "report_velmora.txt";

// The whole report, the bytes that writeReportFile puts in the file.
// droppedRangeRows: Stage 1 rows left out before the first of rangeRows; when
// there are any, one line under the Stage 1 heading says how many.
std::string formatReport(const std::string& lockTarget, const std::vector<RangeEntry>& rangeRows,
                         const std::string& lockNumerator, const std::string& lockDenominator,
                         const std::string& lockRatio, const std::vector<RadarStep>& radarLog,
                         uint64_t droppedRangeRows = 0);

// Writes bytes to fileName. A missing file, or a regular file with one link
// that this process owns, is replaced atomically (temporary file in the same
// directory, then rename) when the directory lets us create one; any other
// destination is written in place. True only when every write, the flush and
// the close succeeded; on false, errno holds the reason.
bool saveTextFile(const std::string& fileName, const std::string& bytes);

// The report of formatReport, saved by saveTextFile.
bool writeReportFile(const std::string& fileName, const std::string& lockTarget,
                     const std::vector<RangeEntry>& rangeRows, const std::string& lockNumerator,
                     const std::string& lockDenominator, const std::string& lockRatio,
                     const std::vector<RadarStep>& radarLog, uint64_t droppedRangeRows = 0);
