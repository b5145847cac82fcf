#include "error_unit/error_unit.h"

#include <arb.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "bigint/leading_digits.h"
#include "flint/flint_numbers.h"
#include "flint/flint_text.h"

// Cents are the one unit that is not a quotient of integers: 1200 log2(A/B)
// for the ratio A/B = (p/q) / t. Two facts make seven cut digits of it
// decidable in every case:
//   - when A/B in lowest terms is 2^k (both A and B powers of two), the
//     value is the integer 1200 k, printed exactly without any ball;
//   - otherwise log2(A/B) is irrational (were it u/v, then A^v = B^v 2^u
//     with A, B coprime forces A and B to be powers of two), so 1200
//     log2(A/B) is no decimal with finitely many digits and lies strictly
//     between two cuts at seven digits. A ball that holds it shrinks onto
//     it as the precision doubles, so at some precision both ends fall
//     between the same two cuts, and the digits are those of the value.
// The ball is log1p((A - B)/B) / log 2: near A = B, where the rows of a
// long target live, log1p keeps the relative accuracy that log(A/B) would
// lose to cancellation, so the precision needed is that of seven digits,
// not that of the target's length.

namespace {

const BigInt kOne = BigInt::fromInt64(1);

struct Named {
  ErrorUnit unit;
  const char* name;
};
constexpr Named kNames[] = {{ErrorUnit::kAbs, "abs"},
                            {ErrorUnit::kRel, "rel"},
                            {ErrorUnit::kPpm, "ppm"},
                            {ErrorUnit::kCents, "cents"}};

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

BigInt magnitudeOf(BigInt v) {
  v.sign = 1;
  return v;
}

void setInteger(fmpz* out, const BigInt& v) {
  const std::string text = BigInt::toIntegerText(v);
  fmpz_set_str(out, text.c_str(), 10);
}

// a * b. Long products go through FLINT, whose multiplication is
// subquadratic: a row of a long target multiplies a 4000-digit denominator
// by an 8000-digit numerator, and the decimal conversions on the way cost
// less than the schoolbook product would.
BigInt productOf(const BigInt& a, const BigInt& b) {
  constexpr size_t kLongLimbs = 64;
  if (a.limbs.size() < kLongLimbs || b.limbs.size() < kLongLimbs) return BigInt::mul(a, b);
  Integer x, y;
  setInteger(x.get(), a);
  setInteger(y.get(), b);
  fmpz_mul(x.get(), x.get(), y.get());
  return bigIntOf(x.get());
}

// The first `count` digits of a number's decimal text as an integer, and
// how many were left off (0 when none: the value is exact).
struct LeadingPart {
  Integer value;
  int64_t dropped = 0;
};

LeadingPart leadingPart(const std::string& digits, size_t count) {
  LeadingPart part;
  const size_t kept = std::min(count, digits.size());
  fmpz_set_str(part.value.get(), digits.substr(0, kept).c_str(), 10);
  part.dropped = static_cast<int64_t>(digits.size() - kept);
  return part;
}

// Whether a / b in lowest terms is a power of two (both a and b are).
bool isPowerOfTwoRatio(const BigInt& a, const BigInt& b, int64_t& k) {
  Integer num, den, divisor;
  setInteger(num.get(), a);
  setInteger(den.get(), b);
  fmpz_gcd(divisor.get(), num.get(), den.get());
  fmpz_divexact(num.get(), num.get(), divisor.get());
  fmpz_divexact(den.get(), den.get(), divisor.get());
  const auto isPowerOfTwo = [](const fmpz* v) {
    return static_cast<uint64_t>(fmpz_val2(v)) + 1 == static_cast<uint64_t>(fmpz_bits(v));
  };
  if (!isPowerOfTwo(num.get()) || !isPowerOfTwo(den.get())) return false;
  k = static_cast<int64_t>(fmpz_bits(num.get())) - static_cast<int64_t>(fmpz_bits(den.get()));
  return true;
}

// |value| as seven digits cut with the power of ten of the first one, for
// value = 1200 log2(A/B) = 1200 log2(1 + x), x = (A - B) / B = -+gap / B,
// A, B >= 1, gap = |A - B| >= 1; the sign goes to `negative`.
//
// x is enclosed from the leading digits of gap and B alone: with g and d
// their first n digits and the rest cut, gap / B lies between
// g / (d + 1) and (g + 1) / d times a power of ten, a relative width under
// 2 10^(1-n). Rows of a long target have 8000-digit A and B but need only
// some 30 digits of them; n doubles, with the precision, only when a ball
// straddles a cut. A power of two is tested exactly (a gcd of the whole
// numbers) only when the ball of log2(A/B) holds an integer other than 0:
// A != B rules out 0.
LeadingDigits centsDigits(const BigInt& a, const BigInt& b, const BigInt& gap, bool aBelow,
                          bool& negative) {
  negative = aBelow;
  const std::string gapDigits = BigInt::toIntegerText(gap);
  const std::string bDigits = BigInt::toIntegerText(b);
  ArbBall x, upper, log2, power, scaled;
  Integer digits, one;
  fmpz_one(one.get());
  bool powerChecked = false;
  std::optional<int64_t> exponent;
  size_t count = 30;
  for (slong prec = 128;; prec *= 2, count *= 2) {
    const LeadingPart g = leadingPart(gapDigits, count);
    const LeadingPart d = leadingPart(bDigits, count);
    // [g / (d + 1), (g + 1) / d], each end exact when nothing was cut.
    Integer top, bottom;
    fmpz_set(top.get(), g.value.get());
    fmpz_set(bottom.get(), d.value.get());
    if (d.dropped > 0) fmpz_add(bottom.get(), bottom.get(), one.get());
    arb_set_fmpz(x.get(), top.get());
    arb_div_fmpz(x.get(), x.get(), bottom.get(), prec);
    if (g.dropped > 0) fmpz_add(top.get(), top.get(), one.get());
    arb_set_fmpz(upper.get(), top.get());
    arb_div_fmpz(upper.get(), upper.get(), d.value.get(), prec);
    arb_union(x.get(), x.get(), upper.get(), prec);
    const int64_t shift = g.dropped - d.dropped;
    arb_ui_pow_ui(power.get(), 10, static_cast<ulong>(shift < 0 ? -shift : shift), prec);
    if (shift >= 0) {
      arb_mul(x.get(), x.get(), power.get(), prec);
    } else {
      arb_div(x.get(), x.get(), power.get(), prec);
    }
    if (aBelow) arb_neg(x.get(), x.get());
    arb_log1p(x.get(), x.get(), prec);
    arb_const_log2(log2.get(), prec);
    arb_div(x.get(), x.get(), log2.get(), prec);
    if (!arb_is_finite(x.get())) continue;
    // An integer other than 0 in the ball: perhaps A/B = 2^k, whose cents
    // are exactly 1200 k and would hold the ball on a cut for ever.
    const double middle = arf_get_d(arb_midref(x.get()), ARF_RND_NEAR);
    const slong nearest = static_cast<slong>(std::llround(middle));
    if (!powerChecked && nearest != 0 && arb_contains_si(x.get(), nearest)) {
      powerChecked = true;
      int64_t twos = 0;
      if (isPowerOfTwoRatio(a, b, twos)) {
        return productLeadingDigits(BigInt::fromInt64(1200),
                                    BigInt::fromInt64(twos < 0 ? -twos : twos), kErrorTextDigits);
      }
    }
    arb_mul_ui(x.get(), x.get(), 1200, prec);
    arb_abs(x.get(), x.get());
    if (arb_contains_zero(x.get())) continue;
    // The first digit's place from the midpoint's logarithm; a wrong guess
    // shows as a count of digits other than seven and is mended below.
    if (!exponent) {
      ArbBall l;
      arb_log_base_ui(l.get(), x.get(), 10, prec);
      exponent = static_cast<int64_t>(std::floor(arf_get_d(arb_midref(l.get()), ARF_RND_DOWN)));
    }
    for (int attempt = 0; attempt < 4; ++attempt) {
      const int64_t place = static_cast<int64_t>(kErrorTextDigits) - 1 - *exponent;
      arb_ui_pow_ui(power.get(), 10, static_cast<ulong>(place < 0 ? -place : place), prec);
      if (place >= 0) {
        arb_mul(scaled.get(), x.get(), power.get(), prec);
      } else {
        arb_div(scaled.get(), x.get(), power.get(), prec);
      }
      arb_floor(scaled.get(), scaled.get(), prec);
      if (!arb_get_unique_fmpz(digits.get(), scaled.get())) break;  // more precision
      LeadingDigits lead;
      lead.digits = digitsOf(digits.get());
      if (lead.digits.size() == kErrorTextDigits) {
        lead.exponent = *exponent;
        return lead;
      }
      *exponent += lead.digits == "0" ? -static_cast<int64_t>(kErrorTextDigits)
                                      : static_cast<int64_t>(lead.digits.size()) -
                                            static_cast<int64_t>(kErrorTextDigits);
    }
  }
}

// The digits one unit up in their last place: 9999999 becomes 1000000 one
// place higher.
LeadingDigits roundedUp(LeadingDigits lead) {
  std::string up =
      BigInt::toIntegerText(BigInt::add(BigInt::parseFixed(lead.digits, 0), kOne));
  if (up.size() > kErrorTextDigits) {
    up.pop_back();
    ++lead.exponent;
  }
  lead.digits = std::move(up);
  return lead;
}

// The error text "d.dddddde+XX" as numerator / denominator.
void rationalOfErrorText(std::string_view text, BigInt& num, BigInt& den) {
  const size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const int64_t exponent = std::stoll(std::string(text.substr(e + 1)));
  const int64_t place = exponent - static_cast<int64_t>(digits.size()) + 1;
  num = BigInt::parseFixed(digits, 0);
  den = kOne;
  if (place >= 0) {
    num = BigInt::mulPow10(num, static_cast<int32_t>(place));
  } else {
    den = BigInt::mulPow10(kOne, static_cast<int32_t>(-place));
  }
}

}  // namespace

bool parseErrorUnit(std::string_view name, ErrorUnit& unit) {
  for (const Named& entry : kNames) {
    if (name == entry.name) {
      unit = entry.unit;
      return true;
    }
  }
  return false;
}

const char* errorUnitName(ErrorUnit unit) {
  for (const Named& entry : kNames) {
    if (entry.unit == unit) return entry.name;
  }
  return "abs";
}

bool unitTargetOfText(std::string_view text, UnitTarget& target) {
  std::string_view body = text;
  const bool negative = !body.empty() && (body[0] == '-' || body[0] == '+');
  const bool minus = negative && body[0] == '-';
  if (negative) body.remove_prefix(1);
  const size_t slash = body.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view num = body.substr(0, slash);
    const std::string_view den = body.substr(slash + 1);
    if (!allDigits(num) || !allDigits(den)) return false;
    target.numerator = BigInt::parseFixed(num, 0);
    target.denominator = BigInt::parseFixed(den, 0);
    target.denominatorPow10 = -1;
    if (BigInt::isZero(target.denominator)) return false;
  } else {
    const size_t point = body.find('.');
    const std::string_view whole = body.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
    if (whole.empty() && fraction.empty()) return false;
    if ((!whole.empty() && !allDigits(whole)) || (!fraction.empty() && !allDigits(fraction))) {
      return false;
    }
    target.numerator = BigInt::parseFixed(std::string(whole) + std::string(fraction), 0);
    target.denominator = BigInt::mulPow10(kOne, static_cast<int32_t>(fraction.size()));
    target.denominatorPow10 = static_cast<int32_t>(fraction.size());
  }
  if (minus && !BigInt::isZero(target.numerator)) target.numerator.sign = -1;
  return true;
}

std::string errorUnitProblem(ErrorUnit unit, const UnitTarget& target) {
  if (unit == ErrorUnit::kAbs) return "";
  if (BigInt::isZero(target.numerator)) {
    return std::string(errorUnitName(unit)) + " measures errors against the target, which is 0";
  }
  if (unit == ErrorUnit::kCents && target.numerator.sign < 0) {
    return "cents are the interval between two frequencies; they need a target above 0";
  }
  return "";
}

std::string errorInUnitText(ErrorUnit unit, const BigInt& p, const BigInt& q,
                            const UnitTarget& target) {
  // p/q - t = (p td - q tn) / (q td)
  const BigInt a = target.denominatorPow10 >= 0 ? BigInt::mulPow10(p, target.denominatorPow10)
                                                : BigInt::mul(p, target.denominator);
  const BigInt b = productOf(q, target.numerator);
  const BigInt gap = magnitudeOf(BigInt::sub(a, b));
  switch (unit) {
    case ErrorUnit::kAbs:
      return target.denominatorPow10 >= 0
                 ? errorTextOfQuotient(gap, q, -static_cast<int64_t>(target.denominatorPow10))
                 : errorTextOfQuotient(gap, BigInt::mul(q, target.denominator), 0);
    case ErrorUnit::kRel:
    case ErrorUnit::kPpm:
      // |p td - q tn| / (q |tn|)
      return errorTextOfQuotient(gap, magnitudeOf(b), unit == ErrorUnit::kPpm ? 6 : 0);
    case ErrorUnit::kCents:
      break;
  }
  if (BigInt::isZero(gap)) return kZeroErrorText;
  if (BigInt::isZero(p) || p.sign < 0) return "-inf";
  bool negative = false;
  const LeadingDigits lead = centsDigits(a, b, gap, BigInt::compareMagnitude(a, b) < 0, negative);
  std::string text = negative ? "-" : "";
  text += scientificText(lead, 0);
  return text;
}

std::string errorBoundInUnitText(ErrorUnit unit, const BigInt& p, const BigInt& q,
                                 std::string_view bound, const UnitTarget& target) {
  if (unit == ErrorUnit::kAbs) return std::string(bound);
  BigInt num, den;
  rationalOfErrorText(bound, num, den);
  if (BigInt::isZero(num)) return kZeroErrorText;
  if (unit != ErrorUnit::kCents) {
    // bound / |t| = num td / (den |tn|)
    return errorBoundTextOfQuotient(BigInt::mul(num, target.denominator),
                                    BigInt::mul(den, magnitudeOf(target.numerator)),
                                    unit == ErrorUnit::kPpm ? 6 : 0);
  }
  // (p/q) / (p/q - num/den) = p den / (p den - num q)
  const BigInt a = BigInt::mul(magnitudeOf(p), den);
  const BigInt b = BigInt::sub(a, BigInt::mul(num, q));
  if (BigInt::isZero(b) || b.sign < 0 || BigInt::isZero(p)) return "inf";
  bool negative = false;
  const LeadingDigits lead = centsDigits(a, b, BigInt::mul(num, q), false, negative);
  // One unit up even when the ratio is a power of two and the digits are
  // the value: a bound may be loose by its last digit.
  return scientificText(roundedUp(lead), 0);
}
