#include "shapes/first_inside.h"

#include <algorithm>
#include <vector>

#include "cancel/cancel_flag.h"

// The first allowed denominator of a progression whose fraction enters a
// window, found without visiting the denominators in between.
//
// THE QUESTION. Denominators q_k = s + k d (k = 0 .. n - 1) and a window of
// values (a/m, b/m), each end open or closed. Which is the first k for which
// some integer p, within the allowed numerators [L, H], has p/q_k in the
// window? The rows of a denominator set ask it with the window
// (t - e, t + e) around the target (e the last row's error), the simplest
// fraction with the interval's own ends.
//
// THE NUMERATOR LIMIT IS A RANGE OF q. The integers in the window at q form
// an integer interval [lo(q), hi(q)], with lo(q) = floor(a q / m) + 1 for an
// open end (ceil(a q / m) for a closed one) and hi(q) likewise. Two integer
// intervals meet exactly when each starts no later than the other ends:
//     lo(q) <= hi(q),   L <= hi(q),   lo(q) <= H.
// The last two are L <= b q / m (strict for an open end) and a q / m <= H
// (likewise): linear in q, so each holds on a half-line of q and both on one
// range [qMin, qMax], turned into a range of k by a division. What is left is
// the first condition alone, on that range of k.
//
// COUNTS. c(q) = hi(q) - lo(q) + 1 is the number of integers in the window;
// it is never negative, since a <= b (an empty window has c = 0 because
// hi = lo - 1 there). With the ends written as floors,
//     hi(q) = floor((b q - [open]) / m),   lo(q) - 1 = floor((a q - [closed]) / m),
// ([open] is 1 for an open high end, [closed] 1 for a closed low end), since
// the largest integer below x = y/m is floor((y - 1) / m). So the counts of
// k = 0 .. j - 1 sum to
//     C(j) = F(j, m, b d, b s - [open]) - F(j, m, a d, a s - [closed]),
// where F(j, m, u, v) = sum_{i<j} floor((u i + v) / m).
//
// THE SEARCH. The counts are >= 0, so C is non-decreasing, and the first k
// with c(q_k) > 0 is the smallest j with C(j) > 0, minus one. C(1), C(2),
// C(4), ... finds a power of two past it (or the end of the range), and a
// bisection between the last two powers finds it exactly: about 2 log2 n
// evaluations of C, whatever the width of the range. C(1) > 0 and C(n) = 0
// say at once that the first q is the answer or that the range holds none:
// the first row's window holds every allowed fraction, and a caller that
// knows the answer and only checks that nothing comes before it asks the
// second.
//
// THE FLOOR SUM (F). With u = u' + m floor(u/m) and v = v' + m floor(v/m)
// (0 <= u', v' < m), F(j, m, u, v) = F(j, m, u', v') + floor(u/m) j(j-1)/2
// + floor(v/m) j. With u, v reduced, let y = u j + v. If y < m every term is
// 0. Otherwise F counts the lattice points (i, z) with 0 <= i < j and
// 1 <= z <= (u i + v) / m; counted by rows z instead of columns i, with
// y = u j + v, that is F(floor(y / m), u, m, y mod m) (the classic swap:
// the point z + 1 on a row is under the line for i > (m z - v) / u, and
// turning the line over maps those columns to the new floor terms). Each
// swap replaces (m, u) by (u, m mod u): Euclid's steps on m and u, so
// O(log m) rounds, done in a loop, never by recursion.
//
// SHORT ENDS. A target of thousands of digits makes a, b and m as long, and
// every round of the floor sums pays for it, though the answer depends on far
// fewer of its digits. So the search first runs on a wider window with short
// ends: a' = floor(a 2^K / m), b' = ceil(b 2^K / m) over 2^K, both closed.
// It holds the true window, so no q before its first hit can hold a fraction
// of the true one; that hit is tried on the true window by one exact test,
// and when it fails the search on the short window goes on after it. Every
// round moves past at least one q, so it ends, and it returns exactly the
// first q of the true window. K is chosen (twice the bits of the largest q,
// plus the bits of m / (b - a), plus 64) so that a q whose window the widening
// changes is rare, and a failed hit with it.
//
// COST. Each evaluation of C is two floor sums of O(log m) rounds on numbers
// of the size of a, b, m and s + n d; the search makes O(log n) of them.
// Ranges 10^12 wide on a 30-digit target take a few hundred big operations.

namespace {

// hi(q) and lo(q) - 1 of the essay, for one q.
void windowEnds(fmpz* hi, fmpz* loLess, const FractionWindow& w, const fmpz* q) {
  fmpz_mul(hi, w.b.get(), q);
  if (!w.highClosed) fmpz_sub_ui(hi, hi, 1);
  fmpz_fdiv_q(hi, hi, w.m.get());
  fmpz_mul(loLess, w.a.get(), q);
  if (w.lowClosed) fmpz_sub_ui(loLess, loLess, 1);
  fmpz_fdiv_q(loLess, loLess, w.m.get());
}

// The range [kMin, kMax] of k, within [0, count - 1], on which the numerator
// limits can be met; false when it is empty.
bool limitRange(const FractionWindow& w, const fmpz* s, const fmpz* d, const fmpz* count,
                fmpz* kMin, fmpz* kMax) {
  fmpz_zero(kMin);
  fmpz_sub_ui(kMax, count, 1);
  Integer t, r;
  // c q >= limit m (or <=) holds on a half-line of q; with q = s + k d it
  // reads c d k >= limit m - c s, one division away from a bound on k.
  const auto bound = [&](const fmpz* c, const fmpz* limit, bool strict, bool atLeast) {
    // atLeast: c q >= limit m (+1 when strict); otherwise c q <= limit m (-1 when strict).
    fmpz_mul(r.get(), limit, w.m.get());
    if (strict) {
      if (atLeast) fmpz_add_ui(r.get(), r.get(), 1);
      else fmpz_sub_ui(r.get(), r.get(), 1);
    }
    fmpz_submul(r.get(), c, s);  // r - c s
    fmpz_mul(t.get(), c, d);     // c d
    const int sign = fmpz_sgn(t.get());
    if (sign == 0) {
      // 0 >= r or 0 <= r for every k.
      const int rs = fmpz_sgn(r.get());
      return atLeast ? rs <= 0 : rs >= 0;
    }
    // (c d) k >= r: k >= ceil(r / cd) when cd > 0, k <= floor(r / cd) when cd < 0.
    const bool lower = (sign > 0) == atLeast;
    Integer k;
    if (lower) {
      fmpz_cdiv_q(k.get(), r.get(), t.get());
      if (fmpz_cmp(k.get(), kMin) > 0) fmpz_set(kMin, k.get());
    } else {
      fmpz_fdiv_q(k.get(), r.get(), t.get());
      if (fmpz_cmp(k.get(), kMax) < 0) fmpz_set(kMax, k.get());
    }
    return true;
  };
  // L <= b q / m, strict for an open high end; a q / m <= H, strict for an open low end.
  if (w.numLow && !bound(w.b.get(), w.numLow, !w.highClosed, true)) return false;
  if (w.numHigh && !bound(w.a.get(), w.numHigh, !w.lowClosed, false)) return false;
  return fmpz_cmp(kMin, kMax) <= 0;
}

// The numbers one search works in, kept from one evaluation to the next so
// that long ones are not allocated again each time.
struct Scratch {
  Integer u, v, part;
  Integer n, m, a, b, quotient, term, y;
};

void floorSumIn(Scratch& z, fmpz* out, const fmpz* nIn, const fmpz* mIn, const fmpz* aIn,
                const fmpz* bIn);

// C(j) of the essay for q = s + k d, k = 0 .. j - 1.
void countUpTo(Scratch& z, fmpz* out, const FractionWindow& w, const fmpz* s, const fmpz* d,
               const fmpz* j) {
  Integer& u = z.u;
  Integer& v = z.v;
  Integer& part = z.part;
  fmpz_mul(u.get(), w.b.get(), d);
  fmpz_mul(v.get(), w.b.get(), s);
  if (!w.highClosed) fmpz_sub_ui(v.get(), v.get(), 1);
  floorSumIn(z, out, j, w.m.get(), u.get(), v.get());
  fmpz_mul(u.get(), w.a.get(), d);
  fmpz_mul(v.get(), w.a.get(), s);
  if (w.lowClosed) fmpz_sub_ui(v.get(), v.get(), 1);
  floorSumIn(z, part.get(), j, w.m.get(), u.get(), v.get());
  fmpz_sub(out, out, part.get());
}

void floorSumIn(Scratch& z, fmpz* out, const fmpz* nIn, const fmpz* mIn, const fmpz* aIn,
                const fmpz* bIn) {
  Integer& n = z.n;
  Integer& m = z.m;
  Integer& a = z.a;
  Integer& b = z.b;
  Integer& quotient = z.quotient;
  Integer& term = z.term;
  Integer& y = z.y;
  fmpz_set(n.get(), nIn);
  fmpz_set(m.get(), mIn);
  fmpz_set(a.get(), aIn);
  fmpz_set(b.get(), bIn);
  fmpz_zero(out);
  while (fmpz_sgn(n.get()) > 0) {
    // u = u' + m floor(u/m): adds floor(u/m) n(n-1)/2.
    fmpz_fdiv_qr(quotient.get(), a.get(), a.get(), m.get());
    if (!fmpz_is_zero(quotient.get())) {
      fmpz_sub_ui(term.get(), n.get(), 1);
      fmpz_mul(term.get(), term.get(), n.get());
      fmpz_fdiv_q_2exp(term.get(), term.get(), 1);
      fmpz_addmul(out, term.get(), quotient.get());
    }
    fmpz_fdiv_qr(quotient.get(), b.get(), b.get(), m.get());
    if (!fmpz_is_zero(quotient.get())) fmpz_addmul(out, n.get(), quotient.get());
    fmpz_mul(y.get(), a.get(), n.get());
    fmpz_add(y.get(), y.get(), b.get());
    if (fmpz_cmp(y.get(), m.get()) < 0) break;
    fmpz_fdiv_qr(n.get(), b.get(), y.get(), m.get());
    fmpz_swap(m.get(), a.get());
  }
}

}  // namespace

void floorSum(fmpz* out, const fmpz* n, const fmpz* m, const fmpz* a, const fmpz* b) {
  Scratch z;
  floorSumIn(z, out, n, m, a, b);
}

namespace {

// sum over k in [0, n) of hi(s + k d), and of lo(s + k d) - 1.
void sumOfHighs(Scratch& z, fmpz* out, const FractionWindow& w, const fmpz* s, const fmpz* d,
                const fmpz* n) {
  fmpz_mul(z.u.get(), w.b.get(), d);
  fmpz_mul(z.v.get(), w.b.get(), s);
  if (!w.highClosed) fmpz_sub_ui(z.v.get(), z.v.get(), 1);
  floorSumIn(z, out, n, w.m.get(), z.u.get(), z.v.get());
}
void sumOfLowsLess(Scratch& z, fmpz* out, const FractionWindow& w, const fmpz* s, const fmpz* d,
                   const fmpz* n) {
  fmpz_mul(z.u.get(), w.a.get(), d);
  fmpz_mul(z.v.get(), w.a.get(), s);
  if (w.lowClosed) fmpz_sub_ui(z.v.get(), z.v.get(), 1);
  floorSumIn(z, out, n, w.m.get(), z.u.get(), z.v.get());
}

// The k at which "c q >= r" (q = s + k d) turns from false to true or back:
// c d k >= r - c s holds on a half-line of k, which starts or ends there.
// None when it holds for every k or for none.
std::optional<Integer> turningPoint(const fmpz* c, const fmpz* r, const fmpz* s, const fmpz* d) {
  Integer cd, rest, k;
  fmpz_mul(cd.get(), c, d);
  if (fmpz_is_zero(cd.get())) return std::nullopt;
  fmpz_set(rest.get(), r);
  fmpz_submul(rest.get(), c, s);
  // cd > 0: true from ceil(rest / cd) on; cd < 0: true up to floor(rest / cd),
  // so false from floor + 1 on.
  if (fmpz_sgn(cd.get()) > 0) {
    fmpz_cdiv_q(k.get(), rest.get(), cd.get());
  } else {
    fmpz_fdiv_q(k.get(), rest.get(), cd.get());
    fmpz_add_ui(k.get(), k.get(), 1);
  }
  return k;
}

}  // namespace

// The allowed pairs: over the k where the limits can be met (limitRange),
// each q holds the integers of [max(lo, L), min(hi, H)], none of them
// negative in number there. lo and hi are monotone in q, so whether L or lo
// is the larger changes at most once, as does whether H or hi is the
// smaller: at most three pieces, each a difference of floor sums and
// multiples of L and H.
void countWindowPoints(fmpz* out, const FractionWindow& w, const fmpz* start, const fmpz* step,
                       const fmpz* count) {
  fmpz_zero(out);
  if (fmpz_sgn(count) <= 0) return;
  Integer kMin, kMax;
  if (!limitRange(w, start, step, count, kMin.get(), kMax.get())) return;
  fmpz_add_ui(kMax.get(), kMax.get(), 1);  // the pieces are [from, to)
  std::vector<Integer> cuts;
  Integer r;
  if (w.numLow) {
    // lo(q) >= L: floor((a q - [closed]) / m) >= L - 1, a q >= (L - 1) m + [closed].
    fmpz_sub_ui(r.get(), w.numLow, 1);
    fmpz_mul(r.get(), r.get(), w.m.get());
    if (w.lowClosed) fmpz_add_ui(r.get(), r.get(), 1);
    if (std::optional<Integer> k = turningPoint(w.a.get(), r.get(), start, step)) cuts.push_back(std::move(*k));
  }
  if (w.numHigh) {
    // hi(q) <= H: b q - [open] < (H + 1) m, b q >= (H + 1) m + [open] turns it.
    fmpz_add_ui(r.get(), w.numHigh, 1);
    fmpz_mul(r.get(), r.get(), w.m.get());
    if (!w.highClosed) fmpz_add_ui(r.get(), r.get(), 1);
    if (std::optional<Integer> k = turningPoint(w.b.get(), r.get(), start, step)) cuts.push_back(std::move(*k));
  }
  std::vector<Integer> ends{kMin};
  for (Integer& cut : cuts) {
    if (fmpz_cmp(cut.get(), kMin.get()) > 0 && fmpz_cmp(cut.get(), kMax.get()) < 0) ends.push_back(cut);
  }
  std::sort(ends.begin(), ends.end(), [](const Integer& x, const Integer& y) {
    return fmpz_cmp(x.get(), y.get()) < 0;
  });
  ends.push_back(kMax);
  Scratch z;
  Integer s, n, q, hi, loLess, part;
  for (size_t i = 0; i + 1 < ends.size(); ++i) {
    fmpz_sub(n.get(), ends[i + 1].get(), ends[i].get());
    if (fmpz_sgn(n.get()) <= 0) continue;
    fmpz_set(s.get(), start);
    fmpz_addmul(s.get(), ends[i].get(), step);
    // Which of each pair is binding on this piece: read at its first q.
    windowEnds(hi.get(), loLess.get(), w, s.get());
    fmpz_add_ui(loLess.get(), loLess.get(), 1);  // lo
    const bool lowBinds = w.numLow && fmpz_cmp(loLess.get(), w.numLow) < 0;
    const bool highBinds = w.numHigh && fmpz_cmp(hi.get(), w.numHigh) > 0;
    // sum min(hi, H) - sum (max(lo, L) - 1).
    if (highBinds) fmpz_mul(part.get(), w.numHigh, n.get());
    else sumOfHighs(z, part.get(), w, s.get(), step, n.get());
    fmpz_add(out, out, part.get());
    if (lowBinds) {
      fmpz_sub_ui(part.get(), w.numLow, 1);
      fmpz_mul(part.get(), part.get(), n.get());
    } else {
      sumOfLowsLess(z, part.get(), w, s.get(), step, n.get());
    }
    fmpz_sub(out, out, part.get());
  }
}

bool windowHolds(const FractionWindow& w, const fmpz* q) {
  Integer hi, loLess;
  windowEnds(hi.get(), loLess.get(), w, q);
  // lo = loLess + 1 <= hi, and the limits: L <= hi, lo <= H.
  if (fmpz_cmp(loLess.get(), hi.get()) >= 0) return false;
  if (w.numLow && fmpz_cmp(w.numLow, hi.get()) > 0) return false;
  if (w.numHigh && fmpz_cmp(loLess.get(), w.numHigh) >= 0) return false;
  return true;
}

namespace {

// The search itself, on the window's exact ends.
std::optional<Integer> firstInsideExactly(const FractionWindow& w, const fmpz* start,
                                          const fmpz* step, const fmpz* count) {
  if (fmpz_sgn(count) <= 0) return std::nullopt;
  Integer kMin, kMax;
  if (!limitRange(w, start, step, count, kMin.get(), kMax.get())) return std::nullopt;
  // The progression from kMin on: s' = s + kMin d, n' = kMax - kMin + 1.
  Integer s, n;
  fmpz_set(s.get(), start);
  fmpz_addmul(s.get(), kMin.get(), step);
  fmpz_sub(n.get(), kMax.get(), kMin.get());
  fmpz_add_ui(n.get(), n.get(), 1);
  Scratch z;
  Integer c, j, low, high;
  // The first q itself, and none in the whole range, are one evaluation
  // each, not a doubling to the end of the range.
  fmpz_one(j.get());
  countUpTo(z, c.get(), w, s.get(), step, j.get());
  if (fmpz_sgn(c.get()) > 0) return kMin;
  countUpTo(z, c.get(), w, s.get(), step, n.get());
  if (fmpz_sgn(c.get()) <= 0) return std::nullopt;
  // Doubling: the first power of two j with C(j) > 0, or n.
  fmpz_set(low.get(), j.get());  // C(1) == 0
  fmpz_mul_2exp(j.get(), j.get(), 1);
  for (;;) {
    if (isCancelled(w.cancel)) return std::nullopt;
    if (fmpz_cmp(j.get(), n.get()) > 0) fmpz_set(j.get(), n.get());
    countUpTo(z, c.get(), w, s.get(), step, j.get());
    if (fmpz_sgn(c.get()) > 0) break;
    if (fmpz_equal(j.get(), n.get())) return std::nullopt;
    fmpz_set(low.get(), j.get());  // C(low) == 0
    fmpz_mul_2exp(j.get(), j.get(), 1);
  }
  // C(low) == 0 < C(high): the answer is the smallest such high, minus one.
  fmpz_set(high.get(), j.get());
  Integer mid;
  for (;;) {
    if (isCancelled(w.cancel)) return std::nullopt;
    fmpz_sub(mid.get(), high.get(), low.get());
    if (fmpz_cmp_ui(mid.get(), 1) <= 0) break;
    fmpz_fdiv_q_2exp(mid.get(), mid.get(), 1);
    fmpz_add(mid.get(), mid.get(), low.get());
    countUpTo(z, c.get(), w, s.get(), step, mid.get());
    if (fmpz_sgn(c.get()) > 0) fmpz_set(high.get(), mid.get());
    else fmpz_set(low.get(), mid.get());
  }
  Integer k;
  fmpz_add(k.get(), kMin.get(), high.get());
  fmpz_sub_ui(k.get(), k.get(), 1);
  return k;
}

}  // namespace

std::optional<Integer> firstInsideOnProgression(const FractionWindow& w, const fmpz* start,
                                                const fmpz* step, const fmpz* count) {
  if (fmpz_sgn(count) <= 0) return std::nullopt;
  // K bits: twice the largest q, the window's narrowness, and a margin.
  Integer last, width;
  fmpz_set(last.get(), start);
  fmpz_addmul(last.get(), step, count);
  fmpz_sub(width.get(), w.b.get(), w.a.get());
  const slong narrow =
      static_cast<slong>(fmpz_bits(w.m.get())) - static_cast<slong>(fmpz_bits(width.get()));
  const slong k = 2 * static_cast<slong>(fmpz_bits(last.get())) + std::max<slong>(narrow, 0) + 64;
  if (static_cast<slong>(fmpz_bits(w.m.get())) <= k + 64) {
    return firstInsideExactly(w, start, step, count);
  }
  // The closed window of K-bit ends around the true one.
  FractionWindow outer;
  outer.lowClosed = outer.highClosed = true;
  outer.cancel = w.cancel;
  outer.numLow = w.numLow;
  outer.numHigh = w.numHigh;
  fmpz_one(outer.m.get());
  fmpz_mul_2exp(outer.m.get(), outer.m.get(), static_cast<ulong>(k));
  fmpz_mul_2exp(outer.a.get(), w.a.get(), static_cast<ulong>(k));
  fmpz_fdiv_q(outer.a.get(), outer.a.get(), w.m.get());
  fmpz_mul_2exp(outer.b.get(), w.b.get(), static_cast<ulong>(k));
  fmpz_cdiv_q(outer.b.get(), outer.b.get(), w.m.get());
  // Each hit of the outer window is tried on the true one; the search goes
  // on past a hit that fails.
  Integer skipped, from, left, q;
  for (;;) {
    fmpz_set(from.get(), start);
    fmpz_addmul(from.get(), skipped.get(), step);
    fmpz_sub(left.get(), count, skipped.get());
    std::optional<Integer> hit = firstInsideExactly(outer, from.get(), step, left.get());
    if (!hit) return std::nullopt;
    fmpz_add(skipped.get(), skipped.get(), hit->get());
    fmpz_set(q.get(), start);
    fmpz_addmul(q.get(), skipped.get(), step);
    if (windowHolds(w, q.get())) return skipped;
    fmpz_add_ui(skipped.get(), skipped.get(), 1);
  }
}
