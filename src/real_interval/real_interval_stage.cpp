#include "real_interval/real_interval_stage.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cancel/cancel_flag.h"
#include "exact/simplest_fraction.h"
#include "expr/decimal_enclosure.h"
#include "expr/exact_rational.h"
#include "expr/expression_value.h"
#include "expr/precision_loop.h"
#include "flint/flint_text.h"
#include "real_interval/interval_target.h"
#include "target_text/target_text.h"
#include "textout/quoted.h"

// WHAT IS KNOWN. At a working precision each end of the true interval
// [a, b] is known within an enclosure with exact rational ends, a in
// [a-, a+] and b in [b-, b+]; an end that is a rational is exact, and for
// t +- X, a = t - X and b = t + X with t in [t-, t+]. The midpoint
// m = (a + b) / 2 lies in M = [(a- + b-) / 2, (a+ + b+) / 2]. Two intervals
// bracket the true one:
//     inner [a+, b-]  within  [a, b]  within  outer [a-, b+],
// the inner one empty while the two ends' enclosures overlap.
//
// THREE RUNS of the stage on one centre c = (a- + b+) / 2, a number of M:
//   - on M: a row of c certain there is a row of every number of M, so of
//     m; once every row is, the rows listed are m's;
//   - on the outer interval, which holds M: a row certain there is a row of
//     every number of [a, b], so certain; a fraction outside it is outside;
//   - on the inner interval: a row not certain there is not certain; a
//     fraction inside it is inside.
// When the outer and inner runs agree on every row's "certain" and
// "inside" and on the terms their ends share, those are the true
// interval's.
//
// THE SIMPLEST FRACTION is decided on the real line rather than by comparing
// the runs, since a side cuts the interval at m and the tie between integers
// goes to the integer nearest m, and c need not be m. The true fractions allowed (in
// [a, b], on the side of m, within the limits) contain those of the inner
// interval cut at M's near end and lie among those of the outer one cut at
// M's far end. So no fraction for the outer is none for the true interval.
// When the outer's simplest S also lies in the inner, the true least
// denominator is S's: for q >= 2 one fraction has it (simplest_fraction.cpp),
// so it is S; for q = 1 the outer picks S for both ends of M as target, so
// for every m (the nearest integer clamped to a range moves with m), and the
// true range of integers lies between the inner's and the outer's, both of
// which hold S: it picks S too. Until the rows and the simplest fraction are
// decided the precision doubles, up to the cap; there what is proven stands,
// the rest is marked no, and the simplest fraction is none.
//
// A POINT (t +- 0, or [A, A]) is decided at once: its value has a simplest
// fraction only when it is an exact rational, then the value itself within
// the limits; otherwise none, since no precision proves a value irrational.
//
// THE COMMON SCALE. The stage takes an interval as offsets from a centre
// c = P / Q, in half units of 1 / Q. With L a common multiple of the ends'
// denominators and Q = 10 L, P = c Q and each offset 2 Q (end - c) are
// integers. When every end is a decimal, L is a power of ten and the stage
// runs on a decimal centre, as for a decimal target; otherwise on the
// rational P / Q.

namespace {

// A real number known to lie in [low, high], both ends exact.
struct RationalEnclosure {
  Rational low, high;
};

void midpointOf(Rational& out, const Rational& x, const Rational& y) {
  fmpq_add(out.get(), x.get(), y.get());
  fmpq_div_2exp(out.get(), out.get(), 1);
}

// A ball's ends as exact rationals: its own for a point, decimals moved
// outward otherwise, so that the stage can run on a decimal centre.
void rationalEnclosureOf(const ArbBall& ball, RationalEnclosure& out) {
  if (arb_is_exact(ball.get())) {
    arf_get_fmpq(out.low.get(), arb_midref(ball.get()));
    fmpq_set(out.high.get(), out.low.get());
    return;
  }
  const DecimalEnclosure widened = decimalEnclosureOf(ball);
  Integer scale;
  fmpz_ui_pow_ui(scale.get(), 10, static_cast<ulong>(widened.decimals));
  fmpq_set_fmpz_frac(out.low.get(), widened.low.get(), scale.get());
  fmpq_set_fmpz_frac(out.high.get(), widened.high.get(), scale.get());
}

// The decimals a denominator 2^i 5^j needs, max(i, j); nothing for any other.
std::optional<ulong> decimalPlaces(const fmpz* denominator) {
  Integer rest, two, five;
  fmpz_set(rest.get(), denominator);
  // Constants, so that fmpz_set_ui never takes its path into GMP, which the
  // product reaches only through FLINT.
  fmpz_set_ui(two.get(), 2);
  fmpz_set_ui(five.get(), 5);
  const ulong twos = static_cast<ulong>(fmpz_remove(rest.get(), rest.get(), two.get()));
  const ulong fives = static_cast<ulong>(fmpz_remove(rest.get(), rest.get(), five.get()));
  if (!fmpz_is_one(rest.get())) return std::nullopt;
  return std::max(twos, fives);
}

// The stage's view of the intervals at one precision: a centre P / Q (Q a
// power of ten when `decimals` is set) and each interval as offsets.
class CommonScale {
 public:
  CommonScale(const std::vector<const fmpq*>& ends, const Rational& centre) {
    std::optional<ulong> places = 0;
    Integer multiple;
    fmpz_one(multiple.get());
    for (const fmpq* end : ends) {
      fmpz_lcm(multiple.get(), multiple.get(), fmpq_denref(end));
      if (places) {
        const std::optional<ulong> own = decimalPlaces(fmpq_denref(end));
        places = own ? std::optional<ulong>(std::max(*places, *own)) : std::nullopt;
      }
    }
    if (places) {
      decimals_ = static_cast<long>(*places) + 1;
      fmpz_ui_pow_ui(q_.get(), 10, static_cast<ulong>(*decimals_));
    } else {
      fmpz_mul_ui(q_.get(), multiple.get(), 10);
    }
    fmpz_mul(p_.get(), fmpq_numref(centre.get()), q_.get());
    fmpz_divexact(p_.get(), p_.get(), fmpq_denref(centre.get()));
  }

  // [u, v] as the stage takes it: offsets 2 Q (end - c) on |c|, so that a
  // negative centre turns the interval over.
  ExactInterval interval(const Rational& u, const Rational& v, const char* label) const {
    ExactInterval interval;
    interval.low = offset(u);
    interval.high = offset(v);
    if (fmpz_sgn(p_.get()) < 0) {
      std::swap(interval.low, interval.high);
      interval.low = BigInt::sub(BigInt{}, interval.low);
      interval.high = BigInt::sub(BigInt{}, interval.high);
    }
    interval.label = label;
    return interval;
  }

  std::optional<ExactResult> run(const ExactOptions& options) const {
    if (decimals_) return computeExactApproximations(decimalText(p_.get(), *decimals_), options);
    return computeExactRationalApproximations(bigIntOf(p_.get()), bigIntOf(q_.get()), options);
  }

  bool decimal() const { return decimals_.has_value(); }

 private:
  BigInt offset(const Rational& end) const {
    Integer scaled;
    fmpz_mul(scaled.get(), fmpq_numref(end.get()), q_.get());
    fmpz_divexact(scaled.get(), scaled.get(), fmpq_denref(end.get()));
    fmpz_sub(scaled.get(), scaled.get(), p_.get());
    fmpz_mul_2exp(scaled.get(), scaled.get(), 1);
    return bigIntOf(scaled.get());
  }

  Integer q_, p_;
  std::optional<long> decimals_;
};

// The outer and inner runs tell the same of every row and of the interval.
bool agree(const ExactResult& outer, const ExactResult& inner) {
  if (outer.rows.size() != inner.rows.size() || outer.certainTerms != inner.certainTerms) {
    return false;
  }
  for (size_t i = 0; i < outer.rows.size(); ++i) {
    if (outer.rows[i].certain != inner.rows[i].certain ||
        outer.rows[i].inside != inner.rows[i].inside) {
      return false;
    }
  }
  return true;
}

Ratio ratioOf(const fmpq* v) {
  return Ratio{bigIntOf(fmpq_numref(v)), bigIntOf(fmpq_denref(v))};
}

const Rational& lesser(const Rational& x, const Rational& y) {
  return fmpq_cmp(x.get(), y.get()) <= 0 ? x : y;
}

const Rational& greater(const Rational& x, const Rational& y) {
  return fmpq_cmp(x.get(), y.get()) >= 0 ? x : y;
}

struct SimplestDecision {
  bool decided = false;
  std::optional<Fraction> fraction;  // when decided: the simplest, or none
};

// [u, v] cut by the side at `cutAt`: the ends of the fractions it allows.
struct CutInterval {
  const Rational& low;
  const Rational& high;
};

CutInterval cutBySide(const Rational& u, const Rational& v, const Rational& cutAt,
                      ExactSideChoice side) {
  return {side == ExactSideChoice::kAbove ? greater(u, cutAt) : u,
          side == ExactSideChoice::kBelow ? lesser(v, cutAt) : v};
}

// The simplest fraction of [u, v], cut by the side at `cutAt`, within the
// limits; the integer nearest `target` among several.
std::optional<Fraction> simplestOf(const Rational& u, const Rational& v, const Rational& cutAt,
                                   const Rational& target, const ExactOptions& options) {
  const CutInterval cut = cutBySide(u, v, cutAt, options.side);
  if (fmpq_cmp(cut.low.get(), cut.high.get()) > 0) return std::nullopt;
  const FractionLimits limits{options.maxDen, options.maxNum ? &*options.maxNum : nullptr};
  return simplestFraction(ratioOf(cut.low.get()), ratioOf(cut.high.get()), ratioOf(target.get()),
                          limits);
}

// low <= p/q <= high (q > 0).
bool liesIn(const Fraction& f, const CutInterval& interval) {
  const Ratio low = ratioOf(interval.low.get()), high = ratioOf(interval.high.get());
  const BigInt belowLow =
      BigInt::sub(BigInt::mul(f.numerator, low.den), BigInt::mul(low.num, f.denominator));
  const BigInt aboveHigh =
      BigInt::sub(BigInt::mul(f.numerator, high.den), BigInt::mul(high.num, f.denominator));
  return (belowLow.sign > 0 || BigInt::isZero(belowLow)) &&
         (aboveHigh.sign < 0 || BigInt::isZero(aboveHigh));
}

bool isInteger(const Fraction& f) {
  return BigInt::compareMagnitude(f.denominator, BigInt::fromInt64(1)) == 0;
}

// What the enclosures a, b and the midpoint's M prove of the simplest
// fraction (see the top of the file). `outerRun`, the stage's run on
// [a-, b+], already holds the outer interval's simplest fraction when no
// side cuts it, but for the tie between integers, which it takes at c.
SimplestDecision decideSimplest(const RationalEnclosure& a, const RationalEnclosure& b,
                                const RationalEnclosure& m, bool point, const ExactOptions& options,
                                const std::optional<ExactResult>& outerRun) {
  SimplestDecision decision;
  if (point) {
    decision.decided = true;
    if (fmpq_equal(a.low.get(), b.high.get())) {
      decision.fraction = simplestOf(a.low, a.low, a.low, a.low, options);
    }
    return decision;
  }
  // The cut that keeps the most (outer) and the least (inner).
  const bool cutAbove = options.side == ExactSideChoice::kBelow;
  const Rational& outerCut = cutAbove ? m.high : m.low;
  const Rational& innerCut = cutAbove ? m.low : m.high;
  std::optional<Fraction> outer;
  if (options.side == ExactSideChoice::kBoth && outerRun &&
      !(outerRun->hasSimplest &&
        BigInt::compareMagnitude(outerRun->simplestDenominator, BigInt::fromInt64(1)) == 0)) {
    if (outerRun->hasSimplest) {
      outer = Fraction{outerRun->simplestNumerator, outerRun->simplestDenominator};
    }
  } else {
    outer = simplestOf(a.low, b.high, outerCut, m.low, options);
  }
  if (!outer) {
    decision.decided = true;
    return decision;
  }
  if (fmpq_cmp(a.high.get(), b.low.get()) > 0 ||
      !liesIn(*outer, cutBySide(a.high, b.low, innerCut, options.side))) {
    return decision;
  }
  if (isInteger(*outer) && !(simplestOf(a.low, b.high, outerCut, m.high, options) == outer)) {
    return decision;
  }
  decision.decided = true;
  decision.fraction = std::move(outer);
  return decision;
}

// The midpoint run and the outer one list the rows of one centre; a row
// that the midpoint run finds in M takes its undecided side and bounds.
void copyUndecidedRows(const ExactResult& midpoint, ExactResult& outer) {
  if (midpoint.rows.size() != outer.rows.size()) return;
  for (size_t i = 0; i < outer.rows.size(); ++i) {
    const ExactRow& from = midpoint.rows[i];
    if (from.side != ExactSide::kUndecided) continue;
    ExactRow& to = outer.rows[i];
    to.side = from.side;
    to.error = from.error;
    to.q2Error = from.q2Error;
  }
}

// The expressions an interval is given by (the target, or the two ends),
// each exact or a root to enclose, and how the ends come from their
// enclosures.
struct IntervalExpressions {
  std::vector<ExpressionValue> values;
  std::function<void(const std::vector<RationalEnclosure>&, RationalEnclosure& a,
                     RationalEnclosure& b)>
      endsOf;
  std::vector<std::string> names;  // how an error names each expression: "'1/x': ", or nothing
  std::string text;                // the expression facts' text
  const char* label;               // the interval's name in the output
  // The interval is one number (t +- 0, or [A, A]): the outer run on the
  // ball decides it alone, and no fraction is inside an irrational point.
  bool point = false;
};

// The stage's runs at one precision, and what they decide of the simplest
// fraction.
struct RunsAtOnePrecision {
  std::optional<ExactResult> midpoint, outer, inner;
  SimplestDecision simplest;
  Rational low, high, centre;  // the outer ends and c, exact
  bool decimal = true;
};

ExpressionStageOutcome computeOnExpressions(IntervalExpressions given, const ExactOptions& options,
                                            long maxPrecisionDigits) {
  ExpressionStageOutcome outcome;
  std::vector<const ExprNode*> roots;
  std::vector<size_t> expressionOfRoot;
  for (size_t i = 0; i < given.values.size(); ++i) {
    if (given.values[i].rational) continue;
    roots.push_back(given.values[i].root.get());
    expressionOfRoot.push_back(i);
  }

  RunsAtOnePrecision last;
  bool midpointRowsFixed = false;  // the last midpoint run's rows are rows of m
  bool runsAgree = false;          // the last outer and inner runs agree
  std::string endsError;
  const Enclosures enclosures = encloseAllUntil(
      roots, startBitsForMaxDen(options.maxDen), maxPrecisionDigits,
      [&](const std::vector<ArbBall>& balls) {
        std::vector<RationalEnclosure> known(given.values.size());
        for (size_t i = 0, ball = 0; i < known.size(); ++i) {
          if (given.values[i].rational) {
            fmpq_set(known[i].low.get(), given.values[i].exact.get());
            fmpq_set(known[i].high.get(), given.values[i].exact.get());
          } else {
            rationalEnclosureOf(balls[ball++], known[i]);
          }
        }
        RationalEnclosure a, b;
        given.endsOf(known, a, b);
        if (fmpq_cmp(a.low.get(), b.high.get()) > 0) {
          endsError = "the first end is above the second";
          return true;
        }
        last = RunsAtOnePrecision{};
        RationalEnclosure m;
        midpointOf(m.low, a.low, b.low);
        midpointOf(m.high, a.high, b.high);
        midpointOf(last.centre, a.low, b.high);
        fmpq_set(last.low.get(), a.low.get());
        fmpq_set(last.high.get(), b.high.get());
        const CommonScale scale({a.low.get(), a.high.get(), b.low.get(), b.high.get()},
                                last.centre);
        last.decimal = scale.decimal();

        ExactOptions run = options;
        run.reportInside = true;
        run.interval = scale.interval(a.low, b.high, given.label);
        last.outer = scale.run(run);
        if (isCancelled(options.cancel)) return true;  // the loop sees the flag and stops
        const bool innerExists = fmpq_cmp(a.high.get(), b.low.get()) <= 0;
        if (innerExists) {
          run.interval = scale.interval(a.high, b.low, given.label);
          last.inner = scale.run(run);
        }
        bool rowsOfMidpoint = true;
        midpointRowsFixed = true;
        if (!fmpq_equal(m.low.get(), m.high.get())) {
          run.reportInside = false;
          run.interval = scale.interval(m.low, m.high, "ball");
          run.targetIsBallCentre = true;
          last.midpoint = scale.run(run);
          midpointRowsFixed =
              last.midpoint && ballFixesListedRows(*last.midpoint, options.convergentsOnly);
          rowsOfMidpoint = midpointRowsFixed &&
                           ballMissesNoRow(*last.midpoint, BallEnds{m.low, m.high}, options);
        }
        if (isCancelled(options.cancel)) return true;
        last.simplest = decideSimplest(a, b, m, given.point, options, last.outer);
        if (!last.outer) return false;
        runsAgree = last.inner ? agree(*last.outer, *last.inner) : given.point;
        return rowsOfMidpoint && runsAgree && last.simplest.decided;
      },
      options.cancel);
  if (enclosures.outcome == EnclosureOutcome::kCancelled) {
    outcome.cancelled = true;
    return outcome;
  }
  if (enclosures.outcome == EnclosureOutcome::kError) {
    outcome.error = given.names[expressionOfRoot[enclosures.failed]] + enclosures.error.text();
    return outcome;
  }
  if (!endsError.empty()) {
    outcome.error = endsError;
    return outcome;
  }

  ExactResult& result = *(outcome.result = std::move(last.outer));
  const bool certified = enclosures.outcome == EnclosureOutcome::kDecided;
  if (!certified) {
    // What the outer run says of "certain" is proven; "inside" is only where
    // the inner run says so.
    for (size_t i = 0; i < result.rows.size(); ++i) {
      result.rows[i].inside =
          last.inner && i < last.inner->rows.size() && last.inner->rows[i].inside;
    }
  }
  result.hasSimplest = last.simplest.decided && last.simplest.fraction;
  if (result.hasSimplest) {
    result.simplestNumerator = std::move(last.simplest.fraction->numerator);
    result.simplestDenominator = std::move(last.simplest.fraction->denominator);
  }
  // A row whose fraction lies in M has no side: the midpoint run says so.
  if (last.midpoint) copyUndecidedRows(*last.midpoint, result);
  // Only the terms that every number of M shares are the midpoint's.
  if (last.midpoint && result.terms.size() > static_cast<size_t>(last.midpoint->certainTerms)) {
    result.terms.resize(static_cast<size_t>(last.midpoint->certainTerms));
  }
  if (!last.decimal) {
    result.target = rationalText(last.centre.get());
    result.low = rationalText(last.low.get());
    result.high = rationalText(last.high.get());
  }
  ExactExpressionFacts facts;
  facts.text = std::move(given.text);
  facts.precisionDigits = roots.empty() ? 0 : digitsOfBits(enclosures.bits);
  facts.certified = certified;
  facts.rowsMayBeMissing = !certified && midpointRowsFixed && runsAgree;
  result.expression = std::move(facts);
  return outcome;
}

// A decimal as its exact rational; the text is known to be one.
Rational rationalOfDecimal(std::string_view text) {
  std::string normalized = normalizeTargetText(text);
  if (normalized.front() == '+') normalized.erase(0, 1);
  Rational value;
  literalValue(normalized, value);
  return value;
}

}  // namespace

ExpressionStageOutcome computeToleranceApproximations(std::string_view expression,
                                                      std::string_view tolerance,
                                                      const ExactOptions& options,
                                                      long maxPrecisionDigits) {
  ExpressionStageOutcome outcome;
  const std::optional<std::string> toleranceText = toleranceDecimal(tolerance);
  if (!toleranceText) {
    outcome.error = "the tolerance is not a decimal number from 0";
    return outcome;
  }
  auto prepared = prepareExpression(expression);
  if (const ExprError* error = std::get_if<ExprError>(&prepared)) {
    outcome.error = error->text();
    return outcome;
  }
  IntervalExpressions given;
  given.values.push_back(std::move(std::get<ExpressionValue>(prepared)));
  given.names.emplace_back();
  given.text = std::string(expression);
  given.label = "tolerance";
  Rational x = rationalOfDecimal(*toleranceText);
  given.point = fmpq_is_zero(x.get());
  given.endsOf = [x = std::move(x)](const std::vector<RationalEnclosure>& known,
                                    RationalEnclosure& a, RationalEnclosure& b) {
    const RationalEnclosure& t = known[0];
    fmpq_sub(a.low.get(), t.low.get(), x.get());
    fmpq_sub(a.high.get(), t.high.get(), x.get());
    fmpq_add(b.low.get(), t.low.get(), x.get());
    fmpq_add(b.high.get(), t.high.get(), x.get());
  };
  return computeOnExpressions(std::move(given), options, maxPrecisionDigits);
}

ExpressionStageOutcome computeIntervalApproximations(std::string_view low, std::string_view high,
                                                     const ExactOptions& options,
                                                     long maxPrecisionDigits) {
  ExpressionStageOutcome outcome;
  IntervalExpressions given;
  for (std::string_view end : {low, high}) {
    // A decimal end may be written as the target box takes it ("0,25").
    std::string normalized = normalizeTargetText(end);
    if (!isPlainDecimal(normalized)) {
      normalized = end;
    } else if (normalized.front() == '+') {
      normalized.erase(0, 1);
    }
    auto prepared = prepareExpression(normalized);
    if (const ExprError* error = std::get_if<ExprError>(&prepared)) {
      outcome.error = quoted(end);
      outcome.error += ": ";
      outcome.error += error->text();
      return outcome;
    }
    given.values.push_back(std::move(std::get<ExpressionValue>(prepared)));
    given.names.push_back(quoted(end) + ": ");
  }
  // The same text twice is one number, however it is enclosed.
  given.point = removeWhiteSpace(low) == removeWhiteSpace(high);
  given.text.assign(1, '[');
  given.text.append(low).append(", ").append(high).push_back(']');
  given.label = "interval";
  given.endsOf = [](const std::vector<RationalEnclosure>& known, RationalEnclosure& a,
                    RationalEnclosure& b) {
    fmpq_set(a.low.get(), known[0].low.get());
    fmpq_set(a.high.get(), known[0].high.get());
    fmpq_set(b.low.get(), known[1].low.get());
    fmpq_set(b.high.get(), known[1].high.get());
  };
  return computeOnExpressions(std::move(given), options, maxPrecisionDigits);
}
