#pragma once

#include <string_view>

#include "exact/exact_stage.h"
#include "real_interval/expression_stage.h"

// The exact stage on an interval whose ends are real numbers: t +- X for an
// expression t and a decimal X >= 0, or [A, B] for two expressions (a
// decimal is one too). The rows are those of the midpoint; "certain",
// "inside" and the simplest fraction keep their meaning for the true
// interval, and the output says whether all of them are proven at the
// precision reached (real_interval_stage.cpp tells how). An interval whose
// ends are all exact needs no precision: its rows are exact.

ExpressionStageOutcome computeToleranceApproximations(std::string_view expression,
                                                      std::string_view tolerance,
                                                      const ExactOptions& options,
                                                      long maxPrecisionDigits);

// An error names the end it comes from, quoted.
ExpressionStageOutcome computeIntervalApproximations(std::string_view low, std::string_view high,
                                                     const ExactOptions& options,
                                                     long maxPrecisionDigits);
