#include "exact/exact_stage.h"

#include <algorithm>
#include <utility>

#include "bigint/continued_fraction.h"
#include "bigint/leading_digits.h"
#include "cancel/cancel_flag.h"
#include "exact/exact_interval.h"
#include "exact/exact_rows.h"
#include "exact/numerator_limit.h"
#include "exact/row_certainty.h"
#include "exact/simplest_fraction.h"
#include "shapes/shaped_rows.h"
#include "target_text/target_text.h"

// Exact best approximations from the continued fraction.
//
// THE PROBLEM. The target is a decimal t; the work is on x = |t| = P / Q with
// P the digits as an integer and Q = 10^d. The rows are the strict records of
//     e(q) = min over p of |x - p/q|,    q = 1, 2, 3, ...
// (the numerator nearest q x, a tie going away from zero): q is a row when
// e(q) < e(q') for every q' < q. No loop runs over q; the rows come from the
// expansion x = [a_0; a_1, ..., a_n] and its convergents p_k / q_k.
//
// REMAINDERS ARE ERRORS. Euclid on (P, Q) gives the remainders
//     r_{-2} = P,  r_{-1} = Q,  r_k = r_{k-2} - a_k r_{k-1},
// and r_k = |q_k P - p_k Q|, the convergent's error times q_k Q: both sides
// obey the same recurrence from the same start. The fraction of family k with
// multiplier j,
//     f(k, j) = (p_{k-2} + j p_{k-1}) / (q_{k-2} + j q_{k-1}),  0 <= j <= a_k,
// has q |x - p/q| Q = r_{k-2} - j r_{k-1}. f(k, 0) and f(k, a_k) are the
// convergents k - 2 and k; the others (1 <= j < a_k) are the intermediate
// fractions, all on the side of x where convergent k - 2 lies (below for even
// k). So every error is a remainder, or a remainder minus a multiple of the
// next one: one pass of the recurrence, no big product per row.
//
// WHICH FRACTIONS ARE ROWS, and how many fit under max-den, is decided from
// the terms alone (exact_rows.cpp); the rows come out as runs (segments) of
// convergents or of one family's intermediates.
//
// CERTAINTY AT THE TWO ENDS. A row of x is a row of every number of the
// digits' interval exactly when it is a row of both its ends
// (row_certainty.cpp).
//
// LEHMER STEPS. The same fact, that the numbers sharing the first terms of
// their expansion form an interval, makes the expansion of P / Q cheap: cut
// both to their leading digits, A^ = floor(P / S), B^ = floor(Q / S); P / Q
// lies between A^ / (B^ + 1) and (A^ + 1) / B^, so every term the two ends
// share is a true term of P / Q. Running Euclid on both ends in machine words
// yields eight or nine true terms per step, and one pass over the limbs
// applies them (continued_fraction.cpp gives the bound on the cofactors). The
// ends of the digits' interval are expanded the same way; their common prefix
// is certain_terms (exact_interval.cpp), and the simplest fraction between
// them, within the limits and the side, comes from where they part
// (simplest_fraction.cpp).
//
// COSTS. One expansion of the target, and of the two ends only until they
// part, shared by the certain terms and the simplest fraction. Laying out
// the rows needs no denominators: log10 q_k follows from the terms in
// doubles, and an exact q_k is formed only next to the bound (the
// denominator check of exact_rows.cpp). Then one pass of the recurrence
// (p, q and r, one word multiple each per term, a plain add for the
// frequent a_k = 1) up to the last row kept. Per row, e / (q Q), q e / Q and
// the certainty products are decided on leading limbs, the whole numbers
// formed only when too close to call. Printing is nearly free in base 10^9.

namespace {

const BigInt kZero;
const BigInt kOne = BigInt::fromInt64(1);

// p, q and r at indices k - 2 (older) and k - 1 (newer).
struct Recurrence {
  BigInt pOlder, pNewer = kOne;
  BigInt qOlder = kOne, qNewer;
  BigInt rOlder, rNewer;
  int32_t next = 0;  // k

  Recurrence(const BigInt& p, const BigInt& q) : rOlder(p), rNewer(q) {}

  // To index k + 1: x_k = a_k x_{k-1} + x_{k-2} for p and q, and
  // r_k = r_{k-2} - a_k r_{k-1}, each into the older slot.
  void advance(const BigInt& a) {
    BigInt::addMulInPlace(pOlder, pNewer, a);
    BigInt::addMulInPlace(qOlder, qNewer, a);
    BigInt::subMulInPlace(rOlder, rNewer, a);
    std::swap(pOlder, pNewer);
    std::swap(qOlder, qNewer);
    std::swap(rOlder, rNewer);
    ++next;
  }
};

// The target the rows are made for: x = |t| = P / Q, with Q = 10^d for a
// decimal, or the lowest-terms denominator of an exact rational (d = -1).
struct StageTarget {
  BigInt p;
  BigInt q;
  int32_t decimals = 0;
  bool negative = false;
};

// Builds the rows; holds what every row needs beyond its own fraction.
class RowMaker {
 public:
  RowMaker(const BigInt& q10, int32_t decimals, const IntervalOffsets& ends, bool negative,
           bool reportInside, bool undecidedInside, ExactSideChoice side,
           const NumeratorLimit* limit)
      : q10_(q10),
        decimals_(decimals),
        ends_(ends),
        negative_(negative),
        reportInside_(reportInside),
        undecidedInside_(undecidedInside),
        side_(side),
        limit_(limit),
        certainty_(q10, decimals, ends) {}

  // A row whose fraction lies in the ball that holds the number: the side is
  // unknown, and |y - p/q| is at most the distance to the farther end,
  // |w| / (2 Q q) with w = 2 Q (q y - p) (row_certainty.cpp), rounded up.
  void undecide(ExactRow& row, const BigInt& q, const BigInt& e, bool below) {
    const BigInt reach = certainty_.fartherEndDistance(q, e, below);
    const BigInt twoQ = BigInt::mulSmall(q, 2);
    const BigInt qReach = BigInt::mul(q, reach);
    if (decimals_ >= 0) {
      const int64_t shift = -static_cast<int64_t>(decimals_);
      row.error = errorBoundTextOfQuotient(reach, twoQ, shift);
      row.q2Error = errorBoundTextOfQuotient(qReach, BigInt::fromInt64(2), shift);
    } else {
      row.error = errorBoundTextOfQuotient(reach, BigInt::mul(twoQ, q10_), 0);
      row.q2Error = errorBoundTextOfQuotient(qReach, BigInt::mulSmall(q10_, 2), 0);
    }
    row.side = ExactSide::kUndecided;
  }

  // The row p/q of family k on |t|, with e = q |x - p/q| Q and the previous
  // convergent's denominator q_{k-1}. The row lives in the maker and is
  // overwritten by the next call, so that its numbers keep their storage.
  const ExactRow& make(int32_t k, ExactRowKind kind, const BigInt& j, const BigInt& p,
                       const BigInt& q, const BigInt& e, const BigInt& qPrevious) {
    ExactRow& row = row_;
    row.numerator = p;
    if (negative_ && !BigInt::isZero(p)) row.numerator.sign = -1;
    row.denominator = q;
    row.kind = kind;
    row.index = k;
    row.j = kind == ExactRowKind::kIntermediate ? j : kZero;

    // Family k lies below x for even k, above for odd k.
    const bool below = k % 2 == 0;
    // e / (q Q) and q e / Q; a rational's Q is no power of ten, so its
    // quotients are taken whole.
    if (decimals_ >= 0) {
      const int64_t shift = -static_cast<int64_t>(decimals_);
      row.error = errorTextOfQuotient(e, q, shift);
      row.q2Error = errorTextOfProduct(q, e, shift);
    } else {
      row.error = errorTextOfQuotient(e, BigInt::mul(q, q10_), 0);
      row.q2Error = errorTextOfQuotient(BigInt::mul(q, e), q10_, 0);
    }
    if (BigInt::isZero(e)) {
      row.side = ExactSide::kExact;
    } else {
      row.side = below != negative_ ? ExactSide::kBelow : ExactSide::kAbove;
    }

    if (limit_ != nullptr) {
      row.certain = isRowOfEndUnderLimit(p, q, e, below, qPrevious, false) &&
                    isRowOfEndUnderLimit(p, q, e, below, qPrevious, true);
    } else if (side_ == ExactSideChoice::kBoth) {
      row.certain = certainty_.isCertain(p, q, e, below, qPrevious);
    } else {
      row.certain =
          certainty_.isCertainOnSide(q, e, below, qPrevious, side_ == ExactSideChoice::kBelow);
    }
    row.inside = reportInside_ && certainty_.isInside(q, e, below);
    if (undecidedInside_ && certainty_.isInside(q, e, below)) undecide(row, q, e, below);
    return row;
  }

 private:
  // Whether the row is one of the low or high end under the numerator
  // limit (numerator_limit.h).
  bool isRowOfEndUnderLimit(const BigInt& p, const BigInt& q, const BigInt& e, bool below,
                            const BigInt& qPrevious, bool high) {
    if (!limit_->withinBoundAtEnd(q, high)) return limit_->isClampedRowOfEnd(p, q, high);
    const BigInt& offset = high ? ends_.high : ends_.low;
    if (side_ == ExactSideChoice::kBoth) {
      return certainty_.isRowOfEnd(p, q, e, below, qPrevious, offset);
    }
    return certainty_.isSideRowOfEnd(q, e, below, qPrevious, side_ == ExactSideChoice::kBelow,
                                     offset);
  }

  const BigInt& q10_;  // Q
  int32_t decimals_;   // d, or -1 when Q is not a power of ten
  const IntervalOffsets& ends_;
  bool negative_;  // the sign of t
  bool reportInside_;
  bool undecidedInside_;         // a row in the interval has no side
  ExactSideChoice side_;         // on |t|
  const NumeratorLimit* limit_;  // with a numerator limit
  RowCertainty certainty_;
  ExactRow row_;
};

// A count of rows, below maxRows and so below 2^63.
uint64_t wordOf(const BigInt& v) {
  return BigInt::magnitudeWord(v).value_or(0);
}

// Hands the rows of the segments after the first `skip` rows to `onRow`,
// until it returns false or `cancel` is set.
void buildRows(RowMaker& maker, const Expansion& x, const BigInt& p, const BigInt& q10,
               const std::vector<Segment>& segments, BigInt skip, const ExactRowSink& onRow,
               const std::atomic<bool>* cancel) {
  Recurrence r(p, q10);
  for (const Segment& segment : segments) {
    if (isCancelled(cancel)) return;
    if (BigInt::compareMagnitude(skip, segment.count) >= 0) {
      skip = BigInt::sub(skip, segment.count);
      continue;
    }
    const BigInt offset = std::move(skip);
    skip = BigInt{};
    if (segment.kind == ExactRowKind::kConvergent) {
      // Convergents k .. k + count - 1, after the first `offset` of them.
      const int32_t first = segment.k + static_cast<int32_t>(wordOf(offset));
      const int32_t end = segment.k + static_cast<int32_t>(wordOf(segment.count));
      for (int32_t k = first; k < end && !isCancelled(cancel); ++k) {
        while (r.next <= k) r.advance(x.terms[static_cast<size_t>(r.next)]);
        if (!onRow(maker.make(k, segment.kind, kZero, r.pNewer, r.qNewer, r.rNewer, r.qOlder))) {
          return;
        }
      }
      continue;
    }
    while (r.next < segment.k) r.advance(x.terms[static_cast<size_t>(r.next)]);
    // f(k, j) = (p_{k-2} + j p_{k-1}) / (q_{k-2} + j q_{k-1}), error numerator
    // r_{k-2} - j r_{k-1}; the next j adds one more of each.
    BigInt j = BigInt::add(segment.firstJ, offset);
    BigInt num = r.pOlder, den = r.qOlder, e = r.rOlder;
    BigInt::addMulInPlace(num, r.pNewer, j);
    BigInt::addMulInPlace(den, r.qNewer, j);
    BigInt::subMulInPlace(e, r.rNewer, j);
    for (uint64_t left = wordOf(BigInt::sub(segment.count, offset)); left > 0; --left) {
      if (isCancelled(cancel)) return;
      if (!onRow(maker.make(segment.k, segment.kind, j, num, den, e, r.qNewer))) return;
      if (left == 1) break;
      j = BigInt::add(j, kOne);
      BigInt::addMulInPlace(num, r.pNewer, kOne);
      BigInt::addMulInPlace(den, r.qNewer, kOne);
      BigInt::subMulInPlace(e, r.rNewer, kOne);
    }
  }
}

// The two ends (2P + o) / (2Q) of the interval on |t| as expansions, which
// the certain terms and the simplest fraction share; an end at x reads x's
// own terms.
class EndsOfInterval {
 public:
  EndsOfInterval(const StageTarget& target, const IntervalOffsets& offsets,
                 const std::vector<BigInt>& terms)
      : twoP_(BigInt::mulSmall(target.p, 2)), twoQ_(BigInt::mulSmall(target.q, 2)), x_(terms) {
    for (int end = 0; end < 2; ++end) {
      const BigInt& offset = end == 0 ? offsets.low : offsets.high;
      numerator_[end] = BigInt::add(twoP_, offset);
      if (!BigInt::isZero(offset)) own_[end].emplace(numerator_[end], twoQ_);
    }
  }

  // The end's value, Y / (2Q).
  Ratio value(bool high) const { return Ratio{numerator_[high ? 1 : 0], twoQ_}; }
  Ratio x() const { return Ratio{twoP_, twoQ_}; }
  EndExpansion& expansion(bool high) {
    std::optional<EndExpansion>& own = own_[high ? 1 : 0];
    return own ? *own : x_;
  }
  EndExpansion& xExpansion() { return x_; }
  // certain_terms: the common prefix, none when an end is below 0 (an
  // interval across 0 parts at once).
  int64_t certainTerms() {
    if (numerator_[0].sign < 0 && !BigInt::isZero(numerator_[0])) return 0;
    return commonTermCount(expansion(false), expansion(true));
  }

 private:
  BigInt twoP_, twoQ_;
  BigInt numerator_[2];
  std::optional<EndExpansion> own_[2];
  EndExpansion x_;
};

// The simplest fraction of the interval on |t| within the limits, cut at x
// by a side, with the sign of t.
void setSimplest(ExactResult& result, const StageTarget& target, const IntervalOffsets& offsets,
                 EndsOfInterval& ends, const ExactOptions& options) {
  // Below t is above |t| when t < 0.
  const bool cutAbove =
      options.side == (target.negative ? ExactSideChoice::kAbove : ExactSideChoice::kBelow);
  const bool cutBelow =
      options.side == (target.negative ? ExactSideChoice::kBelow : ExactSideChoice::kAbove);
  // The ends no further from x than the side allows.
  const bool lowAtX = cutBelow && offsets.low.sign < 0 && !BigInt::isZero(offsets.low);
  const bool highAtX = cutAbove && offsets.high.sign > 0 && !BigInt::isZero(offsets.high);
  const BigInt& lowOffset = lowAtX ? BigInt{} : offsets.low;
  const BigInt& highOffset = highAtX ? BigInt{} : offsets.high;
  const BigInt width = BigInt::sub(highOffset, lowOffset);
  std::optional<Fraction> simplest;
  if (width.sign > 0 || BigInt::isZero(width)) {
    simplest = simplestFraction(
        lowAtX ? ends.x() : ends.value(false), highAtX ? ends.x() : ends.value(true),
        Ratio{target.p, target.q},
        FractionLimits{options.maxDen, options.maxNum ? &*options.maxNum : nullptr},
        lowAtX ? &ends.xExpansion() : &ends.expansion(false),
        highAtX ? &ends.xExpansion() : &ends.expansion(true));
  }
  result.hasSimplest = simplest.has_value();
  if (!simplest) return;
  result.simplestNumerator = std::move(simplest->numerator);
  if (target.negative && !BigInt::isZero(result.simplestNumerator)) {
    result.simplestNumerator.sign = -result.simplestNumerator.sign;
  }
  result.simplestDenominator = std::move(simplest->denominator);
}

// Which rows the options keep, on x = P / Q with the interval `ends`: the
// segments, with the numerator limit that shaped them.
struct RowLayout {
  ExactSideChoice side = ExactSideChoice::kBoth;  // on |t|
  std::optional<NumeratorLimit> limit;
  bool limitAlone = false;        // even q = 1 past the limit: N / 1 at most
  std::vector<Segment> segments;  // in increasing denominator

  // The references are kept by the limit: they outlive the layout.
  RowLayout(const Expansion& x, const StageTarget& target, const IntervalOffsets& ends,
            const ExactOptions& options) {
    // The side on |t|: below t is above |t| when t < 0.
    side = options.side;
    if (target.negative && side != ExactSideChoice::kBoth) {
      side = side == ExactSideChoice::kBelow ? ExactSideChoice::kAbove : ExactSideChoice::kBelow;
    }
    const BigInt* maxDen = &options.maxDen;
    if (options.maxNum) {
      limit.emplace(target.p, target.q, *options.maxNum, side, ends);
      if (limit->bound() && BigInt::compareMagnitude(*limit->bound(), *maxDen) < 0) {
        maxDen = &*limit->bound();
      }
    }
    // Even q = 1 past the limit: N / 1 alone, below x, or nothing above it.
    limitAlone = limit && limit->bound() && BigInt::isZero(*limit->bound());
    if (limitAlone) {
    } else if (options.convergentsOnly) {
      segments = layOutConvergents(x, *maxDen);
    } else if (side == ExactSideChoice::kBoth) {
      segments = layOutRows(x, *maxDen);
    } else {
      segments = layOutOneSidedRows(x, *maxDen, side == ExactSideChoice::kBelow);
    }
    if (limit && !limitAlone && !options.convergentsOnly) {
      if (std::optional<Segment> extra = limit->extraRow(x, segments, options.maxDen)) {
        segments.push_back(std::move(*extra));
      }
    }
    if (limitAlone && side != ExactSideChoice::kAbove) {
      Segment alone;
      alone.kind = ExactRowKind::kLimit;
      segments.push_back(std::move(alone));
    }
  }

  BigInt total() const {
    BigInt count;
    for (const Segment& segment : segments) count = BigInt::add(count, segment.count);
    return count;
  }
};

// The stage on x = P / Q with the interval `ends`; result.target, low and
// high are already set.
void streamRows(ExactResult& result, const StageTarget& target, const IntervalOffsets& ends,
                const ExactOptions& options,
                const std::function<void(const ExactResult&)>& onSummary,
                const ExactRowSink& onRow) {
  const BigInt& p = target.p;
  const BigInt& q10 = target.q;
  const int32_t decimals = target.decimals;
  const bool negative = target.negative;
  result.reportInside = options.reportInside;
  result.terms = continuedFractionTerms(p, q10);

  EndsOfInterval endsOfInterval(target, ends, result.terms);
  result.certainTerms = endsOfInterval.certainTerms();
  const ShapedTarget shaped{p, q10, decimals, negative, ends};
  if (options.shapes) {
    streamShapedRows(result, shaped, options, *options.shapes, onSummary, onRow);
    return;
  }
  setSimplest(result, target, ends, endsOfInterval, options);
  // An open interval has its own simplest fraction, and its ends are not inside.
  ExactRowSink openRow;
  if (options.openInterval) {
    setShapedSimplest(result, shaped, options, defaultShapes(options.maxDen, options.maxNum));
    openRow = [&](const ExactRow& row) {
      if (!options.reportInside || !row.inside) return onRow(row);
      ExactRow strict = row;
      strict.inside = isStrictlyInside(row, shaped);
      return onRow(strict);
    };
  }
  const ExactRowSink& rowSink = options.openInterval ? openRow : onRow;

  const Expansion x(result.terms);
  RowLayout layout(x, target, ends, options);
  const BigInt total = layout.total();
  const uint64_t maxRows = std::clamp<uint64_t>(options.maxRows, 1, INT64_MAX);
  const BigInt kept = BigInt::fromInt64(static_cast<int64_t>(maxRows));
  if (BigInt::compareMagnitude(total, kept) > 0) result.rowsOmitted = BigInt::sub(total, kept);
  onSummary(result);

  const NumeratorLimit* limit = layout.limit ? &*layout.limit : nullptr;
  const bool undecidedInside = options.targetIsBallCentre && options.interval.has_value();
  RowMaker maker(q10, decimals, ends, negative, options.reportInside, undecidedInside, layout.side,
                 limit);
  if (layout.limitAlone) {
    if (!layout.segments.empty()) {
      // N / 1 with e = |x - N| Q = P - N Q.
      const BigInt e = BigInt::sub(p, BigInt::mul(*options.maxNum, q10));
      rowSink(maker.make(0, ExactRowKind::kLimit, kZero, *options.maxNum, kOne, e, kZero));
    }
    return;
  }
  buildRows(maker, x, p, q10, layout.segments, result.rowsOmitted, rowSink, options.cancel);
}

}  // namespace

bool streamExactApproximations(std::string_view targetText, const ExactOptions& options,
                               const std::function<void(const ExactResult&)>& onSummary,
                               const ExactRowSink& onRow) {
  ExactResult result;
  result.target = normalizeTargetText(targetText);
  if (!isPlainDecimal(result.target)) return false;
  std::string_view digits = result.target;
  StageTarget target;
  target.negative = digits.front() == '-';
  if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
  target.decimals = placesAfterSeparator(digits);
  target.p = scaledTargetValue(digits, target.decimals);  // |t| 10^d
  target.negative = target.negative && !BigInt::isZero(target.p);
  target.q = BigInt::mulPow10(kOne, target.decimals);

  result.meaning = options.meaning;
  const IntervalOffsets ends = options.interval
                                   ? IntervalOffsets{options.interval->low, options.interval->high}
                                   : intervalOffsets(options.meaning);
  if (options.interval) result.intervalLabel = options.interval->label;
  result.low = intervalEndText(target.p, target.decimals, ends.low);
  result.high = intervalEndText(target.p, target.decimals, ends.high);
  streamRows(result, target, ends, options, onSummary, onRow);
  return true;
}

std::optional<ExactResult> computeExactRationalApproximations(const BigInt& numerator,
                                                              const BigInt& denominator,
                                                              const ExactOptions& options) {
  ExactResult result;
  StageTarget target;
  target.p = BigInt::add(numerator, BigInt{});
  target.p.sign = 1;
  target.q = denominator;
  target.decimals = -1;
  target.negative = numerator.sign < 0 && !BigInt::isZero(numerator);
  result.target = BigInt::toIntegerText(numerator) + "/" + BigInt::toIntegerText(denominator);
  result.meaning = DigitsMeaning::kExact;
  ExactOptions exact = options;
  IntervalOffsets ends{BigInt{}, BigInt{}};
  if (options.interval) {
    ends = IntervalOffsets{options.interval->low, options.interval->high};
    result.intervalLabel = options.interval->label;
    // (2P + o) / (2Q), as it stands: the caller that knows its ends in
    // lowest terms writes them over these.
    const BigInt twoQ = BigInt::mulSmall(target.q, 2);
    const auto endText = [&](const BigInt& offset) {
      return BigInt::toIntegerText(BigInt::add(BigInt::mulSmall(target.p, 2), offset)) + "/" +
             BigInt::toIntegerText(twoQ);
    };
    result.low = endText(ends.low);
    result.high = endText(ends.high);
  } else {
    result.low = result.high = result.target;
    exact.reportInside = false;
  }
  std::vector<ExactRow> rows;
  streamRows(
      result, target, ends, exact, [&](const ExactResult& summary) { result = summary; },
      [&](const ExactRow& row) {
        rows.push_back(row);
        return true;
      });
  result.rows = std::move(rows);
  return result;
}

std::optional<ExactResult> computeExactApproximations(std::string_view targetText,
                                                      const ExactOptions& options) {
  ExactResult result;
  std::vector<ExactRow> rows;
  const bool ok = streamExactApproximations(
      targetText, options, [&](const ExactResult& summary) { result = summary; },
      [&](const ExactRow& row) {
        rows.push_back(row);
        return true;
      });
  if (!ok) return std::nullopt;
  result.rows = std::move(rows);
  return result;
}

BigInt countExactRows(const BigInt& numerator, const BigInt& denominator,
                      const ExactOptions& options) {
  BigInt magnitude = numerator;
  magnitude.sign = 1;
  return countExactRows(numerator, denominator, continuedFractionTerms(magnitude, denominator),
                        options);
}

BigInt countExactRows(const BigInt& numerator, const BigInt& denominator,
                      const std::vector<BigInt>& terms, const ExactOptions& options) {
  if (options.shapes) return countShapedRows(numerator, denominator, options, *options.shapes);
  StageTarget target;
  target.p = numerator;
  target.p.sign = 1;
  target.q = denominator;
  target.decimals = -1;
  target.negative = numerator.sign < 0 && !BigInt::isZero(numerator);
  const Expansion x(terms);
  const IntervalOffsets point{BigInt{}, BigInt{}};
  return RowLayout(x, target, point, options).total();
}
