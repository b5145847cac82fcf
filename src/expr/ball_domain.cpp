/*
 * Compares Arb balls against a limit on |x| or against [-1, 1], answering inside, outside or
 * straddling from rounded bounds of the ball, and treating a ball that is not finite as
 * straddling.
 */
#include "expr/ball_domain.h"

Fit absBelow(const ArbBall& x, double limit) {
  if (!arb_is_finite(x.get())) return Fit::kStraddles;
  arf_t bound, limitValue;
  arf_init(bound);
  arf_init(limitValue);
  arf_set_d(limitValue, limit);
  arb_get_abs_ubound_arf(bound, x.get(), 64);
  Fit fit = Fit::kInside;
  // The lower bound of |x| is only needed when the upper bound passes the limit. For x = [0.9,
  // 1.1] and limit 1, the upper 1.1 passes, the lower 0.9 does not, so the answer is kStraddles.
  if (arf_cmp(bound, limitValue) > 0) {
    arb_get_abs_lbound_arf(bound, x.get(), 64);
    fit = arf_cmp(bound, limitValue) > 0 ? Fit::kOutside : Fit::kStraddles;
  }
  arf_clear(bound);
  arf_clear(limitValue);
  return fit;
}

Fit absBelowPowerOfTwo(const ArbBall& x, long exponent) {
  if (!arb_is_finite(x.get())) return Fit::kStraddles;
  arf_t bound;
  arf_init(bound);
  arb_get_abs_ubound_arf(bound, x.get(), 64);
  Fit fit = Fit::kInside;
  if (arf_cmpabs_2exp_si(bound, exponent) > 0) {
    arb_get_abs_lbound_arf(bound, x.get(), 64);
    fit = arf_cmpabs_2exp_si(bound, exponent) > 0 ? Fit::kOutside : Fit::kStraddles;
  }
  arf_clear(bound);
  return fit;
}

Fit unitRange(const ArbBall& x, long bits) {
  ArbBall shifted;
  arb_sub_si(shifted.get(), x.get(), 1, bits);
  const bool belowTop = arb_is_nonpositive(shifted.get());
  const bool aboveTop = arb_is_positive(shifted.get());
  arb_add_si(shifted.get(), x.get(), 1, bits);
  const bool aboveBottom = arb_is_nonnegative(shifted.get());
  const bool belowBottom = arb_is_negative(shifted.get());
  // Inside needs x - 1 <= 0 and x + 1 >= 0 at every point of the ball.
  if (belowTop && aboveBottom) return Fit::kInside;
  if (aboveTop || belowBottom) return Fit::kOutside;
  return Fit::kStraddles;
}
