#include "target/target_readings.h"

#include <cstdint>

#include "bigint/big_int.h"
#include "target/target_text.h"

std::optional<TargetReadings> readingsOfNonDecimalTarget(std::string_view rawText) {
  const std::string normalized = normalizeTargetText(rawText);
  if (isPlainDecimal(normalized)) return std::nullopt;

  TargetReadings readings;
  readings.stage1 = parseTargetValue(normalized);
  // parseFixed counts every character after the first point as a place, so at
  // a scale of that many places it cuts nothing: Stage 2's larger scale reads
  // the same value, only with more zeros after it.
  const size_t point = normalized.find('.');
  const int32_t places =
      point == std::string::npos ? 0 : static_cast<int32_t>(normalized.size() - point - 1);
  readings.stage2 = BigInt::toFixed(BigInt::parseFixed(rawText, places), places, places);
  if (readings.stage2.back() == '.') readings.stage2.pop_back();
  return readings;
}
