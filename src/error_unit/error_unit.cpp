#include "error_unit/error_unit.h"

#include <arb.h>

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

// |value| as seven digits cut with the power of ten of the first one, for
// value = 1200 log2(A/B), A, B >= 1, A != B; the sign goes to `negative`.
LeadingDigits centsDigits(const BigInt& a, const BigInt& b, bool& negative) {
  Integer num, den, divisor;
  setInteger(num.get(), a);
  setInteger(den.get(), b);
  fmpz_gcd(divisor.get(), num.get(), den.get());
  fmpz_divexact(num.get(), num.get(), divisor.get());
  fmpz_divexact(den.get(), den.get(), divisor.get());
  negative = fmpz_cmp(num.get(), den.get()) < 0;
  const auto isPowerOfTwo = [](const fmpz* v) {
    return static_cast<uint64_t>(fmpz_val2(v)) + 1 == static_cast<uint64_t>(fmpz_bits(v));
  };
  if (isPowerOfTwo(num.get()) && isPowerOfTwo(den.get())) {
    const int64_t k = static_cast<int64_t>(fmpz_bits(num.get())) -
                      static_cast<int64_t>(fmpz_bits(den.get()));
    return productLeadingDigits(BigInt::fromInt64(1200), BigInt::fromInt64(k < 0 ? -k : k),
                                kErrorTextDigits);
  }
  Integer difference, digits;
  fmpz_sub(difference.get(), num.get(), den.get());
  ArbBall x, log2, power, scaled;
  std::optional<int64_t> exponent;
  for (slong prec = 64;; prec *= 2) {
    arb_set_fmpz(x.get(), difference.get());
    arb_div_fmpz(x.get(), x.get(), den.get(), prec);
    arb_log1p(x.get(), x.get(), prec);
    arb_const_log2(log2.get(), prec);
    arb_div(x.get(), x.get(), log2.get(), prec);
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
      const int64_t shift = static_cast<int64_t>(kErrorTextDigits) - 1 - *exponent;
      arb_ui_pow_ui(power.get(), 10, static_cast<ulong>(shift < 0 ? -shift : shift), prec);
      if (shift >= 0) {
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
  const BigInt gap = magnitudeOf(
      BigInt::sub(BigInt::mul(p, target.denominator), BigInt::mul(q, target.numerator)));
  switch (unit) {
    case ErrorUnit::kAbs:
      return errorTextOfQuotient(gap, BigInt::mul(q, target.denominator), 0);
    case ErrorUnit::kRel:
    case ErrorUnit::kPpm:
      return errorTextOfQuotient(gap, BigInt::mul(q, magnitudeOf(target.numerator)),
                                 unit == ErrorUnit::kPpm ? 6 : 0);
    case ErrorUnit::kCents:
      break;
  }
  if (BigInt::isZero(gap)) return kZeroErrorText;
  if (BigInt::isZero(p) || p.sign < 0) return "-inf";
  bool negative = false;
  const LeadingDigits lead =
      centsDigits(BigInt::mul(p, target.denominator), BigInt::mul(q, target.numerator), negative);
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
  const LeadingDigits lead = centsDigits(a, b, negative);
  // One unit up even when the ratio is a power of two and the digits are
  // the value: a bound may be loose by its last digit.
  return scientificText(roundedUp(lead), 0);
}
