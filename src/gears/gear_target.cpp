/*
 * Builds a GearTarget, an exact positive fraction, from either a decimal text or an exact
 * rational. Both paths refuse negative and zero values with the same wording. The text path scales
 * the decimal digits into an integer numerator over a power of ten. The rational path copies the
 * fraction's two parts and caps their size.
 */
#include "gears/gear_target.h"

#include <algorithm>

#include "expr/exact_rational.h"
#include "flint/flint_text.h"
#include "target_text/target_text.h"

namespace {

// One wording for both sources of a target.
constexpr char kNegative[] =
    "is negative: a gear ratio is positive (the direction of rotation is not its business)";
constexpr char kZero[] = "is zero: no gear train has the ratio 0";

}  // namespace

bool gearTargetFromText(std::string_view targetText, GearTarget& target, std::string& error) {
  const std::string text = normalizeTargetText(targetText);
  if (!isPlainDecimal(text)) {
    error = "is not a decimal number (expected digits and at most one point)";
    return false;
  }
  // Digits after the point give the scale: "25.40" has the point at index 2 and size 5, so
  // decimals is 2, the numerator is 2540 and the denominator is 100, not reduced.
  const size_t point = text.find('.');
  const int32_t decimals =
      point == std::string::npos ? 0 : static_cast<int32_t>(text.size() - point - 1);
  BigInt numerator = BigInt::parseFixed(text, decimals);
  // A negative zero such as "-0.0" skips this check and gets the zero message below.
  if (numerator.sign < 0 && !BigInt::isZero(numerator)) {
    error = kNegative;
    return false;
  }
  if (BigInt::isZero(numerator)) {
    error = kZero;
    return false;
  }
  target.numerator = std::move(numerator);
  target.denominator = BigInt::mulPow10(BigInt::fromInt64(1), decimals);
  target.text = text;
  return true;
}

bool gearTargetFromRational(const Rational& value, GearTarget& target, std::string& error) {
  const fmpz* numerator = fmpq_numref(value.get());
  const fmpz* denominator = fmpq_denref(value.get());
  if (fmpz_sgn(numerator) < 0) {
    error = kNegative;
    return false;
  }
  if (fmpz_is_zero(numerator)) {
    error = kZero;
    return false;
  }
  // sizeinbase may exceed the digits by one, never fall short.
  const size_t digits = std::max(fmpz_sizeinbase(numerator, 10), fmpz_sizeinbase(denominator, 10));
  // Because the estimate may be one digit high, a value at exactly the limit can be refused.
  if (digits > kMaxGearTargetDigits) {
    error = "has an exact value of about " + std::to_string(digits) + " digits, more than the " +
            std::to_string(kMaxGearTargetDigits) + " the gear search holds";
    return false;
  }
  std::string text;
  if (!terminatingDecimalText(value, text)) text = rationalText(value.get());
  target.numerator = bigIntOf(numerator);
  target.denominator = bigIntOf(denominator);
  target.text = std::move(text);
  return true;
}
