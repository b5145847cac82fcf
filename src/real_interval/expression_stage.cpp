#include "real_interval/expression_stage.h"

#include <flint/fmpz_vec.h>

#include <cmath>
#include <string>
#include <utility>

#include "cancel/cancel_flag.h"
#include "expr/decimal_enclosure.h"
#include "expr/exact_rational.h"
#include "expr/expression_value.h"
#include "expr/precision_loop.h"
#include "flint/flint_numbers.h"
#include "flint/flint_text.h"

// WHEN A BALL DECIDES THE ROWS. The stage lists the rows of the ball's
// centre m up to max-den and checks each at the ball's two ends. For a row
// p/q, the numbers y of which it is a row form an interval R(p/q) around
// p/q (exact/row_certainty.cpp: strictly nearer to p/q than to its
// Stern-Brocot parents a/b < p/q < c/d; under --side, [p/q, c/d) below and
// (a/b, p/q] above, at least 1 / q^2 wide; under --max-num fewer fractions
// compete, and each condition holds on an interval round p/q that holds
// the plain one; for the convergents alone, the numbers whose expansion
// begins with that of p/q, among them every y with |y - p/q| < 1/(2 q^2)).
// A row certain at both ends has R(p/q) holding the whole ball, so it is a
// row of every number in it. That the list misses no row of a number y of
// the ball needs more: R(p/q) may hold y and not m. Then, R(p/q) being an
// interval,
//   - it holds an end of the ball: that end has a row the list lacks. The
//     rows of each end include every certain row, so each end having as
//     many rows as are listed (counted from its expansion, without making
//     them: countExactRows) rules this out;
//   - or it lies strictly inside the ball, and is narrower than it. R(p/q)
//     is at least 1 wide for q = 1 and at least 1/(2 b d) >= 2 / q^2 for
//     q = b + d >= 2 (b, d the parents' denominators); for the convergents
//     alone at least 1 / q^2. So a ball narrower than 1 / max-den^2 rules
//     this out.
// The count is of all rows, those left out by --max-rows among them; the
// stage checks only the rows it keeps, so the rows left out are counted but
// not proven.
// With both tests the list is that of every number of the ball, so of the
// value. Without the count, the tie rows 2j = a_k fail: whether one is a
// row depends on terms far beyond q_k (exact/exact_rows.cpp), so a ball
// that fixes every other row up to max-den may leave it to the centre, and
// sqrt(1000)/7 up to 10^1000 lost 32 rows that way.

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
  BallEnds ends;
};

// The ball widened to decimals L / 10^D <= lo and H / 10^D >= hi (see
// expr/decimal_enclosure.h): the centre (L + H) / (2 10^D) has D + 1
// decimals, and the ends lie 10 (H - L) half units of its last place on
// either side of it, whatever its sign.
StageInput stageInputOf(const ArbBall& ball) {
  StageInput input;
  if (arb_is_exact(ball.get())) {
    input.target = exactDecimal(arb_midref(ball.get()));
    arf_get_fmpq(input.ends.low.get(), arb_midref(ball.get()));
    fmpq_set(input.ends.high.get(), input.ends.low.get());
    return input;
  }
  const DecimalEnclosure widened = decimalEnclosureOf(ball);
  Integer scale;
  fmpz_ui_pow_ui(scale.get(), 10, static_cast<ulong>(widened.decimals));
  fmpq_set_fmpz_frac(input.ends.low.get(), widened.low.get(), scale.get());
  fmpq_set_fmpz_frac(input.ends.high.get(), widened.high.get(), scale.get());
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
// a row and never "certain": for the convergents alone the ball fixes them
// when every convergent listed has its terms among those the ball fixes.
bool ballFixesListedRows(const ExactResult& result, bool convergentsOnly) {
  if (!convergentsOnly) return everyRowCertain(result);
  return result.rows.empty() || result.rows.back().index < result.certainTerms;
}

namespace {

// The expansion of |numerator| / denominator by FLINT's continued fraction,
// which is subquadratic where continuedFractionTerms is not: the ends have
// as many digits as the ball, and the stage's own expansions run on them
// already.
std::vector<BigInt> termsOf(const fmpq* value) {
  Rational x;
  fmpq_abs(x.get(), value);
  // A denominator of b bits gives at most 1.44 b + 2 terms (Lame).
  const slong room = 2 * static_cast<slong>(fmpz_bits(fmpq_denref(x.get()))) + 4;
  fmpz* terms = _fmpz_vec_init(room);
  Rational rest;
  const slong count = fmpq_get_cfrac(terms, rest.get(), x.get(), room);
  std::vector<BigInt> out;
  out.reserve(static_cast<size_t>(count));
  for (slong i = 0; i < count; ++i) {
    out.push_back(fmpz_fits_si(terms + i) ? BigInt::fromInt64(fmpz_get_si(terms + i))
                                          : bigIntOf(terms + i));
  }
  _fmpz_vec_clear(terms, room);
  return out;
}

}  // namespace

bool ballMissesNoRow(const ExactResult& result, const BallEnds& ends, const ExactOptions& options) {
  Rational scaled;
  Integer maxDen;
  // Over shaped denominators a row's region is as wide as between two
  // fractions of the largest allowed denominator, which the bound takes.
  const BigInt& largest = options.shapes ? largestDenominator(*options.shapes) : options.maxDen;
  fmpz_set_str(maxDen.get(), BigInt::toIntegerText(largest).c_str(), 10);
  fmpz_mul(maxDen.get(), maxDen.get(), maxDen.get());
  fmpq_sub(scaled.get(), ends.high.get(), ends.low.get());
  fmpq_mul_fmpz(scaled.get(), scaled.get(), maxDen.get());
  if (fmpq_cmp_ui(scaled.get(), 1) >= 0) return false;  // (high - low) max-den^2 < 1
  const BigInt listed =
      BigInt::add(BigInt::fromInt64(static_cast<int64_t>(result.rows.size())), result.rowsOmitted);
  for (const Rational* end : {&ends.low, &ends.high}) {
    const BigInt rows =
        countExactRows(bigIntOf(fmpq_numref(end->get())), bigIntOf(fmpq_denref(end->get())),
                       termsOf(end->get()), options);
    if (BigInt::compareMagnitude(rows, listed) != 0) return false;
  }
  return true;
}

bool ballDecidesRows(const ExactResult& result, const BallEnds& ends, const ExactOptions& options) {
  return ballFixesListedRows(result, options.convergentsOnly) &&
         ballMissesNoRow(result, ends, options);
}

ExpressionStageOutcome computeExpressionApproximations(std::string_view expression,
                                                       const ExactOptions& options,
                                                       long maxPrecisionDigits) {
  ExpressionStageOutcome outcome;
  auto prepared = prepareExpression(expression);
  if (const ExprError* error = std::get_if<ExprError>(&prepared)) {
    outcome.error = error->text();
    outcome.failure = *error;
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
    if (isCancelled(options.cancel)) return ExpressionStageOutcome{{}, {}, true, {}};
    facts.certified = ballFixesListedRows(*outcome.result, options.convergentsOnly);
    outcome.result->expression = std::move(facts);
    return outcome;
  }
  if (value.rational) {
    // Any other rational keeps its own denominator.
    outcome.result = computeExactRationalApproximations(
        BigInt::parseFixed(digitsOf(fmpq_numref(value.exact.get())), 0),
        BigInt::parseFixed(digitsOf(fmpq_denref(value.exact.get())), 0), options);
    if (isCancelled(options.cancel)) return ExpressionStageOutcome{{}, {}, true, {}};
    facts.certified = ballFixesListedRows(*outcome.result, options.convergentsOnly);
    outcome.result->expression = std::move(facts);
    return outcome;
  }

  const long startBits = startBitsForMaxDen(options.maxDen);
  std::optional<ExactResult> last;
  bool lastFixed = false;  // every row of the last ball's list is a row of the value
  const Enclosure enclosure = encloseUntil(
      *value.root, startBits, maxPrecisionDigits,
      [&](const ArbBall& ball) {
        StageInput input = stageInputOf(ball);
        ExactOptions stage = options;
        if (input.interval) {
          stage.interval = std::move(input.interval);
          stage.targetIsBallCentre = true;
        } else {
          stage.meaning = DigitsMeaning::kExact;
        }
        // A cancel cuts these rows short; the loop then stops without an answer.
        last = computeExactApproximations(input.target, stage);
        lastFixed = last && ballFixesListedRows(*last, options.convergentsOnly);
        return lastFixed && ballMissesNoRow(*last, input.ends, options);
      },
      options.cancel);
  if (enclosure.outcome == EnclosureOutcome::kCancelled) {
    outcome.cancelled = true;
    return outcome;
  }
  if (enclosure.outcome == EnclosureOutcome::kError) {
    outcome.error = enclosure.error.text();
    outcome.failure = enclosure.error;
    return outcome;
  }
  outcome.result = std::move(last);
  ExactResult& result = *outcome.result;
  // Only the terms that every number of the ball shares are terms of the value.
  result.terms.resize(static_cast<size_t>(result.certainTerms));
  // A ball that is not a point leaves the value's simplest fraction open: it
  // is the value itself if that is rational, and no precision proves it is not.
  if (!result.intervalLabel.empty()) result.hasSimplest = false;
  facts.precisionDigits = digitsOfBits(enclosure.bits);
  facts.certified = enclosure.outcome == EnclosureOutcome::kDecided;
  facts.rowsMayBeMissing = !facts.certified && lastFixed;
  result.expression = std::move(facts);
  return outcome;
}
