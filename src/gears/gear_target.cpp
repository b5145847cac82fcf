#include "gears/gear_target.h"

#include "target_text/target_text.h"

bool gearTargetFromText(std::string_view targetText, GearTarget& target, std::string& error) {
  const std::string text = normalizeTargetText(targetText);
  if (!isPlainDecimal(text)) {
    error = "is not a decimal number (expected digits and at most one point)";
    return false;
  }
  const size_t point = text.find('.');
  const int32_t decimals =
      point == std::string::npos ? 0 : static_cast<int32_t>(text.size() - point - 1);
  BigInt numerator = BigInt::parseFixed(text, decimals);
  if (numerator.sign < 0 && !BigInt::isZero(numerator)) {
    error = "is negative: a gear ratio is positive (the direction of rotation is not its business)";
    return false;
  }
  if (BigInt::isZero(numerator)) {
    error = "is zero: no gear train has the ratio 0";
    return false;
  }
  target.numerator = std::move(numerator);
  target.denominator = BigInt::mulPow10(BigInt::fromInt64(1), decimals);
  target.text = text;
  return true;
}
