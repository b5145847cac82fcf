#include "shapes/shaped_rows.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "bigint/leading_digits.h"
#include "cancel/cancel_flag.h"
#include "flint/flint_text.h"
#include "shapes/first_inside.h"

// Rows over a set of denominators. The rows are the strict records of the
// error of each allowed q (its closest allowed numerator), in increasing q.
// After a row of error e, the next row is the first allowed q past it that
// has an allowed numerator with error < e: the first q whose window
// (t - e, t + e) holds an allowed fraction, half of it with a side
// (t - e, t] or [t, t + e); the closest allowed numerator of that q then has
// an error below e, and no q between had one. So each row costs one search
// per item of the set (first_inside.cpp for ranges), and the windows shrink
// from row to row: a number of a list or a power that falls outside one
// window is outside every later one, so the walk over those items never goes
// back and costs at most their length over the whole run.
//
// Certainty is the definition itself: the row is a row of both ends, whose
// rows are made the same way. The simplest fraction is the first allowed q
// whose window is the interval itself.

namespace {

void toInteger(fmpz* out, const BigInt& v) {
  fmpz_set_str(out, BigInt::toIntegerText(v).c_str(), 10);
}

// The shapes in FLINT's integers, each item with the first number a search
// has not yet ruled out.
class ShapeSearch {
 public:
  explicit ShapeSearch(const FractionShapes& shapes) {
    if (shapes.numLow) {
      toInteger(numLow_.get(), *shapes.numLow);
      hasLow_ = true;
    }
    if (shapes.numHigh) {
      toInteger(numHigh_.get(), *shapes.numHigh);
      hasHigh_ = true;
    }
    for (const DenominatorItem& item : shapes.denominators) {
      Item& own = items_.emplace_back();
      own.kind = item.kind;
      switch (item.kind) {
        case DenominatorItem::Kind::kProgression:
          toInteger(own.first.get(), item.first);
          toInteger(own.step.get(), item.step);
          toInteger(own.count.get(), item.last);
          fmpz_sub(own.count.get(), own.count.get(), own.first.get());
          fmpz_fdiv_q(own.count.get(), own.count.get(), own.step.get());
          fmpz_add_ui(own.count.get(), own.count.get(), 1);
          break;
        case DenominatorItem::Kind::kPowers:
          toInteger(own.first.get(), item.first);
          fmpz_pow_ui(own.current.get(), own.first.get(), static_cast<ulong>(item.lowExponent));
          own.left = item.highExponent - item.lowExponent + 1;
          break;
        case DenominatorItem::Kind::kNumbers:
          own.numbers = &item.numbers;
          own.left = static_cast<int64_t>(item.numbers.size());
          if (own.left > 0) toInteger(own.current.get(), item.numbers[0]);
          break;
      }
    }
  }

  const fmpz* numLow() const { return hasLow_ ? numLow_.get() : nullptr; }
  const fmpz* numHigh() const { return hasHigh_ ? numHigh_.get() : nullptr; }

  // The smallest allowed q >= from whose window holds an allowed fraction.
  // The windows of successive calls must be nested, each inside the last.
  std::optional<Integer> first(const FractionWindow& window, const fmpz* from) {
    std::optional<Integer> best;
    for (Item& item : items_) {
      std::optional<Integer> found = firstOf(item, window, from);
      if (found && (!best || fmpz_cmp(found->get(), best->get()) < 0)) best = std::move(found);
    }
    return best;
  }

 private:
  struct Item {
    DenominatorItem::Kind kind = DenominatorItem::Kind::kProgression;
    Integer first, step, count;          // a progression
    Integer current;                     // a walked item: its first number not ruled out
    int64_t left = 0;                    // numbers left from current on
    const std::vector<BigInt>* numbers = nullptr;
    size_t index = 0;
  };

  static void advance(Item& item) {
    --item.left;
    if (item.left <= 0) return;
    if (item.kind == DenominatorItem::Kind::kPowers) {
      fmpz_mul(item.current.get(), item.current.get(), item.first.get());
    } else {
      toInteger(item.current.get(), (*item.numbers)[++item.index]);
    }
  }

  std::optional<Integer> firstOf(Item& item, const FractionWindow& window, const fmpz* from) {
    if (item.kind != DenominatorItem::Kind::kProgression) {
      while (item.left > 0 && fmpz_cmp(item.current.get(), from) < 0) advance(item);
      while (item.left > 0 && !windowHolds(window, item.current.get())) advance(item);
      if (item.left <= 0) return std::nullopt;
      return item.current;
    }
    // k0 = max(0, ceil((from - first) / step)).
    Integer k0, start, count;
    fmpz_sub(k0.get(), from, item.first.get());
    fmpz_cdiv_q(k0.get(), k0.get(), item.step.get());
    if (fmpz_sgn(k0.get()) < 0) fmpz_zero(k0.get());
    fmpz_sub(count.get(), item.count.get(), k0.get());
    if (fmpz_sgn(count.get()) <= 0) return std::nullopt;
    fmpz_set(start.get(), item.first.get());
    fmpz_addmul(start.get(), k0.get(), item.step.get());
    std::optional<Integer> k =
        firstInsideOnProgression(window, start.get(), item.step.get(), count.get());
    if (!k) return std::nullopt;
    fmpz_addmul(start.get(), k->get(), item.step.get());
    return start;
  }

  Integer numLow_, numHigh_;
  bool hasLow_ = false, hasHigh_ = false;
  std::vector<Item> items_;
};

// One row on the target T / U: p / q with error |p U - q T| / (q U).
struct Record {
  Integer p, q, e;
};

// The closest allowed numerator to q T / U on the side, a tie away from 0.
void closestNumerator(fmpz* p, const fmpz* q, const fmpz* T, const fmpz* U, ExactSideChoice side,
                      const fmpz* numLow, const fmpz* numHigh) {
  Integer x;
  fmpz_mul(x.get(), q, T);
  if (side == ExactSideChoice::kBelow) {
    fmpz_fdiv_q(p, x.get(), U);
  } else if (side == ExactSideChoice::kAbove) {
    fmpz_cdiv_q(p, x.get(), U);
  } else {
    // floor((2 |x| + U) / (2U)) with the sign of x.
    const bool negative = fmpz_sgn(x.get()) < 0;
    if (negative) setNegated(x.get(), x.get());
    Integer twoU;
    fmpz_mul_2exp(x.get(), x.get(), 1);
    fmpz_add(x.get(), x.get(), U);
    fmpz_mul_2exp(twoU.get(), U, 1);
    fmpz_fdiv_q(p, x.get(), twoU.get());
    if (negative) setNegated(p, p);
  }
  if (numLow && fmpz_cmp(p, numLow) < 0) fmpz_set(p, numLow);
  if (numHigh && fmpz_cmp(p, numHigh) > 0) fmpz_set(p, numHigh);
}

// The rows of the target T / U (U > 0), in increasing q.
std::vector<Record> recordsOf(const FractionShapes& shapes, const fmpz* T, const fmpz* U,
                              ExactSideChoice side, const std::atomic<bool>* cancel) {
  ShapeSearch search(shapes);
  std::vector<Record> records;
  FractionWindow window;
  window.numLow = search.numLow();
  window.numHigh = search.numHigh();
  window.lowClosed = side == ExactSideChoice::kAbove;
  window.highClosed = side == ExactSideChoice::kBelow;
  // The first window holds every allowed fraction: e = |t| + max |N| + 1.
  Integer e, centre, from;
  fmpz_one(e.get());
  if (window.numLow) {
    Integer m;
    fmpz_abs(m.get(), window.numLow);
    fmpz_add(e.get(), e.get(), m.get());
  }
  if (window.numHigh) {
    Integer m;
    fmpz_abs(m.get(), window.numHigh);
    fmpz_add(e.get(), e.get(), m.get());
  }
  fmpz_mul(e.get(), e.get(), U);
  {
    Integer m;
    fmpz_abs(m.get(), T);
    fmpz_add(e.get(), e.get(), m.get());
  }
  fmpz_set(centre.get(), T);
  fmpz_set(window.m.get(), U);
  fmpz_one(from.get());
  for (;;) {
    if (isCancelled(cancel)) break;
    fmpz_sub(window.a.get(), centre.get(), e.get());
    fmpz_add(window.b.get(), centre.get(), e.get());
    if (side == ExactSideChoice::kBelow) fmpz_set(window.b.get(), centre.get());
    if (side == ExactSideChoice::kAbove) fmpz_set(window.a.get(), centre.get());
    std::optional<Integer> q = search.first(window, from.get());
    if (!q) break;
    Record& row = records.emplace_back();
    row.q = std::move(*q);
    closestNumerator(row.p.get(), row.q.get(), T, U, side, window.numLow, window.numHigh);
    fmpz_mul(row.e.get(), row.p.get(), U);
    fmpz_submul(row.e.get(), row.q.get(), T);
    fmpz_abs(row.e.get(), row.e.get());
    if (fmpz_is_zero(row.e.get())) break;
    // The next window, (t - e, t + e) in units of 1 / (q U).
    fmpz_mul(centre.get(), T, row.q.get());
    fmpz_set(e.get(), row.e.get());
    fmpz_mul(window.m.get(), U, row.q.get());
    fmpz_add_ui(from.get(), row.q.get(), 1);
  }
  return records;
}

// Whether (p, q) is among the rows, sorted by q.
bool isAmong(const std::vector<Record>& rows, const Record& row) {
  const auto at = std::lower_bound(rows.begin(), rows.end(), row, [](const Record& x, const Record& y) {
    return fmpz_cmp(x.q.get(), y.q.get()) < 0;
  });
  return at != rows.end() && fmpz_equal(at->q.get(), row.q.get()) &&
         fmpz_equal(at->p.get(), row.p.get());
}

// The target and the ends of its interval, signed, over 2Q: t = 2σP / 2Q.
struct SignedEnds {
  Integer twoQ, centre, low, high;
  explicit SignedEnds(const ShapedTarget& target) {
    Integer p, lo, hi;
    toInteger(p.get(), target.p);
    toInteger(twoQ.get(), target.q);
    fmpz_mul_2exp(twoQ.get(), twoQ.get(), 1);
    fmpz_mul_2exp(centre.get(), p.get(), 1);
    toInteger(lo.get(), target.ends.low);
    toInteger(hi.get(), target.ends.high);
    fmpz_add(low.get(), centre.get(), lo.get());
    fmpz_add(high.get(), centre.get(), hi.get());
    if (target.negative) {
      setNegated(centre.get(), centre.get());
      setNegated(lo.get(), high.get());
      setNegated(high.get(), low.get());
      fmpz_swap(low.get(), lo.get());
    }
  }
};

// The sign of p / q - Y / 2Q.
int compareWith(const fmpz* p, const fmpz* q, const fmpz* Y, const fmpz* twoQ) {
  Integer l, r;
  fmpz_mul(l.get(), p, twoQ);
  fmpz_mul(r.get(), q, Y);
  return fmpz_cmp(l.get(), r.get());
}

ExactSideChoice sideOnT(const ExactOptions& options) { return options.side; }

}  // namespace

BigInt countShapedRows(const BigInt& numerator, const BigInt& denominator,
                       const ExactOptions& options, const FractionShapes& shapes) {
  Integer T, U;
  toInteger(T.get(), numerator);
  toInteger(U.get(), denominator);
  const std::vector<Record> rows =
      recordsOf(shapes, T.get(), U.get(), sideOnT(options), options.cancel);
  return BigInt::fromUint64(rows.size());
}

bool isStrictlyInside(const ExactRow& row, const ShapedTarget& target) {
  const SignedEnds ends(target);
  Integer p, q;
  toInteger(p.get(), row.numerator);
  toInteger(q.get(), row.denominator);
  return compareWith(p.get(), q.get(), ends.low.get(), ends.twoQ.get()) > 0 &&
         compareWith(p.get(), q.get(), ends.high.get(), ends.twoQ.get()) < 0;
}

void setShapedSimplest(ExactResult& result, const ShapedTarget& target,
                       const ExactOptions& options, const FractionShapes& shapes) {
  const SignedEnds ends(target);
  FractionWindow window;
  fmpz_set(window.m.get(), ends.twoQ.get());
  fmpz_set(window.a.get(), ends.low.get());
  fmpz_set(window.b.get(), ends.high.get());
  window.lowClosed = window.highClosed = !options.openInterval;
  // A side cuts the interval at t, which then belongs to it.
  const ExactSideChoice side = sideOnT(options);
  if (side == ExactSideChoice::kBelow && fmpz_cmp(window.b.get(), ends.centre.get()) >= 0) {
    fmpz_set(window.b.get(), ends.centre.get());
    window.highClosed = true;
  }
  if (side == ExactSideChoice::kAbove && fmpz_cmp(window.a.get(), ends.centre.get()) <= 0) {
    fmpz_set(window.a.get(), ends.centre.get());
    window.lowClosed = true;
  }
  result.hasSimplest = false;
  if (fmpz_cmp(window.a.get(), window.b.get()) > 0) return;
  ShapeSearch search(shapes);
  window.numLow = search.numLow();
  window.numHigh = search.numHigh();
  Integer one;
  fmpz_one(one.get());
  std::optional<Integer> q = search.first(window, one.get());
  if (!q) return;
  // Of that q's fractions in the window, the one nearest t.
  Integer p, lowest, highest;
  closestNumerator(p.get(), q->get(), ends.centre.get(), ends.twoQ.get(), ExactSideChoice::kBoth,
                   nullptr, nullptr);
  fmpz_mul(lowest.get(), window.a.get(), q->get());
  if (window.lowClosed) fmpz_cdiv_q(lowest.get(), lowest.get(), window.m.get());
  else {
    fmpz_fdiv_q(lowest.get(), lowest.get(), window.m.get());
    fmpz_add_ui(lowest.get(), lowest.get(), 1);
  }
  fmpz_mul(highest.get(), window.b.get(), q->get());
  if (window.highClosed) fmpz_fdiv_q(highest.get(), highest.get(), window.m.get());
  else {
    fmpz_cdiv_q(highest.get(), highest.get(), window.m.get());
    fmpz_sub_ui(highest.get(), highest.get(), 1);
  }
  if (window.numLow && fmpz_cmp(lowest.get(), window.numLow) < 0) fmpz_set(lowest.get(), window.numLow);
  if (window.numHigh && fmpz_cmp(highest.get(), window.numHigh) > 0) {
    fmpz_set(highest.get(), window.numHigh);
  }
  if (fmpz_cmp(p.get(), lowest.get()) < 0) fmpz_set(p.get(), lowest.get());
  if (fmpz_cmp(p.get(), highest.get()) > 0) fmpz_set(p.get(), highest.get());
  result.hasSimplest = true;
  result.simplestNumerator = bigIntOf(p.get());
  result.simplestDenominator = bigIntOf(q->get());
}

void streamShapedRows(ExactResult& result, const ShapedTarget& target, const ExactOptions& options,
                      const FractionShapes& shapes,
                      const std::function<void(const ExactResult&)>& onSummary,
                      const ExactRowSink& onRow) {
  const SignedEnds ends(target);
  const ExactSideChoice side = sideOnT(options);
  setShapedSimplest(result, target, options, shapes);
  const std::vector<Record> rows =
      recordsOf(shapes, ends.centre.get(), ends.twoQ.get(), side, options.cancel);
  // An end at t has t's rows; the offsets are on |t|, whose low end is t's
  // high one when t < 0.
  const bool lowAtT = BigInt::isZero(target.negative ? target.ends.high : target.ends.low);
  const bool highAtT = BigInt::isZero(target.negative ? target.ends.low : target.ends.high);
  std::vector<Record> lowRows, highRows;
  if (!lowAtT) lowRows = recordsOf(shapes, ends.low.get(), ends.twoQ.get(), side, options.cancel);
  if (!highAtT) highRows = recordsOf(shapes, ends.high.get(), ends.twoQ.get(), side, options.cancel);

  const uint64_t maxRows = std::clamp<uint64_t>(options.maxRows, 1, INT64_MAX);
  const size_t skip = rows.size() > maxRows ? rows.size() - static_cast<size_t>(maxRows) : 0;
  result.rowsOmitted = BigInt::fromUint64(skip);
  onSummary(result);

  const bool undecidedInside = options.targetIsBallCentre && options.interval.has_value();
  Integer Q, scratch, reach, other;
  toInteger(Q.get(), target.q);
  ExactRow out;
  for (size_t i = skip; i < rows.size(); ++i) {
    if (isCancelled(options.cancel)) return;
    const Record& row = rows[i];
    out.numerator = bigIntOf(row.p.get());
    out.denominator = bigIntOf(row.q.get());
    out.kind = ExactRowKind::kShaped;
    out.index = static_cast<int32_t>(std::min<size_t>(i, INT32_MAX));
    out.j = BigInt{};
    // The error over 2Q q is row.e: e / (q Q) = (e / 2) / (q Q) exactly.
    Integer e;
    fmpz_fdiv_q_2exp(e.get(), row.e.get(), 1);
    const BigInt eBig = bigIntOf(e.get());
    const int cmp = compareWith(row.p.get(), row.q.get(), ends.centre.get(), ends.twoQ.get());
    out.side = cmp < 0 ? ExactSide::kBelow : cmp > 0 ? ExactSide::kAbove : ExactSide::kExact;
    if (target.decimals >= 0) {
      const int64_t shift = -static_cast<int64_t>(target.decimals);
      out.error = errorTextOfQuotient(eBig, out.denominator, shift);
      out.q2Error = errorTextOfProduct(out.denominator, eBig, shift);
    } else {
      out.error = errorTextOfQuotient(eBig, BigInt::mul(out.denominator, target.q), 0);
      out.q2Error = errorTextOfQuotient(BigInt::mul(out.denominator, eBig), target.q, 0);
    }
    out.certain = (lowAtT || isAmong(lowRows, row)) && (highAtT || isAmong(highRows, row));
    const int toLow = compareWith(row.p.get(), row.q.get(), ends.low.get(), ends.twoQ.get());
    const int toHigh = compareWith(row.p.get(), row.q.get(), ends.high.get(), ends.twoQ.get());
    const bool closedInside = toLow >= 0 && toHigh <= 0;
    out.inside = options.openInterval ? toLow > 0 && toHigh < 0 : closedInside;
    if (undecidedInside && closedInside) {
      // Its error is at most the distance to the farther end, over 2Q q.
      fmpz_mul(reach.get(), row.p.get(), ends.twoQ.get());
      fmpz_submul(reach.get(), row.q.get(), ends.low.get());
      fmpz_abs(reach.get(), reach.get());
      fmpz_mul(other.get(), row.p.get(), ends.twoQ.get());
      fmpz_submul(other.get(), row.q.get(), ends.high.get());
      fmpz_abs(other.get(), other.get());
      if (fmpz_cmp(other.get(), reach.get()) > 0) fmpz_swap(other.get(), reach.get());
      const BigInt w = bigIntOf(reach.get());
      const BigInt twoQq = BigInt::mul(bigIntOf(ends.twoQ.get()), out.denominator);
      out.error = errorBoundTextOfQuotient(w, twoQq, 0);
      out.q2Error = errorBoundTextOfQuotient(BigInt::mul(w, out.denominator),
                                             bigIntOf(ends.twoQ.get()), 0);
      out.side = ExactSide::kUndecided;
    }
    if (!onRow(out)) return;
  }
}
