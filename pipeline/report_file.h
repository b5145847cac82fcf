#pragma once

#include <string>
#include <vector>

#include "pipeline/radar.h"
#include "pipeline/range_entry.h"

inline constexpr char kReportFileName[] = "report_velmora.txt";

// The whole report, the bytes that writeReportFile puts in the file.
std::string formatReport(const std::string& lockTarget, const std::vector<RangeEntry>& rangeRows,
                         const std::string& lockNumerator, const std::string& lockDenominator,
                         const std::string& lockRatio, const std::vector<RadarStep>& radarLog);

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
                     const std::vector<RadarStep>& radarLog);
