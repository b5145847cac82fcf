#include "expr/exact_rational.h"

#include <string>
#include <utility>
#include <vector>

#include "expr/exact_logarithm.h"
#include "flint/flint_text.h"

namespace {

ExactEvaluation failure(int32_t column, ExprMessage message, std::vector<std::string> values = {}) {
  ExactEvaluation result;
  result.outcome = ExactOutcome::kError;
  result.error = ExprError{column, message, std::move(values)};
  return result;
}

long sizeInBits(const Rational& r) {
  return static_cast<long>(fmpz_bits(fmpq_numref(r.get())) + fmpz_bits(fmpq_denref(r.get())));
}

ExactEvaluation tooLarge(const ExprNode& node) {
  return failure(node.column, ExprMessage::kExactTooLarge, {std::to_string(kMaxExactBits)});
}

// base^exponent for a whole exponent, refused before it is built when the
// result would be larger than kMaxExactBits.
ExactEvaluation power(const ExprNode& node, const Rational& base, const Rational& exponent) {
  const fmpz* e = fmpq_numref(exponent.get());
  ExactEvaluation result;
  result.outcome = ExactOutcome::kRational;
  const bool baseIsZero = fmpq_is_zero(base.get());
  if (baseIsZero && fmpz_sgn(e) < 0) {
    return failure(node.column, ExprMessage::kZeroToNegativePower);
  }
  const bool unit = fmpz_is_one(fmpq_denref(base.get())) && fmpz_is_pm1(fmpq_numref(base.get()));
  if (baseIsZero || unit) {
    // 0^e (e > 0) is 0, 0^0 is 1; (+-1)^e is +-1 by the parity of e.
    if (baseIsZero) {
      fmpq_set_si(result.value.get(), fmpz_is_zero(e) ? 1 : 0, 1);
    } else {
      const bool negative = fmpz_sgn(fmpq_numref(base.get())) < 0 && fmpz_is_odd(e);
      fmpq_set_si(result.value.get(), negative ? -1 : 1, 1);
    }
    return result;
  }
  // |e| * bits(base) bounds the size from below within a factor of two.
  if (fmpz_bits(e) > 40 ||
      static_cast<double>(fmpz_get_si(e) < 0 ? -fmpz_get_si(e) : fmpz_get_si(e)) *
              static_cast<double>(sizeInBits(base) - 1) >
          static_cast<double>(kMaxExactBits)) {
    return tooLarge(node);
  }
  fmpq_pow_si(result.value.get(), base.get(), fmpz_get_si(e));
  return result;
}

// A logarithm of rational arguments whose value is rational (log2(8),
// log(8, 4) = 3/2); every other call is left to the balls, and so is an
// error inside the arguments, which the balls report as they meet it.
ExactEvaluation logarithmOf(const ExprNode& node, ExactCalls* calls) {
  ExactEvaluation result;
  long baseValue = 0;
  switch (node.function) {
    case ExprFunction::kLn:
      break;
    case ExprFunction::kLog:
      if (node.operands.size() == 2) baseValue = -1;
      break;
    case ExprFunction::kLog2:
      baseValue = 2;
      break;
    case ExprFunction::kLog10:
      baseValue = 10;
      break;
    default:
      return result;
  }
  ExactEvaluation x = evaluateExactly(*node.operands[0], calls);
  if (x.outcome != ExactOutcome::kRational) return result;
  Rational base;
  if (baseValue > 0) {
    fmpq_set_si(base.get(), baseValue, 1);
  } else if (baseValue < 0) {
    ExactEvaluation given = evaluateExactly(*node.operands[1], calls);
    if (given.outcome != ExactOutcome::kRational) return result;
    fmpq_swap(base.get(), given.value.get());
  } else {
    // ln x is rational only at x = 1 (e is transcendental).
    if (!fmpq_is_one(x.value.get())) return result;
    result.outcome = ExactOutcome::kRational;
    fmpq_zero(result.value.get());
    return result;
  }
  if (exactLogarithm(x.value, base, result.value)) result.outcome = ExactOutcome::kRational;
  return result;
}

}  // namespace

void literalValue(std::string_view literal, Rational& value) {
  std::string digits;
  long decimals = 0;
  long exponent = 0;
  bool afterPoint = false;
  size_t i = 0;
  for (; i < literal.size() && literal[i] != 'e'; ++i) {
    if (literal[i] == '.') {
      afterPoint = true;
    } else {
      digits += literal[i];
      if (afterPoint) ++decimals;
    }
  }
  if (i < literal.size()) exponent = std::stol(std::string(literal.substr(i + 1)));
  Integer mantissa, scale;
  fmpz_set_str(mantissa.get(), digits.c_str(), 10);
  const long shift = exponent - decimals;
  fmpz_set_ui(scale.get(), 10);
  fmpz_pow_ui(scale.get(), scale.get(), static_cast<ulong>(shift < 0 ? -shift : shift));
  if (shift >= 0) {
    fmpz_mul(fmpq_numref(value.get()), mantissa.get(), scale.get());
    fmpz_one(fmpq_denref(value.get()));
  } else {
    fmpq_set_fmpz_frac(value.get(), mantissa.get(), scale.get());
  }
}

bool terminatingDecimalText(const Rational& value, std::string& text) {
  Integer den, scaled;
  fmpz_set(den.get(), fmpq_denref(value.get()));
  const long twos = static_cast<long>(fmpz_val2(den.get()));
  fmpz_fdiv_q_2exp(den.get(), den.get(), static_cast<ulong>(twos));
  long fives = 0;
  while (fmpz_divisible_si(den.get(), 5)) {
    fmpz_divexact_ui(den.get(), den.get(), 5);
    ++fives;
  }
  if (!fmpz_is_one(den.get())) return false;
  // |num| * 10^d / den is a whole number for d = max(twos, fives).
  const size_t decimals = static_cast<size_t>(twos > fives ? twos : fives);
  fmpz_set_ui(scaled.get(), 10);
  fmpz_pow_ui(scaled.get(), scaled.get(), decimals);
  fmpz_mul(scaled.get(), scaled.get(), fmpq_numref(value.get()));
  fmpz_divexact(scaled.get(), scaled.get(), fmpq_denref(value.get()));
  text = decimalText(scaled.get(), static_cast<long>(decimals));
  return true;
}

namespace {

// The leaves and the one-operand nodes, and the operation of a node on its
// operands' values. They stay out of evaluateExactly, whose frame is paid
// once per level of the tree: a chain 1+1+...+1 of 8191 bytes is 4095
// levels deep, and the temporaries these need would multiply by that.
[[gnu::noinline]] ExactEvaluation leafValue(const ExprNode& node, ExactCalls* calls) {
  ExactEvaluation result;
  switch (node.kind) {
    case ExprKind::kNumber:
      result.outcome = ExactOutcome::kRational;
      literalValue(node.literal, result.value);
      return result;
    case ExprKind::kCall: {
      if (calls == nullptr) return logarithmOf(node, nullptr);
      const auto known = calls->find(&node);
      if (known != calls->end()) return known->second;
      result = logarithmOf(node, calls);
      calls->emplace(&node, result);
      return result;
    }
    default:
      return result;
  }
}

[[gnu::noinline]] ExactEvaluation combined(const ExprNode& node, const Rational& left,
                                           const Rational& right) {
  ExactEvaluation result;
  result.outcome = ExactOutcome::kRational;
  switch (node.kind) {
    case ExprKind::kAdd:
      fmpq_add(result.value.get(), left.get(), right.get());
      break;
    case ExprKind::kSubtract:
      fmpq_sub(result.value.get(), left.get(), right.get());
      break;
    case ExprKind::kMultiply:
      fmpq_mul(result.value.get(), left.get(), right.get());
      break;
    case ExprKind::kDivide:
      if (fmpq_is_zero(right.get())) {
        return failure(node.operands[1]->column, ExprMessage::kDivisionByZero);
      }
      fmpq_div(result.value.get(), left.get(), right.get());
      break;
    case ExprKind::kPower:
      // A fractional exponent leaves the rationals (2^(1/2)); Arb takes it.
      if (!fmpz_is_one(fmpq_denref(right.get()))) return ExactEvaluation{};
      result = power(node, left, right);
      if (result.outcome != ExactOutcome::kRational) return result;
      break;
    default:
      break;
  }
  if (sizeInBits(result.value) > kMaxExactBits) return tooLarge(node);
  return result;
}

}  // namespace

ExactEvaluation evaluateExactly(const ExprNode& node, ExactCalls* calls) {
  if (node.kind == ExprKind::kNegate) {
    ExactEvaluation result = evaluateExactly(*node.operands[0], calls);
    fmpz* numerator = fmpq_numref(result.value.get());
    if (result.outcome == ExactOutcome::kRational) setNegated(numerator, numerator);
    return result;
  }
  if (node.operands.size() != 2 || node.kind == ExprKind::kCall) return leafValue(node, calls);
  ExactEvaluation left = evaluateExactly(*node.operands[0], calls);
  if (left.outcome != ExactOutcome::kRational) return left;
  ExactEvaluation right = evaluateExactly(*node.operands[1], calls);
  if (right.outcome != ExactOutcome::kRational) return right;
  return combined(node, left.value, right.value);
}
