/*
 * Builds the plain-text report: a ruled banner, the target, the final lock's three lines under the
 * shared labels, then Stage 1's rows as semicolon-separated numbers and Stage 2's radar log, one
 * step per line.
 */
#include "report/report_text.h"

#include <algorithm>
#include <cstdio>

#include "report/lock_summary.h"

namespace {

// One rule line with its own line feed, drawn above and below the banner.
const char kRule[] = "====================================================================\n";

}  // namespace

std::string formatReport(const std::string& lockTarget, const std::vector<RangeEntry>& rangeRows,
                         const std::string& lockNumerator, const std::string& lockDenominator,
                         const std::string& lockRatio, const std::vector<RadarStep>& radarLog,
                         uint64_t droppedRangeRows) {
  std::string report;
  report += kRule;
  report += " REPORT PIPELINE: BRACCIA (MATRICE INTERI) + MANO (RADAR BIGINT)\n";
  report += kRule;
  report += "\nTARGET:\n";
  report += lockTarget;
  report += "\n\n--- AGGANCIO FINALE (MANO BIGINT) ---\n";
  report.append(kNumeratorLabel).append(lockNumerator).append("\n");
  report.append(kDenominatorLabel).append(lockDenominator).append("\n");
  report.append(kRatioLabel).append(lockRatio).append("\n");
  // The count in this heading is of the rows listed; dropped rows are reported only on the line
  // below.
  report += "\n--- STADIO 1: MATRICE RANGE POSITIVI (" + std::to_string(rangeRows.size()) +
            " punti) ---\n";
  if (droppedRangeRows > 0) {
    report += "Righe precedenti omesse: " + std::to_string(droppedRangeRows) +
              " (elencate le ultime " + std::to_string(rangeRows.size()) +
              ", con lo scarto minore)\n";
  }
  report += "Num;Den;Rapporto;Scarto\n";
  for (const RangeEntry& row : rangeRows) {
    char line[256];
    // The ratio gets 15 fixed decimals and the error 6 in scientific notation; the casts make the
    // values match the %lld, %Lf and %Le conversions.
    const int length = std::snprintf(
        line, sizeof line, "%lld;%lld;%.15Lf;%.6Le\n", static_cast<long long>(row.numerator),
        static_cast<long long>(row.denominator), static_cast<long double>(row.ratio),
        static_cast<long double>(row.error));
    // A negative length adds nothing; a length of 256 or more means the line was cut, so only the
    // 255 bytes snprintf stored are appended.
    if (length > 0)
      report.append(line, std::min<size_t>(static_cast<size_t>(length), sizeof line - 1));
  }
  report +=
      "\n--- STADIO 2: LOG CONVERGENZA RADAR (" + std::to_string(radarLog.size()) + " step) ---\n";
  report += "Ciclo;Numeratore;Denominatore;Rapporto\n";
  for (const RadarStep& step : radarLog) {
    report += std::to_string(step.cycle);
    report += ';';
    // Unlike Stage 1, the radar step's numerator, denominator and ratio are already text and go in
    // unchanged.
    report += step.numerator;
    report += ';';
    report += step.denominator;
    report += ';';
    report += step.ratio;
    report += '\n';
  }
  return report;
}
