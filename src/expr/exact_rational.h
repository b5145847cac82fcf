#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "expr/expression.h"
#include "flint/flint_numbers.h"

// An expression made only of decimal literals, + - * /, negation and powers
// with a whole exponent is a rational number; it is evaluated exactly, so
// that "355/113" or "0.1+0.2" keeps its finite continued fraction. So is a
// logarithm of such expressions whose value is rational (log(8, 4) = 3/2,
// see exact_logarithm.h).

// The largest numerator plus denominator, in bits, that exact arithmetic
// builds (about 1.26 million decimal digits): beyond it a few characters
// ("10^10^10") would ask for more time and memory than any use needs.
inline constexpr long kMaxExactBits = 1L << 22;

enum class ExactOutcome { kRational, kNotRational, kError };

struct ExactEvaluation {
  ExactOutcome outcome = ExactOutcome::kNotRational;
  Rational value;   // kRational
  ExprError error;  // kError: division by zero, 0 to a negative power, too large
};

// The exact values found for calls, so that an evaluator asking about every
// logarithm of a nested chain (ln(ln(ln(1e999999)))) finds each one once.
using ExactCalls = std::unordered_map<const ExprNode*, ExactEvaluation>;

// `calls`, when given, is read and filled for the call nodes met.
ExactEvaluation evaluateExactly(const ExprNode& node, ExactCalls* calls = nullptr);

// The value of a decimal literal as the parser accepted it ("1.5e-3").
void literalValue(std::string_view literal, Rational& value);

// The rational as an exact decimal ("-0.125", "3"), when its denominator has
// no prime factor but 2 and 5; false otherwise.
bool terminatingDecimalText(const Rational& value, std::string& text);
