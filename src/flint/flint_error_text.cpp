#include "flint/flint_error_text.h"

#include <optional>

#include "bigint/leading_digits.h"
#include "flint/flint_text.h"

namespace {

constexpr slong kBallBits = 128;

// The cut digits D (kErrorTextDigits of them) and the exponent E of v > 0,
// v = D / 10^6 x 10^E: they are what 10^6 <= v 10^(6 - E) < 10^7 and
// D = floor(v 10^(6 - E)) say, when the ball proves both.
std::optional<LeadingDigits> decidedDigits(const ArbBall& v) {
  // v < 2^bits, so E is near (bits - 1) log10(2); the two next to it are tried too.
  const slong bits = arf_abs_bound_lt_2exp_si(arb_midref(v.get()));
  const int64_t guess = static_cast<int64_t>(static_cast<double>(bits - 1) * 0.30102999566398120);
  ArbBall scale, y, low, high;
  Integer digits;
  arb_set_ui(low.get(), 1000000);
  arb_set_ui(high.get(), 10000000);
  for (int64_t exponent = guess - 1; exponent <= guess + 1; ++exponent) {
    const int64_t power = 6 - exponent;
    arb_ui_pow_ui(scale.get(), 10, static_cast<ulong>(power < 0 ? -power : power), kBallBits);
    if (power >= 0) arb_mul(y.get(), v.get(), scale.get(), kBallBits);
    else arb_div(y.get(), v.get(), scale.get(), kBallBits);
    if (!arb_ge(y.get(), low.get()) || !arb_lt(y.get(), high.get())) continue;
    arb_floor(y.get(), y.get(), kBallBits);
    if (!arb_get_unique_fmpz(digits.get(), y.get())) return std::nullopt;
    return LeadingDigits{digitsOf(digits.get()), exponent};
  }
  return std::nullopt;
}

}  // namespace

std::string errorTextOfQuotient(const fmpz* a, const fmpz* b, int64_t shift) {
  if (fmpz_is_zero(a)) return kZeroErrorText;
  ArbBall v, d;
  arb_set_round_fmpz(v.get(), a, kBallBits);
  arb_set_round_fmpz(d.get(), b, kBallBits);
  arb_div(v.get(), v.get(), d.get(), kBallBits);
  if (std::optional<LeadingDigits> lead = decidedDigits(v)) return scientificText(*lead, shift);
  return errorTextOfQuotient(bigIntOf(a), bigIntOf(b), shift);
}

std::string errorTextOfProduct(const fmpz* a, const fmpz* b, int64_t shift) {
  if (fmpz_is_zero(a) || fmpz_is_zero(b)) return kZeroErrorText;
  ArbBall v, f;
  arb_set_round_fmpz(v.get(), a, kBallBits);
  arb_set_round_fmpz(f.get(), b, kBallBits);
  arb_mul(v.get(), v.get(), f.get(), kBallBits);
  if (std::optional<LeadingDigits> lead = decidedDigits(v)) return scientificText(*lead, shift);
  return errorTextOfProduct(bigIntOf(a), bigIntOf(b), shift);
}
