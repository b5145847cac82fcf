#include "expr/expression_digits.h"

#include <string>
#include <utility>
#include <vector>

#include "expr/decimal_enclosure.h"
#include "expr/precision_loop.h"
#include "flint/flint_text.h"

namespace {

// "-"?, T with a point before its last `decimals` digits, from T = floor(|v| 10^d);
// no sign on a T of 0.
std::string fixedText(const Integer& scaled, bool negative, int32_t decimals) {
  if (!negative) return decimalText(scaled.get(), decimals);
  Integer value;
  setNegated(value.get(), scaled.get());
  return decimalText(value.get(), decimals);
}

void powerOfTen(Integer& out, int32_t decimals) {
  fmpz_set_ui(out.get(), 10);
  fmpz_pow_ui(out.get(), out.get(), static_cast<ulong>(decimals));
}

// floor(|v| * power) into `out`; true when v is negative. For v < 0 that
// is -ceil(v * power).
bool scaledMagnitude(Integer& out, const arf_t v, const Integer& power) {
  const bool negative = arf_sgn(v) < 0;
  scaledEnd(out, v, power, negative);
  fmpz_abs(out.get(), out.get());
  return negative;
}

// A value cut toward zero to some decimals, before it is written out.
struct Truncation {
  Integer scaled;  // floor(|v| 10^d)
  bool negative = false;

  // Texts are equal exactly when these are: a zero has no sign.
  bool operator==(const Truncation& other) const {
    return fmpz_equal(scaled.get(), other.scaled.get()) &&
           (negative == other.negative || fmpz_is_zero(scaled.get()));
  }
};

// The decimals that two cut texts share, counted after the point.
long sharedDecimals(const std::string& a, const std::string& b) {
  size_t same = 0;
  while (same < a.size() && same < b.size() && a[same] == b[same]) ++same;
  const size_t point = a.find('.');
  if (point == std::string::npos || same <= point) return 0;
  return static_cast<long>(same - point - 1);
}

// A cut text as it may stand in a one-line message.
std::string abbreviated(const std::string& text) {
  constexpr size_t kShown = 40;
  if (text.size() <= kShown) return text;
  return text.substr(0, 24) + "..." + text.substr(text.size() - 13);
}

// Whether the ball is wider than a unit of the last decimal, 1 / power: then
// no cut of it can be decided, wherever the value lies, and only more
// precision helps. A narrower ball that still has ends cutting apart holds a
// boundary of the cut, on which the value may lie (sin(pi/6) = 0.5).
bool widerThanOneUnit(const ArbBall& ball, const Integer& power) {
  // The width 2 r power > 1 as r power > 2^-1: arf_mul_2exp_si and
  // arf_cmp_si are inline, and their paths for large exponents call GMP,
  // which the product reaches only through FLINT's library.
  arf_t radius;
  arf_init(radius);
  arf_set_mag(radius, arb_radref(ball.get()));
  arf_mul_fmpz(radius, radius, power.get(), ARF_PREC_EXACT, ARF_RND_DOWN);
  const bool wider = arf_cmp_2exp_si(radius, -1) > 0;
  arf_clear(radius);
  return wider;
}

}  // namespace

std::string truncatedDecimalText(const arf_t v, int32_t decimals) {
  Integer power, scaled;
  powerOfTen(power, decimals);
  const bool negative = scaledMagnitude(scaled, v, power);
  return fixedText(scaled, negative, decimals);
}

std::string truncatedDecimalText(const Rational& v, int32_t decimals) {
  Integer scaled, magnitude;
  powerOfTen(scaled, decimals);
  fmpz_abs(magnitude.get(), fmpq_numref(v.get()));
  fmpz_mul(scaled.get(), scaled.get(), magnitude.get());
  fmpz_fdiv_q(scaled.get(), scaled.get(), fmpq_denref(v.get()));
  return fixedText(scaled, fmpq_sgn(v.get()) < 0, decimals);
}

ExpressionDigits expressionDigits(const ExpressionValue& value, int32_t decimals,
                                  long maxPrecisionDigits, const std::atomic<bool>* cancel) {
  ExpressionDigits result;
  if (value.rational) {
    result.ok = true;
    result.text = truncatedDecimalText(value.exact, decimals);
    return result;
  }
  // The two ends are compared as integers; only the decided one, or the two
  // of a failure's message, are written out as decimals.
  Integer power;
  powerOfTen(power, decimals);
  Truncation low, high;
  const auto cut = [&](const ArbBall& ball) {
    arf_t end;
    arf_init(end);
    arb_get_lbound_arf(end, ball.get(), ARF_PREC_EXACT);
    low.negative = scaledMagnitude(low.scaled, end, power);
    arb_get_ubound_arf(end, ball.get(), ARF_PREC_EXACT);
    high.negative = scaledMagnitude(high.scaled, end, power);
    arf_clear(end);
    return low == high;
  };
  // The decimals, 64 guard bits for the losses of the evaluation, and the
  // doubling for a large integer part or a value near a boundary.
  const Enclosure enclosure =
      encloseUntil(*value.root, bitsForDigits(decimals) + 64, maxPrecisionDigits, cut, cancel);
  result.precisionDigits = digitsOfBits(enclosure.bits);
  switch (enclosure.outcome) {
    case EnclosureOutcome::kDecided:
      result.ok = true;
      result.text = fixedText(low.scaled, low.negative, decimals);
      break;
    case EnclosureOutcome::kError:
      result.error = enclosure.error;
      break;
    case EnclosureOutcome::kCancelled:
      result.cancelled = true;
      break;
    case EnclosureOutcome::kUndecided: {
      const std::string lowText = fixedText(low.scaled, low.negative, decimals);
      const std::string highText = fixedText(high.scaled, high.negative, decimals);
      std::vector<std::string> values{std::to_string(decimals), std::to_string(maxPrecisionDigits),
                                      abbreviated(lowText), abbreviated(highText),
                                      std::to_string(sharedDecimals(lowText, highText))};
      ExprMessage message = ExprMessage::kOnCutBoundary;
      if (widerThanOneUnit(enclosure.ball, power)) {
        // Only more precision helps, and the hint says whether there is more to ask for.
        if (maxPrecisionDigits >= kMaxMaxPrecisionDigits) {
          message = ExprMessage::kPrecisionRanOutAtLargest;
        } else {
          message = ExprMessage::kPrecisionRanOut;
          values.push_back(std::to_string(kMaxMaxPrecisionDigits));
        }
      }
      result.error = ExprError{0, message, std::move(values)};
      break;
    }
  }
  return result;
}
