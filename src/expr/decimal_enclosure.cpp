#include "expr/decimal_enclosure.h"

#include <algorithm>
#include <cmath>

#include "expr/digits_and_bits.h"

void scaledEnd(Integer& out, const arf_t v, const Integer& power, bool up) {
  Integer exponent;
  arf_get_fmpz_2exp(out.get(), exponent.get(), v);
  fmpz_mul(out.get(), out.get(), power.get());
  // The exponent of an arf that passed the magnitude limits fits a long.
  const long shift = fmpz_get_si(exponent.get());
  if (shift >= 0) {
    fmpz_mul_2exp(out.get(), out.get(), static_cast<ulong>(shift));
  } else if (up) {
    fmpz_cdiv_q_2exp(out.get(), out.get(), static_cast<ulong>(-shift));
  } else {
    fmpz_fdiv_q_2exp(out.get(), out.get(), static_cast<ulong>(-shift));
  }
}

DecimalEnclosure decimalEnclosureOf(const ArbBall& ball) {
  DecimalEnclosure enclosure;
  arf_t low, high;
  arf_init(low);
  arf_init(high);
  arb_get_lbound_arf(low, ball.get(), ARF_PREC_EXACT);
  arb_get_ubound_arf(high, ball.get(), ARF_PREC_EXACT);
  // The width 2r, or for a point its last bit, sets the scale: 10^-D is
  // about the width, so the ends move by at most a unit each.
  double log2Width = 0;
  if (arb_is_exact(ball.get())) {
    log2Width = arf_is_zero(low) ? 0.0 : static_cast<double>(arf_abs_bound_lt_2exp_si(low)) - 64;
  } else {
    log2Width = mag_get_d_log2_approx(arb_radref(ball.get())) + 1.0;
  }
  enclosure.decimals = std::max(0L, digitsOfBits(-log2Width));
  Integer power;
  fmpz_set_ui(power.get(), 10);
  fmpz_pow_ui(power.get(), power.get(), static_cast<ulong>(enclosure.decimals));
  scaledEnd(enclosure.low, low, power, false);
  scaledEnd(enclosure.high, high, power, true);
  arf_clear(low);
  arf_clear(high);
  return enclosure;
}
