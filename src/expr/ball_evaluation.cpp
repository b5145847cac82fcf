// Evaluation of an expression tree in Arb's ball arithmetic.
//
// The rule. Every ball built here holds the true value of its subtree, since
// every Arb operation encloses its exact result. At each domain edge or size
// limit the ball of the argument is
//   refused   when no point of it meets the condition (ln(0), asin(2),
//             exp(1e30)), or when it is exact, so that its one point is the
//             true value, and that point is the edge (1/0, log(5, 1),
//             zeta(1)): the error is the true value's, at any precision;
//   decided   when every point of it meets the condition: the function is
//             defined on all of the ball, and its ball is computed;
//   passed on otherwise, as undecided: the ball straddles the edge, and only
//             the precision loop, with a narrower ball, can tell
//             (1/(pi - pi)); at its cap the question becomes an error that
//             names it.
// The ball-versus-set questions are those of ball_domain.h, whose outward
// rounded bounds keep "refused" and "decided" true. Sign questions use
// Arb's arb_is_positive and kin, which answer "yes" only when every point of
// the ball has that sign; arb_contains_zero and arb_contains_si answer "no"
// only when no point is that number.
//
// The size limits are refusals of work, not domains: exp, sinh and cosh of
// |x| above kMaxExpArgument, gamma and zeta past kMaxGammaAndZetaArgument,
// and every value past 2^kMaxMagnitudeBits (checked after each node) are
// refused when the whole ball lies past them, and undecided when it
// straddles. Whole powers, whose bound is argued at wholePower, are the one
// place that refuses on a bound of the ball alone.
//
// A logarithm of rationals with a rational value (log(8, 2)) is taken from
// the exact evaluation, so that its ball is as narrow as the value allows.

#include "expr/ball_evaluation.h"

#include <arb_hypgeom.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "expr/ball_domain.h"
#include "expr/exact_rational.h"

namespace {

// The largest |x| for exp, sinh and cosh: e^x then stays below
// 2^kMaxMagnitudeBits.
constexpr double kMaxExpArgument = static_cast<double>(kMaxMagnitudeBits) * 0.6931471805599453;
// The largest |x| for gamma, and the largest -x for zeta, whose functional
// equation takes a negative x through gamma(1 - x): far beyond any use, and
// small enough that either result fits the magnitude limit.
constexpr long kMaxGammaAndZetaArgument = 100000;
// The largest degree of root(x, n).
constexpr long kMaxRootDegree = 1000000;

class Evaluator {
 public:
  explicit Evaluator(long bits) : bits_(bits) {}

  // false once an error or an undecided question has been recorded.
  bool eval(const ExprNode& node, ArbBall& out) {
    if (!evalNode(node, out)) return false;
    // Too large a value: refused, so that nothing downstream builds its digits.
    switch (absBelowPowerOfTwo(out, kMaxMagnitudeBits)) {
      case Fit::kInside:
        return true;
      case Fit::kOutside:
        return fail(node.column, ExprMessage::kValueTooLarge, {std::to_string(kMaxMagnitudeBits)});
      case Fit::kStraddles:
        return undecided(node.column, ExprMessage::kWhetherValueBelowLimit,
                         {std::to_string(kMaxMagnitudeBits)});
    }
    return true;
  }

  BallOutcome outcome = BallOutcome::kBall;
  ExprError error;

 private:
  bool evalNode(const ExprNode& node, ArbBall& out) {
    switch (node.kind) {
      case ExprKind::kNumber: {
        Rational value;
        literalValue(node.literal, value);
        arb_set_fmpq(out.get(), value.get(), bits_);
        return true;
      }
      case ExprKind::kConstant:
        constant(node.constant, out);
        return true;
      case ExprKind::kNegate:
        if (!eval(*node.operands[0], out)) return false;
        arb_neg(out.get(), out.get());
        return true;
      case ExprKind::kPower:
        return power(node, out);
      case ExprKind::kCall:
        return call(node, out);
      default:
        break;
    }
    ArbBall left, right;
    if (!eval(*node.operands[0], left) || !eval(*node.operands[1], right)) return false;
    switch (node.kind) {
      case ExprKind::kAdd:
        arb_add(out.get(), left.get(), right.get(), bits_);
        break;
      case ExprKind::kSubtract:
        arb_sub(out.get(), left.get(), right.get(), bits_);
        break;
      case ExprKind::kMultiply:
        arb_mul(out.get(), left.get(), right.get(), bits_);
        break;
      case ExprKind::kDivide:
        if (arb_contains_zero(right.get())) {
          if (arb_is_zero(right.get()))
            return fail(node.operands[1]->column, ExprMessage::kDivisionByZero);
          return undecided(node.operands[1]->column, ExprMessage::kWhetherDivisorIsZero);
        }
        arb_div(out.get(), left.get(), right.get(), bits_);
        break;
      default:
        break;
    }
    return true;
  }

  void constant(ExprConstant which, ArbBall& out) {
    switch (which) {
      case ExprConstant::kPi:
        arb_const_pi(out.get(), bits_);
        break;
      case ExprConstant::kE:
        arb_const_e(out.get(), bits_);
        break;
      case ExprConstant::kPhi:
        arb_sqrt_ui(out.get(), 5, bits_);
        arb_add_ui(out.get(), out.get(), 1, bits_);
        arb_mul_2exp_si(out.get(), out.get(), -1);
        break;
      case ExprConstant::kEuler:
        arb_const_euler(out.get(), bits_);
        break;
      case ExprConstant::kCatalan:
        arb_const_catalan(out.get(), bits_);
        break;
    }
  }

  bool power(const ExprNode& node, ArbBall& out) {
    const ExprNode& exponentNode = *node.operands[1];
    ArbBall base;
    if (!eval(*node.operands[0], base)) return false;
    const ExactEvaluation exponent = evaluateExactly(exponentNode, &exactCalls_);
    if (exponent.outcome == ExactOutcome::kError) return fail(exponent.error);
    if (exponent.outcome == ExactOutcome::kRational &&
        fmpz_is_one(fmpq_denref(exponent.value.get()))) {
      return wholePower(node, base, fmpq_numref(exponent.value.get()), out);
    }
    ArbBall y;
    if (exponent.outcome == ExactOutcome::kRational) {
      arb_set_fmpq(y.get(), exponent.value.get(), bits_);
    } else if (!eval(exponentNode, y)) {
      return false;
    }
    // x^y = exp(y ln x) for x > 0; 0^y = 0 for y > 0.
    if (arb_is_zero(base.get())) {
      if (arb_is_positive(y.get())) {
        arb_zero(out.get());
        return true;
      }
      if (arb_is_nonpositive(y.get())) {
        return fail(node.column, ExprMessage::kZeroToNonPositivePower);
      }
      return undecided(exponentNode.column, ExprMessage::kWhetherPowerOfZeroIsPositive);
    }
    if (arb_is_negative(base.get())) {
      return fail(node.column, ExprMessage::kNegativeToFractionalPower);
    }
    if (!arb_is_positive(base.get())) {
      return undecided(node.column, ExprMessage::kWhetherFractionalPowerBaseIsPositive);
    }
    arb_log(out.get(), base.get(), bits_);
    arb_mul(out.get(), out.get(), y.get(), bits_);
    return expOf(node, out, out);
  }

  // x^n for a whole n, negative bases included; the size is checked first.
  //
  // The bound. |x^n| = 2^(n log2 |x|), and over the ball its largest value
  // comes from the largest |x| when n > 0 and from the smallest |x| when
  // n < 0: B = that end of |x|, rounded outward (arb_get_mag up,
  // arb_get_mag_lower down), bounds |x^n| by 2^(n log2 B) on the side that
  // grows it. When |n log2 B| passes kMaxMagnitudeBits the power is refused
  // at once: as "too large" when n log2 B > 0, as "too small" when it is
  // below 0. Both ways, as for the exponential: a value below 2^-limit has
  // ends whose exact decimals no memory holds (0.99^(9e9^9) * pi). Unlike
  // the other limits this one is not re-tried at a higher precision: its
  // bound is of the ball, and the limit bounds the work a squaring per bit
  // of n would do, so a ball that reaches past it is not powered.
  // Below the limit n fits a double unless it has more than 1023 bits; then
  // n's double is infinite and only log2 B = 0 (B exactly 1, where inf * 0
  // fails the test) passes, and there exp(n ln |x|) with the sign of x^n
  // costs a few operations instead of a squaring per bit of n, while the
  // exponential's own range rule bounds the result. 0, 1 and -1, which keep
  // their size whatever n (9e99999), are answered before any of this.
  bool wholePower(const ExprNode& node, const ArbBall& base, const fmpz* n, ArbBall& out) {
    if (fmpz_is_zero(n)) {
      arb_one(out.get());
      return true;
    }
    if (fmpz_sgn(n) < 0 && arb_contains_zero(base.get())) {
      if (arb_is_zero(base.get())) {
        return fail(node.column, ExprMessage::kZeroToNegativePower);
      }
      return undecided(node.column, ExprMessage::kWhetherNegativePowerBaseIsZero);
    }
    // 0, 1 and -1: no squaring per bit of n.
    if (arb_is_exact(base.get())) {
      if (arb_is_zero(base.get())) {  // n > 0 here
        arb_zero(out.get());
        return true;
      }
      if (arf_is_one(arb_midref(base.get()))) {
        arb_one(out.get());
        return true;
      }
      if (arf_equal_si(arb_midref(base.get()), -1)) {
        arb_set_si(out.get(), fmpz_is_even(n) ? 1 : -1);
        return true;
      }
    }
    // log2 B, B the end of |x| that grows |x^n|.
    const double count = fmpz_get_d(n);
    mag_t bound;
    mag_init(bound);
    double log2Bound;
    if (count > 0) {
      arb_get_mag(bound, base.get());
      log2Bound = mag_is_zero(bound) ? 0.0 : mag_get_d_log2_approx(bound);
    } else {
      arb_get_mag_lower(bound, base.get());
      log2Bound = mag_get_d_log2_approx(bound);
    }
    mag_clear(bound);
    if (std::fabs(count) * std::fabs(log2Bound) > static_cast<double>(kMaxMagnitudeBits)) {
      const std::string limit = std::to_string(kMaxMagnitudeBits);
      if (count * log2Bound > 0) {
        return fail(node.column, ExprMessage::kPowerTooLarge, {limit});
      }
      return fail(node.column, ExprMessage::kPowerTooSmall, {limit});
    }
    // B is exactly 1 here: exp(n ln |x|) with the sign of x^n.
    if (fmpz_bits(n) > 1023) {
      if (arb_contains_zero(base.get())) {
        return undecided(node.column, ExprMessage::kWhetherPowerBaseIsZero);
      }
      ArbBall exponent, whole;
      arb_abs(exponent.get(), base.get());
      arb_log(exponent.get(), exponent.get(), bits_);
      arb_set_fmpz(whole.get(), n);
      arb_mul(exponent.get(), exponent.get(), whole.get(), bits_);
      if (!expOf(node, exponent, out)) return false;
      if (arb_is_negative(base.get()) && fmpz_is_odd(n)) arb_neg(out.get(), out.get());
      return true;
    }
    arb_pow_fmpz(out.get(), base.get(), n, bits_);
    return true;
  }

  bool call(const ExprNode& node, ArbBall& out) {
    // A logarithm with a rational value (log(8, 2)) is that value: a ball
    // from arb_log would straddle it, never deciding a cut on it.
    const ExactEvaluation exact = evaluateExactly(node, &exactCalls_);
    if (exact.outcome == ExactOutcome::kRational) {
      arb_set_fmpq(out.get(), exact.value.get(), bits_);
      return true;
    }
    ArbBall x;
    if (!eval(*node.operands[0], x)) return false;
    const char* name = exprFunctionName(node.function);
    switch (node.function) {
      case ExprFunction::kSqrt:
        return evenRoot(node, x, 2, out);
      case ExprFunction::kCbrt:
        oddRoot(x, 3, out);
        return true;
      case ExprFunction::kRoot:
        return root(node, x, out);
      case ExprFunction::kExp:
        return expOf(node, x, out);
      case ExprFunction::kLn:
      case ExprFunction::kLog2:
      case ExprFunction::kLog10:
        if (!positive(node, x, name)) return false;
        if (node.function == ExprFunction::kLn) {
          arb_log(out.get(), x.get(), bits_);
        } else {
          arb_log_base_ui(out.get(), x.get(), node.function == ExprFunction::kLog2 ? 2 : 10, bits_);
        }
        return true;
      case ExprFunction::kLog:
        return logarithm(node, x, out);
      case ExprFunction::kSin:
        arb_sin(out.get(), x.get(), bits_);
        return true;
      case ExprFunction::kCos:
        arb_cos(out.get(), x.get(), bits_);
        return true;
      case ExprFunction::kTan:
        arb_tan(out.get(), x.get(), bits_);
        if (!arb_is_finite(out.get())) {
          return undecided(node.column, ExprMessage::kWhetherTanArgumentIsPole);
        }
        return true;
      case ExprFunction::kAsin:
      case ExprFunction::kAcos:
        switch (unitRange(x, bits_)) {
          case Fit::kInside:
            break;
          case Fit::kOutside:
            return fail(node.column, ExprMessage::kArcDefinedFromMinusOneToOne, {name});
          case Fit::kStraddles:
            return undecided(node.column, ExprMessage::kWhetherArcArgumentInRange, {name});
        }
        if (node.function == ExprFunction::kAsin) {
          arb_asin(out.get(), x.get(), bits_);
        } else {
          arb_acos(out.get(), x.get(), bits_);
        }
        return true;
      case ExprFunction::kAtan:
        arb_atan(out.get(), x.get(), bits_);
        return true;
      case ExprFunction::kSinh:
      case ExprFunction::kCosh:
        if (!expArgument(node, x)) return false;
        if (node.function == ExprFunction::kSinh) {
          arb_sinh(out.get(), x.get(), bits_);
        } else {
          arb_cosh(out.get(), x.get(), bits_);
        }
        return true;
      case ExprFunction::kTanh:
        arb_tanh(out.get(), x.get(), bits_);
        return true;
      case ExprFunction::kGamma:
        return gamma(node, x, out);
      case ExprFunction::kZeta:
        return zeta(node, x, out);
    }
    return true;
  }

  bool expOf(const ExprNode& node, const ArbBall& x, ArbBall& out) {
    if (!expArgument(node, x)) return false;
    arb_exp(out.get(), x.get(), bits_);
    return true;
  }

  bool expArgument(const ExprNode& node, const ArbBall& x) {
    switch (absBelow(x, kMaxExpArgument)) {
      case Fit::kInside:
        return true;
      case Fit::kOutside:
        return fail(node.column, ExprMessage::kExponentialOutOfRange,
                    {std::to_string(static_cast<long>(kMaxExpArgument))});
      case Fit::kStraddles:
        return undecided(node.column, ExprMessage::kWhetherExponentialInRange);
    }
    return true;
  }

  // Of a logarithm's argument (`name` the function's), or of its base (no name).
  bool positive(const ExprNode& node, const ArbBall& x, const char* name) {
    if (arb_is_positive(x.get())) return true;
    if (arb_is_nonpositive(x.get())) {
      if (name == nullptr) return fail(node.column, ExprMessage::kLogBaseDefinedAboveZero);
      return fail(node.column, ExprMessage::kDefinedAboveZero, {name});
    }
    if (name == nullptr) return undecided(node.column, ExprMessage::kWhetherLogBaseIsPositive);
    return undecided(node.column, ExprMessage::kWhetherArgumentIsPositive, {name});
  }

  bool logarithm(const ExprNode& node, const ArbBall& x, ArbBall& out) {
    if (!positive(node, x, "log")) return false;
    arb_log(out.get(), x.get(), bits_);
    if (node.operands.size() == 1) return true;
    ArbBall base;
    if (!eval(*node.operands[1], base)) return false;
    if (!positive(*node.operands[1], base, nullptr)) return false;
    if (arb_contains_si(base.get(), 1)) {
      if (arb_is_one(base.get())) return fail(node.operands[1]->column, ExprMessage::kLogToBaseOne);
      return undecided(node.operands[1]->column, ExprMessage::kWhetherLogBaseIsOne);
    }
    ArbBall lnBase;
    arb_log(lnBase.get(), base.get(), bits_);
    arb_div(out.get(), out.get(), lnBase.get(), bits_);
    return true;
  }

  bool root(const ExprNode& node, const ArbBall& x, ArbBall& out) {
    const ExprNode& degreeNode = *node.operands[1];
    const ExactEvaluation degree = evaluateExactly(degreeNode, &exactCalls_);
    if (degree.outcome == ExactOutcome::kError) return fail(degree.error);
    if (degree.outcome != ExactOutcome::kRational ||
        !fmpz_is_one(fmpq_denref(degree.value.get()))) {
      return failRootDegree(degreeNode);
    }
    const fmpz* n = fmpq_numref(degree.value.get());
    if (fmpz_sgn(n) <= 0 || fmpz_cmp_si(n, kMaxRootDegree) > 0) return failRootDegree(degreeNode);
    const ulong k = fmpz_get_ui(n);
    if (k % 2 == 0) return evenRoot(node, x, k, out);
    oddRoot(x, k, out);
    return true;
  }

  bool evenRoot(const ExprNode& node, const ArbBall& x, ulong k, ArbBall& out) {
    if (!arb_is_nonnegative(x.get())) {
      if (arb_is_negative(x.get())) {
        return fail(node.column, k == 2 ? ExprMessage::kSqrtDefinedFromZero
                                        : ExprMessage::kEvenRootDefinedFromZero);
      }
      return undecided(node.column, k == 2 ? ExprMessage::kWhetherSqrtArgumentIsNegative
                                           : ExprMessage::kWhetherEvenRootArgumentIsNegative);
    }
    if (k == 2) {
      arb_sqrt(out.get(), x.get(), bits_);
    } else {
      arb_root_ui(out.get(), x.get(), k, bits_);
    }
    return true;
  }

  // An odd root is defined on every real: -root(-x) below 0, and around 0 a
  // ball [+-root(max |x|)], which holds the root of every point of x.
  void oddRoot(const ArbBall& x, ulong k, ArbBall& out) {
    if (arb_is_nonnegative(x.get())) {
      arb_root_ui(out.get(), x.get(), k, bits_);
    } else if (arb_is_negative(x.get())) {
      arb_neg(out.get(), x.get());
      arb_root_ui(out.get(), out.get(), k, bits_);
      arb_neg(out.get(), out.get());
    } else {
      arf_t upper;
      arf_init(upper);
      arb_get_abs_ubound_arf(upper, x.get(), bits_);
      ArbBall top;
      arb_set_arf(top.get(), upper);
      arb_root_ui(top.get(), top.get(), k, bits_);
      arb_get_abs_ubound_arf(upper, top.get(), bits_);
      arb_zero(out.get());
      arb_add_error_arf(out.get(), upper);
      arf_clear(upper);
    }
  }

  bool gamma(const ExprNode& node, const ArbBall& x, ArbBall& out) {
    switch (absBelow(x, static_cast<double>(kMaxGammaAndZetaArgument))) {
      case Fit::kInside:
        break;
      case Fit::kOutside:
        return fail(node.column, ExprMessage::kGammaOutOfRange,
                    {std::to_string(kMaxGammaAndZetaArgument)});
      case Fit::kStraddles:
        return undecided(node.column, ExprMessage::kWhetherGammaArgumentInRange);
    }
    // Poles at 0, -1, -2, ...
    if (!arb_is_positive(x.get()) && arb_contains_int(x.get())) {
      if (arb_is_exact(x.get())) return fail(node.column, ExprMessage::kGammaPole);
      return undecided(node.column, ExprMessage::kWhetherGammaArgumentIsPole);
    }
    arb_gamma(out.get(), x.get(), bits_);
    return true;
  }

  bool zeta(const ExprNode& node, const ArbBall& x, ArbBall& out) {
    if (arb_contains_si(x.get(), 1)) {
      if (arb_is_one(x.get())) return fail(node.column, ExprMessage::kZetaPole);
      return undecided(node.column, ExprMessage::kWhetherZetaArgumentIsOne);
    }
    ArbBall shifted;
    arb_add_si(shifted.get(), x.get(), kMaxGammaAndZetaArgument, bits_);
    if (!arb_is_nonnegative(shifted.get())) {
      if (arb_is_negative(shifted.get())) {
        return fail(node.column, ExprMessage::kZetaOutOfRange,
                    {std::to_string(kMaxGammaAndZetaArgument)});
      }
      return undecided(node.column, ExprMessage::kWhetherZetaArgumentInRange);
    }
    arb_zeta(out.get(), x.get(), bits_);
    return true;
  }

  bool fail(int32_t column, ExprMessage message, std::vector<std::string> values = {}) {
    return fail(ExprError{column, message, std::move(values)});
  }
  bool failRootDegree(const ExprNode& degree) {
    return fail(degree.column, ExprMessage::kRootDegree, {std::to_string(kMaxRootDegree)});
  }
  bool fail(const ExprError& e) {
    outcome = BallOutcome::kError;
    error = e;
    return false;
  }
  // `what`: one of the kWhether... questions.
  bool undecided(int32_t column, ExprMessage what, std::vector<std::string> values = {}) {
    outcome = BallOutcome::kUndecided;
    error = ExprError{column, what, std::move(values)};
    return false;
  }

  long bits_;
  ExactCalls exactCalls_;
};

}  // namespace

BallEvaluation evaluateBall(const ExprNode& root, long bits) {
  BallEvaluation result;
  Evaluator evaluator(bits);
  if (!evaluator.eval(root, result.ball)) {
    result.outcome = evaluator.outcome;
    result.error = evaluator.error;
  }
  return result;
}
