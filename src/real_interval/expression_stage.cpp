#include "real_interval/expression_stage.h"

#include <cmath>
#include <string>
#include <utility>

#include "expr/decimal_enclosure.h"
#include "expr/exact_rational.h"
#include "expr/expression_value.h"
#include "flint/flint_numbers.h"
#include "flint/flint_text.h"
#include "expr/precision_loop.h"

namespace {

// The dyadic v = m 2^e as its exact decimal: m 5^-e / 10^-e for e < 0.
std::string exactDecimal(const arf_t v) {
  Integer mantissa, exponent;
  arf_get_fmpz_2exp(mantissa.get(), exponent.get(), v);
  const long shift = fmpz_get_si(exponent.get());
  if (shift >= 0) {
    fmpz_mul_2exp(mantissa.get(), mantissa.get(), static_cast<ulong>(shift));
    return decimalText(mantissa.get(), 0);
  }
  Integer five;
  fmpz_set_ui(five.get(), 5);
  fmpz_pow_ui(five.get(), five.get(), static_cast<ulong>(-shift));
  fmpz_mul(mantissa.get(), mantissa.get(), five.get());
  return decimalText(mantissa.get(), -shift);
}

// What the stage takes for a ball: the target text and, unless the ball is
// a point, its interval.
struct StageInput {
  std::string target;
  std::optional<ExactInterval> interval;
};

// The ball widened to decimals L / 10^D <= lo and H / 10^D >= hi (see
// expr/decimal_enclosure.h): the centre (L + H) / (2 10^D) has D + 1
// decimals, and the ends lie 10 (H - L) half units of its last place on
// either side of it, whatever its sign.
StageInput stageInputOf(const ArbBall& ball) {
  StageInput input;
  if (arb_is_exact(ball.get())) {
    input.target = exactDecimal(arb_midref(ball.get()));
    return input;
  }
  const DecimalEnclosure widened = decimalEnclosureOf(ball);
  Integer centre, span;
  fmpz_add(centre.get(), widened.low.get(), widened.high.get());
  fmpz_mul_ui(centre.get(), centre.get(), 5);
  fmpz_sub(span.get(), widened.high.get(), widened.low.get());
  fmpz_mul_ui(span.get(), span.get(), 10);
  input.target = decimalText(centre.get(), widened.decimals + 1);
  ExactInterval interval;
  interval.high = BigInt::parseFixed(digitsOf(span.get()), 0);
  interval.low = interval.high;
  interval.low.sign = -1;
  interval.label = "ball";
  input.interval = std::move(interval);
  return input;
}

// Once the flag is set, the rows a stage made may be cut short.
bool cancelled(const ExactOptions& options) {
  return options.cancel != nullptr && options.cancel->load(std::memory_order_relaxed);
}

}  // namespace

// 2 log2(max-den) + 64 bits: the rows up to max-den are those of every
// number within about 1 / max-den^2 of the value. log2(max-den) is taken
// from max-den's digits, and the sum rounded down: ceil(x) - 1 = floor(x),
// as 2 digits log2(10) is never whole.
long startBitsForMaxDen(const BigInt& maxDen) {
  return bitsForDigits(2 * static_cast<long>(BigInt::digitCount(maxDen))) - 1 + 64;
}

bool everyRowCertain(const ExactResult& result) {
  for (const ExactRow& row : result.rows) {
    if (!row.certain) return false;
  }
  return true;
}

// A convergent that is not a best approximation, as 1/1 of 1.58, is never
// a row and never "certain": for the convergents alone the ball decides
// when every convergent listed has its terms among those the ball fixes.
bool ballDecidesRows(const ExactResult& result, bool convergentsOnly) {
  if (!convergentsOnly) return everyRowCertain(result);
  return result.rows.empty() || result.rows.back().index < result.certainTerms;
}

ExpressionStageOutcome computeExpressionApproximations(std::string_view expression,
                                                       const ExactOptions& options,
                                                       long maxPrecisionDigits) {
  ExpressionStageOutcome outcome;
  auto prepared = prepareExpression(expression);
  if (const ExprError* error = std::get_if<ExprError>(&prepared)) {
    outcome.error = error->text();
    return outcome;
  }
  const ExpressionValue& value = std::get<ExpressionValue>(prepared);
  ExactExpressionFacts facts;
  facts.text = std::string(expression);

  std::string decimal;
  if (value.rational && terminatingDecimalText(value.exact, decimal)) {
    ExactOptions exact = options;
    exact.meaning = DigitsMeaning::kExact;
    exact.interval.reset();
    outcome.result = computeExactApproximations(decimal, exact);
    if (cancelled(options)) return ExpressionStageOutcome{{}, {}, true};
    facts.certified = ballDecidesRows(*outcome.result, options.convergentsOnly);
    outcome.result->expression = std::move(facts);
    return outcome;
  }
  if (value.rational) {
    // Any other rational keeps its own denominator.
    outcome.result = computeExactRationalApproximations(
        BigInt::parseFixed(digitsOf(fmpq_numref(value.exact.get())), 0),
        BigInt::parseFixed(digitsOf(fmpq_denref(value.exact.get())), 0), options);
    if (cancelled(options)) return ExpressionStageOutcome{{}, {}, true};
    facts.certified = ballDecidesRows(*outcome.result, options.convergentsOnly);
    outcome.result->expression = std::move(facts);
    return outcome;
  }

  const long startBits = startBitsForMaxDen(options.maxDen);
  std::optional<ExactResult> last;
  const Enclosure enclosure =
      encloseUntil(*value.root, startBits, maxPrecisionDigits, [&](const ArbBall& ball) {
        StageInput input = stageInputOf(ball);
        ExactOptions stage = options;
        if (input.interval) {
          stage.interval = std::move(input.interval);
        } else {
          stage.meaning = DigitsMeaning::kExact;
        }
        // A cancel cuts these rows short; the loop then stops without an answer.
        last = computeExactApproximations(input.target, stage);
        return last && ballDecidesRows(*last, options.convergentsOnly);
      },
      options.cancel);
  if (enclosure.outcome == EnclosureOutcome::kCancelled) {
    outcome.cancelled = true;
    return outcome;
  }
  if (enclosure.outcome == EnclosureOutcome::kError) {
    outcome.error = enclosure.error.text();
    return outcome;
  }
  outcome.result = std::move(last);
  ExactResult& result = *outcome.result;
  // Only the terms that every number of the ball shares are terms of the value.
  result.terms.resize(static_cast<size_t>(result.certainTerms));
  facts.precisionDigits = digitsOfBits(enclosure.bits);
  facts.certified = enclosure.outcome == EnclosureOutcome::kDecided;
  result.expression = std::move(facts);
  return outcome;
}
