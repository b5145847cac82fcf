#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exact/exact_stage.h"
#include "expr/expression_error.h"
#include "flint/flint_numbers.h"

// The exact stage on an expression target. A rational whose decimal
// expansion ends is the exact decimal, with a finite continued fraction.
// Any other value is enclosed in an Arb ball; the ball's ends, made exact
// decimals, are the interval, and its centre the target whose rows are
// listed. The precision starts at what max-den needs, about
// 2 log2(max-den) + 64 bits, and doubles until the rows listed are those of
// every number in the ball, so of the true value (ballDecidesRows), up to
// `maxPrecisionDigits`; then the rows are listed as they stand, the
// uncertain ones marked. A row whose fraction lies in the ball has no side,
// and its errors are bounds (ExactSide::kUndecided). The continued fraction
// shows only the terms the ball fixes; the simplest fraction is none unless
// the ball is a point. options.cancel, when set, stops the stage's rows and
// the precision loop between two evaluations.
struct ExpressionStageOutcome {
  std::optional<ExactResult> result;  // with its rows and its expression facts
  std::string error;                  // otherwise: one line, with the column when there is one
  bool cancelled = false;             // options.cancel stopped it: neither result nor error
  ExprError failure;                  // the error as the core gives it, for the window's language
};

ExpressionStageOutcome computeExpressionApproximations(std::string_view expression,
                                                       const ExactOptions& options,
                                                       long maxPrecisionDigits);

// Every row listed is certain.
bool everyRowCertain(const ExactResult& result);

// The ends of a ball that holds a value, exact: low <= high.
struct BallEnds {
  Rational low, high;
};

// Whether every row a ball's stage lists is a row of every number in the
// ball: every row certain; for the convergents alone, every convergent
// listed a convergent of every number in the ball.
bool ballFixesListedRows(const ExactResult& result, bool convergentsOnly);

// Given ballFixesListedRows, whether no number in the ball has a row that
// is not listed (expression_stage.cpp proves the test): each end has as
// many rows as are listed, and the ball is narrower than 1 / max-den^2.
bool ballMissesNoRow(const ExactResult& result, const BallEnds& ends, const ExactOptions& options);

// Both: the rows listed are those of every number in the ball, so of the
// value it holds.
bool ballDecidesRows(const ExactResult& result, const BallEnds& ends, const ExactOptions& options);

// The precision the rows up to max-den need to have a chance, in bits: where
// the loop starts.
long startBitsForMaxDen(const BigInt& maxDen);
