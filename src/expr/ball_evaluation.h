#pragma once

#include "expr/expression.h"
#include "flint/flint_numbers.h"

// One evaluation of an expression in Arb's ball arithmetic at a working
// precision. The result is a ball that holds the true value, or a domain
// error that holds for the true value (ln(0), 1/0, sqrt(-1), asin(2)), or
// "undecided": a ball met a domain edge that this precision cannot separate
// it from (1/(pi - pi): is the divisor 0?). Only the precision loop decides
// what to do with that.

// The largest magnitude a value may reach, as a power of two (about 1.26
// million decimal digits before the point); exp, sinh, cosh, powers and
// gamma are refused before they would build more.
inline constexpr long kMaxMagnitudeBits = 1L << 22;

enum class BallOutcome { kBall, kUndecided, kError };

struct BallEvaluation {
  BallOutcome outcome = BallOutcome::kBall;
  ArbBall ball;     // kBall
  ExprError error;  // kError; for kUndecided, what could not be decided
};

BallEvaluation evaluateBall(const ExprNode& root, long bits);
