#include "shapes/shaped_rows.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "bigint/leading_digits.h"
#include "cancel/cancel_flag.h"
#include "flint/flint_error_text.h"
#include "flint/flint_text.h"
#include "shapes/continued_fraction_rows.h"
#include "shapes/first_inside.h"
#include "shapes/row_runs.h"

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
// RUNS. Rows often come in runs (p, q) + j (dp, dq): the intermediate
// fractions of a continued fraction are one, a numerator held at a limit
// while q grows is another, and a target like 1 + 10^-21 over 2 .. 10^30 has
// 5 10^20 rows, one per q from 5 10^20 + 1 on. So when two rows R' and R in
// a row share a progression, the rows R + j D (D = R - R', j = 1 .. L) are
// tried as a block, and taken when all of this holds; then L doubles, and
// when it fails L halves, down to the search:
//  - they stay on the progression and within the numerator limits, and the
//    signed distance s(R + j D) = s(R) + j s(D) keeps the sign of s(R) (or
//    ends at 0): then |s| falls and q grows along the block, so each error is
//    below the one before, and each R + j D has an error below e(R);
//  - each p + j dp is its q's closest allowed numerator (closestAlongRun);
//  - over the progression's q in (q_R, q_R + L dq], the window
//    (t - e(R), t + e(R)) holds no allowed fraction but at the block's own q:
//    two counts by floor sums, over all those q and over the block's, agree;
//  - every other item has no q in (q_R, q_R + L dq] in that window.
// The row after R + j D is the first q past it whose window of error
// e(R + j D) < e(R) holds an allowed fraction; that window lies inside
// e(R)'s, where the only q past q_R that hold one are the block's: so it is
// q_R + (j + 1) dq, with its closest allowed numerator p + (j + 1) dp. Rows
// are kept as runs, and a row's index, its certainty and the last rows
// printed come from the runs without listing them.
//
// TAIL. Over a range 1 step wide to the largest allowed q, a row R that is
// also a row of x over every denominator and every numerator (the continued
// fraction's rows, today's stage) lets the search rest: x's next row R1 is
// the first q past q_R of all whose error is below e(R); every q past q_R is
// allowed, so when R1's numerator is allowed too, no allowed fraction comes
// between and R1 is the next row here, its numerator the closest allowed
// one; and R1 is again one of x's rows. So x's rows follow, read off the
// continued fraction (continued_fraction_rows.h) as runs, until the end or
// until a numerator passes a limit (they grow in size with q, so all later
// ones pass it too); from the last one taken the search goes on. A range
// from A typically meets them within a few rows past A, and a range 10^1000
// wide then costs what the continued fraction does.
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
    toInteger(largest_.get(), largestDenominator(shapes));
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

  // The smallest allowed q >= from whose window holds an allowed fraction,
  // and the item it comes from. The windows of successive calls must be
  // nested, each inside the last.
  std::optional<std::pair<Integer, size_t>> first(const FractionWindow& window, const fmpz* from,
                                                  const fmpz* upTo = nullptr) {
    std::optional<std::pair<Integer, size_t>> best;
    for (size_t i = 0; i < items_.size(); ++i) {
      std::optional<Integer> found = firstOf(items_[i], window, from, upTo);
      if (found && (!best || fmpz_cmp(found->get(), best->first.get()) < 0)) {
        best.emplace(std::move(*found), i);
      }
    }
    return best;
  }

  const fmpz* largest() const { return largest_.get(); }

  // The first number of the range 1 step wide that ends at the largest
  // allowed denominator: past it, every q is allowed.
  std::optional<Integer> openEnded() const {
    for (const Item& item : items_) {
      if (item.kind != DenominatorItem::Kind::kProgression || !fmpz_is_one(item.step.get())) continue;
      Integer last;
      fmpz_add(last.get(), item.first.get(), item.count.get());
      fmpz_sub_ui(last.get(), last.get(), 1);
      if (fmpz_equal(last.get(), largest_.get())) return item.first;
    }
    return std::nullopt;
  }

  bool isProgression(size_t i) const {
    return items_[i].kind == DenominatorItem::Kind::kProgression;
  }
  const fmpz* step(size_t i) const { return items_[i].step.get(); }

  // Caps `steps` so that q + steps dq stays within progression i.
  void stepsLeft(size_t i, const fmpz* q, const fmpz* dq, fmpz* steps) const {
    const Item& item = items_[i];
    Integer last;
    fmpz_sub_ui(last.get(), item.count.get(), 1);
    fmpz_mul(last.get(), last.get(), item.step.get());
    fmpz_add(last.get(), last.get(), item.first.get());
    fmpz_sub(last.get(), last.get(), q);
    fmpz_fdiv_q(last.get(), last.get(), dq);
    if (fmpz_cmp(last.get(), steps) < 0) fmpz_set(steps, last.get());
  }

  // Whether no item but i has an allowed q in [from, upTo] whose window holds
  // an allowed fraction; the same rule on windows as first().
  bool noneOtherUpTo(size_t i, const FractionWindow& window, const fmpz* from, const fmpz* upTo) {
    for (size_t j = 0; j < items_.size(); ++j) {
      if (j == i) continue;
      if (firstOf(items_[j], window, from, upTo)) return false;
    }
    return true;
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

  // The item's first q in [from, upTo] (no end without upTo) whose window
  // holds an allowed fraction.
  std::optional<Integer> firstOf(Item& item, const FractionWindow& window, const fmpz* from,
                                 const fmpz* upTo) {
    if (item.kind != DenominatorItem::Kind::kProgression) {
      while (item.left > 0 && fmpz_cmp(item.current.get(), from) < 0) advance(item);
      while (item.left > 0 && (!upTo || fmpz_cmp(item.current.get(), upTo) <= 0) &&
             !windowHolds(window, item.current.get())) {
        advance(item);
      }
      if (item.left <= 0 || (upTo && fmpz_cmp(item.current.get(), upTo) > 0)) return std::nullopt;
      return item.current;
    }
    // k0 = max(0, ceil((from - first) / step)).
    Integer k0, start, count;
    fmpz_sub(k0.get(), from, item.first.get());
    fmpz_cdiv_q(k0.get(), k0.get(), item.step.get());
    if (fmpz_sgn(k0.get()) < 0) fmpz_zero(k0.get());
    fmpz_sub(count.get(), item.count.get(), k0.get());
    if (upTo) {
      // At most floor((upTo - first) / step) + 1 - k0 of them.
      Integer within;
      fmpz_sub(within.get(), upTo, item.first.get());
      fmpz_fdiv_q(within.get(), within.get(), item.step.get());
      fmpz_add_ui(within.get(), within.get(), 1);
      fmpz_sub(within.get(), within.get(), k0.get());
      if (fmpz_cmp(within.get(), count.get()) < 0) fmpz_swap(within.get(), count.get());
    }
    if (fmpz_sgn(count.get()) <= 0) return std::nullopt;
    fmpz_set(start.get(), item.first.get());
    fmpz_addmul(start.get(), k0.get(), item.step.get());
    std::optional<Integer> k =
        firstInsideOnProgression(window, start.get(), item.step.get(), count.get());
    if (!k) return std::nullopt;
    fmpz_addmul(start.get(), k->get(), item.step.get());
    return start;
  }

  Integer numLow_, numHigh_, largest_;
  bool hasLow_ = false, hasHigh_ = false;
  std::vector<Item> items_;
};

// One row: p / q with |p U - q T| = e.
struct Row {
  const Integer& p;
  const Integer& q;
  const Integer& e;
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

// s = p U - q T, the signed distance of p / q from T / U, times q U.
void signedDistance(fmpz* s, const fmpz* p, const fmpz* q, const fmpz* T, const fmpz* U) {
  fmpz_mul(s, p, U);
  fmpz_submul(s, q, T);
}

// max L >= 0 with x + L dx within [low, high] (either may be absent), for x
// already within; capped at `cap`.
void stepsWithin(fmpz* out, const fmpz* x, const fmpz* dx, const fmpz* low, const fmpz* high,
                 const fmpz* cap) {
  fmpz_set(out, cap);
  Integer room;
  if (fmpz_sgn(dx) > 0 && high) {
    fmpz_sub(room.get(), high, x);
    fmpz_fdiv_q(room.get(), room.get(), dx);
    if (fmpz_cmp(room.get(), out) < 0) fmpz_set(out, room.get());
  }
  if (fmpz_sgn(dx) < 0 && low) {
    fmpz_sub(room.get(), low, x);
    fmpz_fdiv_q(room.get(), room.get(), dx);
    if (fmpz_cmp(room.get(), out) < 0) fmpz_set(out, room.get());
  }
}

// Whether (p, q) is among the rows of the runs, which go up in q.
bool isAmong(const Runs& runs, const fmpz* p, const fmpz* q) {
  // The last run starting at or before q.
  const auto after = std::upper_bound(runs.begin(), runs.end(), q, [](const fmpz* x, const Run& run) {
    return fmpz_cmp(x, run.q.get()) < 0;
  });
  if (after == runs.begin()) return false;
  const Run& run = *(after - 1);
  Integer j, r;
  if (fmpz_is_zero(run.dq.get())) {
    return fmpz_equal(run.q.get(), q) && fmpz_equal(run.p.get(), p);
  }
  fmpz_sub(j.get(), q, run.q.get());
  fmpz_fdiv_qr(j.get(), r.get(), j.get(), run.dq.get());
  if (!fmpz_is_zero(r.get()) || fmpz_cmp(j.get(), run.n.get()) >= 0) return false;
  fmpz_set(r.get(), run.p.get());
  fmpz_addmul(r.get(), j.get(), run.dp.get());
  return fmpz_equal(r.get(), p);
}

// Whether every row of the run (p, q) + j (dp, dq), j >= 1, has its
// numerator as its q's closest allowed one, given that s = p U - q T and
// s + j ds keep their sign and shrink. The closest integer on the side is
// p + j dp when |s + j ds| < U/2 (U on one side), true from the first row
// on once it holds there; before that, only a numerator held at a limit that
// q T lies beyond (dp = 0) is still the closest allowed one.
bool closestAlongRun(const fmpz* s, const fmpz* ds, const fmpz* p, const fmpz* dp, const fmpz* U,
                     ExactSideChoice side, const fmpz* numLow, const fmpz* numHigh) {
  Integer first, reach;
  fmpz_add(first.get(), s, ds);
  fmpz_abs(first.get(), first.get());
  fmpz_set(reach.get(), U);
  if (side == ExactSideChoice::kBoth) {
    fmpz_mul_2exp(first.get(), first.get(), 1);  // 2 |s| < U
  }
  if (fmpz_cmp(first.get(), reach.get()) < 0) return true;
  if (!fmpz_is_zero(dp)) return false;
  // p = L with q T below it (s > 0), or p = H with q T above it (s < 0).
  if (fmpz_sgn(s) > 0) return numLow && fmpz_equal(p, numLow);
  return numHigh && fmpz_equal(p, numHigh);
}

// The first q >= from among the rows of `runs`, if any.
std::optional<Integer> firstRowFrom(const Runs& runs, size_t& at, const fmpz* from) {
  for (; at < runs.size(); ++at) {
    const Run& run = runs[at];
    Integer j, q;
    fmpz_sub(j.get(), from, run.q.get());
    if (fmpz_sgn(j.get()) <= 0) return run.q;
    if (fmpz_is_zero(run.dq.get())) continue;
    fmpz_cdiv_q(j.get(), j.get(), run.dq.get());
    if (fmpz_cmp(j.get(), run.n.get()) >= 0) continue;
    fmpz_set(q.get(), run.q.get());
    fmpz_addmul(q.get(), j.get(), run.dq.get());
    return q;
  }
  return std::nullopt;
}

// The rows of the target T / U (U > 0), in increasing q, as runs. `guide`
// may hold the rows of a number close by (the target, for an end of its
// interval): most are rows here too, and each is tried first: when its q
// holds a fraction of the window and nothing before it does (a count that
// is one evaluation when it is 0), it is the next row without a search.
// `terms`, when given, are the continued fraction of |T| / U.
Runs recordsOf(const FractionShapes& shapes, const fmpz* T, const fmpz* U,
                           ExactSideChoice side, const std::atomic<bool>* cancel,
                           const Runs* guide = nullptr,
                           const std::vector<BigInt>* terms = nullptr) {
  size_t guideAt = 0;
  ShapeSearch search(shapes);
  Runs runs;
  FractionWindow window;
  window.numLow = search.numLow();
  window.numHigh = search.numHigh();
  window.cancel = cancel;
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
  // The last row R, its signed distance s(R), and the row before it.
  Integer p, q, s, lastP, lastQ;
  size_t item = 0, lastItem = 0;
  bool hasLast = false;
  // Sets the window for the error of (p, q), whose |s| is e over q U.
  const auto windowOfRow = [&] {
    fmpz_mul(centre.get(), T, q.get());
    fmpz_abs(e.get(), s.get());
    fmpz_mul(window.m.get(), U, q.get());
    fmpz_sub(window.a.get(), centre.get(), e.get());
    fmpz_add(window.b.get(), centre.get(), e.get());
    if (side == ExactSideChoice::kBelow) fmpz_set(window.b.get(), centre.get());
    if (side == ExactSideChoice::kAbove) fmpz_set(window.a.get(), centre.get());
    fmpz_add_ui(from.get(), q.get(), 1);
  };
  fmpz_sub(window.a.get(), centre.get(), e.get());
  fmpz_add(window.b.get(), centre.get(), e.get());
  if (side == ExactSideChoice::kBelow) fmpz_set(window.b.get(), centre.get());
  if (side == ExactSideChoice::kAbove) fmpz_set(window.a.get(), centre.get());
  Integer dp, dq, ds, steps, limit, length, count, points, own, qEnd, start;
  // Past a row of x over all denominators, in a range 1 step wide to the
  // end, the rows are x's own while their numerators are allowed (the
  // essay's TAIL). kGoesOn: they stop at a numerator limit, and the walk goes
  // on from the last of them, now the row (p, q).
  enum class Tail { kNo, kDone, kGoesOn };
  const std::optional<Integer> openFrom = search.openEnded();
  std::optional<Runs> tail;
  bool tailTaken = false;
  const auto joinsTail = [&]() -> Tail {
    if (!openFrom || tailTaken) return Tail::kNo;
    fmpz_add_ui(start.get(), q.get(), 1);
    if (fmpz_cmp(start.get(), openFrom->get()) < 0) return Tail::kNo;
    if (!tail) tail = continuedFractionRows(T, U, side, search.largest(), terms);
    if (!isAmong(*tail, p.get(), q.get())) return Tail::kNo;
    tailTaken = true;
    bool cut = false, taken = false;
    for (const Run& run : *tail) {
      // From its first row past q on, as far as the numerators are allowed.
      Integer j, allowed;
      if (fmpz_cmp(run.q.get(), q.get()) <= 0) {
        if (fmpz_is_zero(run.dq.get())) continue;
        fmpz_sub(j.get(), q.get(), run.q.get());
        fmpz_fdiv_q(j.get(), j.get(), run.dq.get());
        fmpz_add_ui(j.get(), j.get(), 1);
        if (fmpz_cmp(j.get(), run.n.get()) >= 0) continue;
      }
      Run rest = runFrom(run, j.get());
      if ((window.numLow && fmpz_cmp(rest.p.get(), window.numLow) < 0) ||
          (window.numHigh && fmpz_cmp(rest.p.get(), window.numHigh) > 0)) {
        cut = true;
        break;
      }
      // The numerators run one way: the run is allowed whole when its last
      // one is, which a limit far beyond them says without a division.
      Integer lastP;
      fmpz_sub_ui(allowed.get(), rest.n.get(), 1);
      fmpz_set(lastP.get(), rest.p.get());
      fmpz_addmul(lastP.get(), allowed.get(), rest.dp.get());
      cut = (window.numLow && fmpz_cmp(lastP.get(), window.numLow) < 0) ||
            (window.numHigh && fmpz_cmp(lastP.get(), window.numHigh) > 0);
      if (cut) {
        stepsWithin(allowed.get(), rest.p.get(), rest.dp.get(), window.numLow, window.numHigh,
                    allowed.get());
        fmpz_add_ui(rest.n.get(), allowed.get(), 1);
      }
      runs.push_back(std::move(rest));
      taken = true;
      if (cut) break;
    }
    if (!cut) return Tail::kDone;
    if (taken) {
      Integer last;
      fmpz_sub_ui(last.get(), runs.back().n.get(), 1);
      rowOfRun(p.get(), q.get(), runs.back(), last.get());
      signedDistance(s.get(), p.get(), q.get(), T, U);
    }
    // No run goes on across the jump.
    fmpz_set(lastP.get(), p.get());
    fmpz_set(lastQ.get(), q.get());
    return fmpz_is_zero(s.get()) ? Tail::kDone : Tail::kGoesOn;
  };
  for (;;) {
    if (isCancelled(cancel)) break;
    std::optional<std::pair<Integer, size_t>> found;
    if (guide) {
      std::optional<Integer> guess = firstRowFrom(*guide, guideAt, from.get());
      if (guess && windowHolds(window, guess->get())) {
        Integer before;
        fmpz_sub_ui(before.get(), guess->get(), 1);
        found = search.first(window, from.get(), before.get());
        if (!found) found = search.first(window, guess->get(), guess->get());
      }
    }
    if (!found) found = search.first(window, from.get());
    if (!found) break;
    fmpz_set(lastP.get(), p.get());
    fmpz_set(lastQ.get(), q.get());
    lastItem = item;
    fmpz_swap(q.get(), found->first.get());
    item = found->second;
    closestNumerator(p.get(), q.get(), T, U, side, window.numLow, window.numHigh);
    Run& row = runs.emplace_back();
    fmpz_set(row.p.get(), p.get());
    fmpz_set(row.q.get(), q.get());
    fmpz_one(row.n.get());
    signedDistance(s.get(), p.get(), q.get(), T, U);
    if (fmpz_is_zero(s.get())) break;
    const Tail joined = joinsTail();
    if (joined == Tail::kDone) break;
    windowOfRow();
    if (joined == Tail::kGoesOn) {
      hasLast = false;
      continue;
    }
    const bool sameProgression = hasLast && item == lastItem && search.isProgression(item);
    hasLast = true;
    if (!sameProgression) continue;
    // The block R + j D, j = 1 .. L, as the essay tries it.
    fmpz_sub(dp.get(), p.get(), lastP.get());
    fmpz_sub(dq.get(), q.get(), lastQ.get());
    signedDistance(ds.get(), dp.get(), dq.get(), T, U);
    if (fmpz_sgn(ds.get()) == 0 || fmpz_sgn(ds.get()) == fmpz_sgn(s.get())) continue;
    // L at most |s| / |ds| (the sign holds), within the numerator limits and the item.
    fmpz_abs(limit.get(), s.get());
    fmpz_abs(steps.get(), ds.get());
    fmpz_fdiv_q(limit.get(), limit.get(), steps.get());
    stepsWithin(limit.get(), p.get(), dp.get(), window.numLow, window.numHigh, limit.get());
    search.stepsLeft(item, q.get(), dq.get(), limit.get());
    // Each block row's numerator must be its q's closest allowed one.
    if (!closestAlongRun(s.get(), ds.get(), p.get(), dp.get(), U, side, window.numLow,
                         window.numHigh)) {
      continue;
    }
    fmpz_one(length.get());
    bool done = false;
    while (fmpz_sgn(limit.get()) > 0) {
      if (isCancelled(cancel)) break;
      if (fmpz_cmp(length.get(), limit.get()) > 0) fmpz_set(length.get(), limit.get());
      // The points of the window over the item's q in (q_R, q_R + L dq].
      fmpz_set(qEnd.get(), q.get());
      fmpz_addmul(qEnd.get(), length.get(), dq.get());
      const fmpz* step = search.step(item);
      fmpz_add(start.get(), q.get(), step);
      fmpz_mul(count.get(), length.get(), dq.get());
      fmpz_divexact(count.get(), count.get(), step);
      // Those of the block's own q taken away, none may be left.
      countWindowPoints(points.get(), window, start.get(), step, count.get());
      fmpz_add(start.get(), q.get(), dq.get());
      countWindowPoints(own.get(), window, start.get(), dq.get(), length.get());
      const bool taken = fmpz_equal(points.get(), own.get()) &&
                         search.noneOtherUpTo(item, window, from.get(), qEnd.get());
      if (!taken) {
        if (fmpz_is_one(length.get())) break;
        fmpz_fdiv_q_2exp(length.get(), length.get(), 1);
        continue;
      }
      Run& block = runs.emplace_back();
      fmpz_add(block.p.get(), p.get(), dp.get());
      fmpz_add(block.q.get(), q.get(), dq.get());
      fmpz_set(block.dp.get(), dp.get());
      fmpz_set(block.dq.get(), dq.get());
      fmpz_set(block.n.get(), length.get());
      fmpz_addmul(p.get(), length.get(), dp.get());
      fmpz_set(q.get(), qEnd.get());
      fmpz_addmul(s.get(), length.get(), ds.get());
      fmpz_sub(limit.get(), limit.get(), length.get());
      const Tail joined = fmpz_is_zero(s.get()) ? Tail::kDone : joinsTail();
      done = joined == Tail::kDone;
      if (done) break;
      windowOfRow();
      if (joined == Tail::kGoesOn) {
        hasLast = false;
        break;
      }
      fmpz_mul_2exp(length.get(), length.get(), 1);
    }
    if (done) break;
  }
  return runs;
}

// The number of rows the runs hold.
Integer rowCount(const Runs& runs) {
  Integer total;
  for (const Run& run : runs) fmpz_add(total.get(), total.get(), run.n.get());
  return total;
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
  return bigIntOf(rowCount(recordsOf(shapes, T.get(), U.get(), sideOnT(options), options.cancel)).get());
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
  window.cancel = options.cancel;
  // No q below that of the simplest fraction of all in the closed interval
  // (the continued fractions of its ends, fmpq_simplest_between) holds a
  // fraction of it, so the search starts there, and most often ends there:
  // a search from 1 on a long target would cost one floor sum per bit of
  // that q.
  Rational low, high, simplest;
  fmpq_set_fmpz_frac(low.get(), window.a.get(), window.m.get());
  fmpq_set_fmpz_frac(high.get(), window.b.get(), window.m.get());
  fmpq_simplest_between(simplest.get(), low.get(), high.get());
  const fmpz* from = fmpq_denref(simplest.get());
  std::optional<std::pair<Integer, size_t>> found = search.first(window, from, from);
  if (!found) {
    Integer next;
    fmpz_add_ui(next.get(), from, 1);
    found = search.first(window, next.get());
  }
  if (!found) return;
  const Integer* q = &found->first;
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
  const Runs rows = recordsOf(shapes, ends.centre.get(), ends.twoQ.get(), side, options.cancel,
                             nullptr, result.terms.empty() ? nullptr : &result.terms);
  // An end at t has t's rows; the offsets are on |t|, whose low end is t's
  // high one when t < 0.
  const bool lowAtT = BigInt::isZero(target.negative ? target.ends.high : target.ends.low);
  const bool highAtT = BigInt::isZero(target.negative ? target.ends.low : target.ends.high);
  Runs lowRows, highRows;
  if (!lowAtT) {
    lowRows = recordsOf(shapes, ends.low.get(), ends.twoQ.get(), side, options.cancel, &rows);
  }
  if (!highAtT) {
    highRows = recordsOf(shapes, ends.high.get(), ends.twoQ.get(), side, options.cancel, &rows);
  }

  const uint64_t maxRows = std::clamp<uint64_t>(options.maxRows, 1, INT64_MAX);
  Integer skip = rowCount(rows);
  fmpz_sub_ui(skip.get(), skip.get(), maxRows);
  if (fmpz_sgn(skip.get()) < 0) fmpz_zero(skip.get());
  result.rowsOmitted = bigIntOf(skip.get());
  onSummary(result);

  const bool undecidedInside = options.targetIsBallCentre && options.interval.has_value();
  Integer reach, other, index, j, p, q, e2, e, signedE, stepE, scratch, Q, centreLessLow, highLessCentre;
  toInteger(Q.get(), target.q);
  fmpz_sub(centreLessLow.get(), ends.centre.get(), ends.low.get());
  fmpz_sub(highLessCentre.get(), ends.high.get(), ends.centre.get());
  ExactRow out;
  for (const Run& run : rows) {
    // The rows of this run from j on; index counts the rows from 0.
    fmpz_sub(j.get(), skip.get(), index.get());
    if (fmpz_cmp(j.get(), run.n.get()) >= 0) {
      fmpz_add(index.get(), index.get(), run.n.get());
      continue;
    }
    if (fmpz_sgn(j.get()) < 0) fmpz_zero(j.get());
    fmpz_add(index.get(), index.get(), j.get());
    // The run's first row here, then each next one by adding its step: in
    // FLINT's numbers, in BigInt, and in s = p 2Q - q 2P.
    rowOfRun(p.get(), q.get(), run, j.get());
    signedDistance(signedE.get(), p.get(), q.get(), ends.centre.get(), ends.twoQ.get());
    signedDistance(stepE.get(), run.dp.get(), run.dq.get(), ends.centre.get(), ends.twoQ.get());
    out.numerator = bigIntOf(p.get());
    out.denominator = bigIntOf(q.get());
    const BigInt dpBig = bigIntOf(run.dp.get()), dqBig = bigIntOf(run.dq.get());
    for (bool first = true; fmpz_cmp(j.get(), run.n.get()) < 0; fmpz_add_ui(j.get(), j.get(), 1)) {
    if (isCancelled(options.cancel)) return;
    if (!first) {
      fmpz_add(p.get(), p.get(), run.dp.get());
      fmpz_add(q.get(), q.get(), run.dq.get());
      fmpz_add(signedE.get(), signedE.get(), stepE.get());
      out.numerator = BigInt::add(out.numerator, dpBig);
      out.denominator = BigInt::add(out.denominator, dqBig);
    }
    first = false;
    // Against an end Y: p 2Q - q Y = s + q (2P - Y).
    fmpz_abs(e2.get(), signedE.get());
    const Row row{p, q, e2};
    out.kind = ExactRowKind::kShaped;
    out.index = fmpz_cmp_ui(index.get(), INT32_MAX) > 0 ? INT32_MAX
                                                         : static_cast<int32_t>(fmpz_get_ui(index.get()));
    out.j = bigIntOf(index.get());
    fmpz_add_ui(index.get(), index.get(), 1);
    const int cmp = fmpz_sgn(signedE.get());
    out.side = cmp < 0 ? ExactSide::kBelow : cmp > 0 ? ExactSide::kAbove : ExactSide::kExact;
    // The error over 2Q q is row.e: e / (q Q) = (e / 2) / (q Q) exactly.
    fmpz_fdiv_q_2exp(e.get(), row.e.get(), 1);
    if (target.decimals >= 0) {
      const int64_t shift = -static_cast<int64_t>(target.decimals);
      out.error = errorTextOfQuotient(e.get(), q.get(), shift);
      out.q2Error = errorTextOfProduct(q.get(), e.get(), shift);
    } else {
      fmpz_mul(scratch.get(), q.get(), Q.get());
      out.error = errorTextOfQuotient(e.get(), scratch.get(), 0);
      fmpz_mul(scratch.get(), q.get(), e.get());
      out.q2Error = errorTextOfQuotient(scratch.get(), Q.get(), 0);
    }
    out.certain = (lowAtT || isAmong(lowRows, row.p.get(), row.q.get())) &&
                  (highAtT || isAmong(highRows, row.p.get(), row.q.get()));
    fmpz_set(scratch.get(), signedE.get());
    fmpz_addmul(scratch.get(), q.get(), centreLessLow.get());
    const int toLow = fmpz_sgn(scratch.get());
    fmpz_set(scratch.get(), signedE.get());
    fmpz_submul(scratch.get(), q.get(), highLessCentre.get());
    const int toHigh = fmpz_sgn(scratch.get());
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
}
