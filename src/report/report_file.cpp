/*
 * Formats the whole report in memory with formatReport and hands it to saveTextFile, so the result
 * is true only if the file was opened, written and committed, with errno holding the reason
 * otherwise.
 */
#include "report/report_file.h"

#include "report/report_text.h"
#include "report/safe_file.h"

bool writeReportFile(const std::string& fileName, const std::string& lockTarget,
                     const std::vector<RangeEntry>& rangeRows, const std::string& lockNumerator,
                     const std::string& lockDenominator, const std::string& lockRatio,
                     const std::vector<RadarStep>& radarLog, uint64_t droppedRangeRows) {
  return saveTextFile(fileName, formatReport(lockTarget, rangeRows, lockNumerator, lockDenominator,
                                             lockRatio, radarLog, droppedRangeRows));
}
