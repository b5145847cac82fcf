#include "target_text/double_holds_target.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "bigint/big_int.h"
#include "target_text/target_text.h"

namespace {

// A double's exact decimal expansion has at most 1074 fraction digits (the
// smallest subnormal is 2^-1074) and at most 309 integer digits: a text with
// more significant digits than that is no double.
constexpr size_t kMaxDoubleFractionDigits = 1074;
constexpr size_t kMaxDoubleIntegerDigits = 309;

BigInt timesPowerOfTwo(BigInt value, int exponent) {
  constexpr int kChunk = 30;  // 2^30 is within what mulSmall takes
  for (; exponent >= kChunk; exponent -= kChunk) value = BigInt::mulSmall(value, 1ull << kChunk);
  if (exponent > 0) value = BigInt::mulSmall(value, 1ull << exponent);
  return value;
}

}  // namespace

bool doubleHoldsTarget(std::string_view targetText) {
  const std::string normalized = normalizeTargetText(targetText);
  if (!isPlainDecimal(normalized)) return false;
  const double value = parseTargetValue(normalized);
  if (!std::isfinite(value)) return false;

  std::string_view digits = normalized;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  const size_t point = digits.find('.');
  std::string_view integer = digits.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : digits.substr(point + 1);
  while (!integer.empty() && integer.front() == '0') integer.remove_prefix(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  if (integer.empty() && fraction.empty()) return value == 0.0;
  if (value == 0.0 || negative != (value < 0.0)) return false;
  if (integer.size() > kMaxDoubleIntegerDigits || fraction.size() > kMaxDoubleFractionDigits) {
    return false;
  }

  // |text| = written / 10^places and |value| = mantissa * 2^exponent: equal
  // when written * 2^-exponent == mantissa * 10^places (exponent < 0), or
  // written == mantissa * 2^exponent * 10^places.
  int exponent = 0;
  const double half = std::frexp(std::fabs(value), &exponent);
  const auto mantissa = static_cast<uint64_t>(std::ldexp(half, 53));
  exponent -= 53;
  const auto places = static_cast<int32_t>(fraction.size());
  BigInt written = BigInt::parseFixed(std::string(integer) + std::string(fraction), 0);
  BigInt scaled = BigInt::mulPow10(BigInt::fromUint64(mantissa), places);
  if (exponent < 0) {
    written = timesPowerOfTwo(std::move(written), -exponent);
  } else {
    scaled = timesPowerOfTwo(std::move(scaled), exponent);
  }
  return BigInt::compareMagnitude(written, scaled) == 0;
}
