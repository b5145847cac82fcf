#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exact/exact_stage.h"

// The exact stage on an expression target. A rational whose decimal
// expansion ends is the exact decimal, with a finite continued fraction.
// Any other value is enclosed in an Arb ball; the ball's ends, made exact
// decimals, are the interval, and its centre the target whose rows are
// listed. The precision starts at what max-den needs, about
// 2 log2(max-den) + 64 bits, and doubles until every row listed is certain
// (a row of every number in the ball, so of the true value), up to
// `maxPrecisionDigits`; then the rows are listed as they stand, the
// uncertain ones marked. The continued fraction shows only the terms the
// ball fixes; the simplest fraction is none unless the ball is a point.
// options.cancel, when set, stops the stage's rows and the precision loop
// between two evaluations.
struct ExpressionStageOutcome {
  std::optional<ExactResult> result;  // with its rows and its expression facts
  std::string error;                  // otherwise: one line, with the column when there is one
  bool cancelled = false;             // options.cancel stopped it: neither result nor error
};

ExpressionStageOutcome computeExpressionApproximations(std::string_view expression,
                                                       const ExactOptions& options,
                                                       long maxPrecisionDigits);

// Every row listed is certain.
bool everyRowCertain(const ExactResult& result);

// Whether the rows a ball's stage lists are those of every number in the
// ball: every row certain; for the convergents alone, every convergent
// listed a convergent of every number in the ball.
bool ballDecidesRows(const ExactResult& result, bool convergentsOnly);

// The precision the rows up to max-den need to have a chance, in bits: where
// the loop starts.
long startBitsForMaxDen(const BigInt& maxDen);
