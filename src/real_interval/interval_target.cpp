/*
 * Turns the two ways of giving a target its own interval, t +- X and [A, B], into an
 * IntervalTarget: each value is read as a plain decimal, the values are brought to one scale of
 * decimals, and targetAround writes the centre as text with the ends as signed offsets in half
 * units of the last place. toleranceDecimal also reads a tolerance with an exponent exactly, and
 * endAsDecimal accepts an expression only when its value is a terminating decimal.
 */
#include "real_interval/interval_target.h"

#include <algorithm>
#include <utility>

#include "expr/exact_rational.h"
#include "expr/expression_parser.h"
#include "expr/expression_value.h"
#include "target_text/target_text.h"
#include "textout/quoted.h"

namespace {

// A plain decimal as digits at a scale: value = scaled / 10^decimals.
struct Decimal {
  // Holds the digits with the point removed, so "1.25" is 125 at 2 decimals; it holds the sign
  // when the text has one.
  BigInt scaled;
  int32_t decimals = 0;
};

Decimal decimalOf(std::string_view normalized) {
  const size_t point = normalized.find('.');
  Decimal d;
  // A text without a point is an integer at scale 0.
  d.decimals =
      point == std::string_view::npos ? 0 : static_cast<int32_t>(normalized.size() - point - 1);
  d.scaled = BigInt::parseFixed(normalized, d.decimals);
  return d;
}

// Callers pass at least d.decimals, so the power of ten is never negative: 1.5 at 3 decimals is
// 1500.
BigInt atScale(const Decimal& d, int32_t decimals) {
  return BigInt::mulPow10(d.scaled, decimals - d.decimals);
}

// The centre c = P / 10^D with ends c + lowOffset / (2 10^D) and
// c + highOffset / (2 10^D); on |c|, as the stage reads it, a negative
// centre turns the interval over.
IntervalTarget targetAround(const BigInt& centre, int32_t decimals, BigInt lowOffset,
                            BigInt highOffset, const char* label) {
  IntervalTarget t;
  t.target =
      decimals == 0 ? BigInt::toIntegerText(centre) : BigInt::toFixed(centre, decimals, decimals);
  // A zero centre keeps its ends. For a negative one, offsets -1 and +3 become -3 and +1, which
  // are the same ends measured from |c|.
  if (centre.sign < 0 && !BigInt::isZero(centre)) {
    std::swap(lowOffset, highOffset);
    lowOffset = BigInt::sub(BigInt{}, lowOffset);
    highOffset = BigInt::sub(BigInt{}, highOffset);
  }
  t.interval.low = std::move(lowOffset);
  t.interval.high = std::move(highOffset);
  t.interval.label = label;
  return t;
}

// An end of --interval as a decimal text: a decimal, or an expression whose
// value is one.
bool endAsDecimal(std::string_view text, std::string& decimal, std::string& error) {
  const std::string normalized = normalizeTargetText(text);
  // A plain decimal is used as it stands, without the parser.
  if (isPlainDecimal(normalized)) {
    decimal = normalized;
    return true;
  }
  auto prepared = prepareExpression(text);
  if (const ExprError* failure = std::get_if<ExprError>(&prepared)) {
    error = quoted(text);
    error += ": ";
    error += failure->text();
    return false;
  }
  const ExpressionValue& value = std::get<ExpressionValue>(prepared);
  // A rational such as 1/3 fails here too, since its expansion never ends.
  if (!value.rational || !terminatingDecimalText(value.exact, decimal)) {
    error = quoted(text);
    error +=
        " is not an exact decimal; an end must be a decimal or an expression whose value "
        "is one, such as 1/4";
    return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> toleranceDecimal(std::string_view text) {
  const std::string normalized = normalizeTargetText(text);
  const size_t e = normalized.find_first_of("eE");
  const std::string_view mantissa = std::string_view(normalized).substr(0, e);
  // The mantissa must come before the sign test, so the test is on a non-empty text; a tolerance
  // may not be negative.
  if (!isPlainDecimal(mantissa) || mantissa.front() == '-') return std::nullopt;
  if (e == std::string::npos) return normalized;
  // The exponent: an optional sign and digits, at most the literals' bound.
  std::string_view exponent = std::string_view(normalized).substr(e + 1);
  const bool negative = !exponent.empty() && exponent.front() == '-';
  if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
    exponent.remove_prefix(1);
  }
  if (exponent.empty() || exponent.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  // Leading zeros are gone, so more than seven digits is a large exponent; the cut also keeps
  // stoll within range.
  if (exponent.size() > 7) return std::nullopt;
  const int64_t k = std::stoll(std::string(exponent));
  if (k > kMaxLiteralExponent) return std::nullopt;
  // m 10^K with m = M / 10^d: M 10^(K - d).
  const int32_t decimals = placesAfterSeparator(mantissa);
  const BigInt digits = BigInt::parseFixed(mantissa, decimals);
  // For "1.5e-3": digits 15, decimals 1, shift -3 - 1 = -4, giving "0.0015". For "2.5e2" the shift
  // is 1, giving "250".
  const int64_t shift = (negative ? -k : k) - decimals;
  if (shift >= 0) {
    return BigInt::toIntegerText(BigInt::mulPow10(digits, static_cast<int32_t>(shift)));
  }
  const int32_t places = static_cast<int32_t>(-shift);
  return BigInt::toFixed(digits, places, places);
}

bool isToleranceText(std::string_view text) {
  return toleranceDecimal(text).has_value();
}

bool isExactDecimalEnd(std::string_view text) {
  std::string decimal, error;
  return endAsDecimal(text, decimal, error);
}

std::optional<IntervalTarget> toleranceTarget(std::string_view targetText,
                                              std::string_view tolerance, std::string& error) {
  const std::string target = normalizeTargetText(targetText);
  const std::optional<std::string> x = toleranceDecimal(tolerance);
  if (!isPlainDecimal(target)) {
    error = "the target is not a decimal number";
    return std::nullopt;
  }
  if (!x) {
    error = "the tolerance is not a decimal number from 0";
    return std::nullopt;
  }
  const Decimal t = decimalOf(target), dx = decimalOf(*x);
  const int32_t decimals = std::max(t.decimals, dx.decimals);
  // The offsets are in half units, so X counts twice: for t = 1.2 and X = 0.05 the scale is 2
  // decimals, the centre 120 and the offsets -10 and +10, which are the ends 1.15 and 1.25.
  BigInt half = BigInt::mulSmall(atScale(dx, decimals), 2);
  BigInt low = BigInt::sub(BigInt{}, half);
  return targetAround(atScale(t, decimals), decimals, std::move(low), std::move(half), "tolerance");
}

std::optional<IntervalTarget> intervalTarget(std::string_view lowText, std::string_view highText,
                                             std::string& error) {
  std::string low, high;
  if (!endAsDecimal(lowText, low, error) || !endAsDecimal(highText, high, error)) {
    return std::nullopt;
  }
  const Decimal a = decimalOf(low), b = decimalOf(high);
  // One decimal more than either end, so that the midpoint is a decimal too.
  const int32_t decimals = std::max(a.decimals, b.decimals) + 1;
  const BigInt aScaled = atScale(a, decimals), bScaled = atScale(b, decimals);
  const BigInt difference = BigInt::sub(bScaled, aScaled);
  // Equal ends pass and give a point, with both offsets zero.
  if (difference.sign < 0 && !BigInt::isZero(difference)) {
    error = "the first end is above the second";
    return std::nullopt;
  }
  // The extra decimal makes both scaled ends multiples of 10, so their sum is even and this
  // division is exact. For [0.1, 0.2]: 10 and 20 give centre 15 and offsets -10 and +10.
  const BigInt centre = BigInt::divSmall(BigInt::add(aScaled, bScaled), 2);
  BigInt lowOffset = BigInt::mulSmall(BigInt::sub(aScaled, centre), 2);
  BigInt highOffset = BigInt::mulSmall(BigInt::sub(bScaled, centre), 2);
  return targetAround(centre, decimals, std::move(lowOffset), std::move(highOffset), "interval");
}
