#include "target_text/target_readings.h"

#include <cstdint>

#include "bigint/big_int.h"
#include "target_text/target_text.h"

std::optional<TargetReadings> readingsOfNonDecimalTarget(std::string_view rawText) {
  const std::string normalized = normalizeTargetText(rawText);
  if (isPlainDecimal(normalized)) return std::nullopt;

  TargetReadings readings;
  readings.stage1 = parseTargetValue(normalized);
  // The scaled value counts every character after the first point as a
  // place, so at a scale of that many places it cuts nothing: Stage 2's
  // larger scale reads the same value, only with more zeros after it.
  const int32_t places = placesAfterSeparator(normalized);
  readings.stage2 = BigInt::toFixed(scaledTargetValue(rawText, places), places, places);
  if (readings.stage2.back() == '.') readings.stage2.pop_back();
  return readings;
}
