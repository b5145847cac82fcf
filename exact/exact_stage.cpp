#include "exact/exact_stage.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bigint/continued_fraction.h"
#include "bigint/leading_digits.h"
#include "exact/exact_interval.h"
#include "target/target_text.h"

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
// WHICH FRACTIONS ARE ROWS. Neighbours f(k, j) and f(k, j + 1) have
// determinant +-1, like convergents k - 1 and k; so no fraction with a
// denominator below q_k lies strictly between two neighbours of the chain
// f(k, 0), ..., f(k, a_k), nor between convergent k - 1 and x. Take a record
// q with q_{k-1} < q <= q_k and its fraction p/q. It must beat convergent k - 1,
// so it lies on the far side of x from it; there it lies between two links
// of the chain, or on one. Strictly between f(k, j) and f(k, j + 1) it would
// have a larger denominator than f(k, j + 1), which is closer to x: no record.
// Hence the records are links of the chain, and f(k, j), whose error falls
// with j, is a record exactly when it beats convergent k - 1:
//     (r_{k-2} - j r_{k-1}) / (q_{k-2} + j q_{k-1}) < r_{k-1} / q_{k-1}
//     <=>  2j > r_{k-2} / r_{k-1} - q_{k-2} / q_{k-1}
//            = a_k + 1 / A - 1 / B,
// with A = [a_{k+1}; a_{k+2}, ..., a_n] (infinite for k = n) and
// B = q_{k-1} / q_{k-2} = [a_{k-1}; a_{k-2}, ..., a_1] (infinite for k = 1).
// Both lie in [1, inf], and A > 1 in canonical form, so:
//   - 2j > a_k: always a row. In particular convergent k (j = a_k) always is;
//   - 2j = a_k: a row exactly when A > B (strict: a tie is no record). Two
//     expansions compare at their first differing term, the order flipping
//     with each level, so this costs the length of their common prefix;
//   - 2j < a_k: never.
// The start: q = 1 is always a row, p = the integer nearest x. For a
// fractional part below 1/2 that is convergent 0 (a_0 / 1) and the families
// begin at k = 1; at exactly 1/2 (x = [a_0; 2]) the tie goes up, to
// f(1, 1) = (a_0 + 1) / 1, and family 1 adds convergent 1; above 1/2, a_1 = 1
// and the row is convergent 1, also (a_0 + 1) / 1, so families begin at k = 2.
// One family can hold many rows (0.000000001 has 500,000,001); they are
// counted arithmetically, and only the last ones kept are built.
//
// CERTAINTY AT THE TWO ENDS. For reduced p/q with q >= 2, let a/b < p/q < c/d
// be its Stern-Brocot parents, the nearest fractions with smaller
// denominators (b + d = q, cq - dp = pb - aq = 1). Every fraction with a
// smaller denominator lies at or beyond a parent, and the parents are the
// nearest of them to p/q; so p/q is a row of y exactly when y is strictly
// nearer to p/q than to either parent:
//     -1 / (2b) < q y - p < 1 / (2d).
// This set of y is an interval; for q = 1 it is the half-open rounding
// interval of p. A row of x is then a row of every y between two ends of an
// interval as soon as it is a row of both ends: checking the ends suffices.
// For convergent k the parents' denominators are q_{k-1} (on the far side of
// x) and q_k - q_{k-1}; for f(k, j) they are q_{k-1} and q - q_{k-1}. With an
// end y = (2P + o) / (2Q) and the signed remainder s = qP - pQ,
//     q y - p = (2s + o q) / (2Q) = w / (2Q),
// so the test is d w < Q for w >= 0 and b |w| < Q for w < 0: one product
// compared with a power of ten, which the leading limbs decide except when it
// is within a hair of 10^d (then the whole product is formed).
//
// LEHMER STEPS. The same fact, that the numbers sharing the first terms of
// their expansion form an interval, makes the expansion of P / Q cheap: cut
// both to their leading digits, A^ = floor(P / S), B^ = floor(Q / S); P / Q
// lies between A^ / (B^ + 1) and (A^ + 1) / B^, so every term the two ends
// share is a true term of P / Q. Running Euclid on both ends in machine words
// yields eight or nine true terms per step, and one pass over the limbs
// applies them (continued_fraction.cpp gives the bound on the cofactors). The
// ends of the digits' interval are expanded the same way; their common prefix
// is certain_terms, and the simplest fraction between them comes from where
// they part (exact_interval.cpp).
//
// COSTS. One expansion of the target, and of the two ends only until they
// part. Laying out the rows needs no denominators: log10 q_k follows from
// the terms in doubles, and an exact q_k is formed only next to the bound
// (DenominatorBound). Then one pass of the recurrence (p, q and r, one word
// multiple each per term, a plain add for the frequent a_k = 1) up to the
// last row kept. Per row, e / (q Q), q e / Q and the certainty products are
// decided on leading limbs, the whole numbers formed only when too close to
// call. The simplest fraction's terms are multiplied out by a product tree.
// Printing is nearly free in base 10^9.

namespace {

const BigInt kZero;
const BigInt kOne = BigInt::fromInt64(1);

// The terms, with a word-sized copy for the quick comparisons of the tie
// rule (kLargeTerm marks a term that does not fit).
constexpr uint64_t kLargeTerm = UINT64_MAX;

struct Expansion {
  const std::vector<BigInt>& terms;
  std::vector<uint64_t> words;

  explicit Expansion(const std::vector<BigInt>& t) : terms(t) {
    words.reserve(t.size());
    for (const BigInt& term : t) {
      words.push_back(term.limbs.size() == 1   ? term.limbs[0]
                      : term.limbs.size() == 2 ? term.limbs[1] * BigInt::kBase + term.limbs[0]
                                               : kLargeTerm);
    }
  }
  size_t last() const { return terms.size() - 1; }  // n
};

// -1, 0 or +1 as the term a_i, plus `plusOne`, compares with a_m.
int compareTerms(const Expansion& x, size_t i, bool plusOne, size_t m) {
  const uint64_t wi = x.words[i];
  const uint64_t wm = x.words[m];
  if (wi != kLargeTerm && wm != kLargeTerm) {
    const uint64_t left = wi + (plusOne ? 1 : 0);
    return left < wm ? -1 : (left > wm ? 1 : 0);
  }
  const BigInt left = plusOne ? BigInt::add(x.terms[i], kOne) : x.terms[i];
  return BigInt::compareMagnitude(left, x.terms[m]);
}

// True when [a_{k+1}; ..., a_n] > [a_{k-1}; ..., a_1], for 2 <= k <= n: the
// tie rule for j = a_k / 2. The right side ends in a_1, which may be 1; its
// canonical form folds that 1 into the term before.
bool tailBeatsReversedHead(const Expansion& x, size_t k) {
  const size_t n = x.last();
  if (k == n) return true;
  const size_t tailLength = n - k;
  const bool fold = x.words[1] == 1 && k >= 3;
  const size_t headLength = fold ? k - 2 : k - 1;
  for (size_t i = 0;; ++i) {
    const bool inTail = i < tailLength;
    const bool inHead = i < headLength;
    if (inTail && inHead) {
      // Head term i is a_{k-1-i}; the last one absorbs the folded 1.
      const int c = -compareTerms(x, k - 1 - i, fold && i + 1 == headLength, k + 1 + i);
      if (c != 0) return (c > 0) == (i % 2 == 0);
    } else if (!inTail && !inHead) {
      return false;  // equal values: a tie is no record
    } else {
      // One side ended at level i - 1, where the side that goes on is larger.
      return inTail == ((i - 1) % 2 == 0);
    }
  }
}

// A run of rows: `count` intermediates of family k from j = firstJ, or
// `count` convergents from k on.
struct Segment {
  int32_t k = 0;
  ExactRowKind kind = ExactRowKind::kConvergent;
  BigInt firstJ;
  BigInt count = kOne;
};

Segment convergentSegment(size_t k, size_t count = 1) {
  Segment s;
  s.k = static_cast<int32_t>(k);
  s.count = BigInt::fromInt64(static_cast<int64_t>(count));
  return s;
}

Segment intermediateSegment(size_t k, BigInt firstJ, BigInt count) {
  Segment s;
  s.k = static_cast<int32_t>(k);
  s.kind = ExactRowKind::kIntermediate;
  s.firstJ = std::move(firstJ);
  s.count = std::move(count);
  return s;
}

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

// log10(x) for x >= 1 within 5e-10: from the two leading limbs m, x is
// m B^(n-2) (1 + h) with 0 <= h < 1/m <= 1/B, which moves the logarithm by
// less than 4.4e-10; the double arithmetic adds well under 1e-11.
double log10Estimate(const BigInt& x) {
  const size_t n = x.limbs.size();
  if (n == 1) return std::log10(static_cast<double>(x.limbs[0]));
  const double m = static_cast<double>(x.limbs[n - 1]) * 1e9 + static_cast<double>(x.limbs[n - 2]);
  return std::log10(m) + 9.0 * static_cast<double>(n - 2);
}

// Answers "q_k <= maxDen?" for k = 0, 1, 2, ... in order without forming
// q_k: log10 q_k follows from rho_k = q_{k-1} / q_k = 1 / (a_k + rho_{k-1})
// as log10 q_{k-1} + log10(a_k + rho_{k-1}). In doubles each step is off by
// a few units in the last place of values below 2^14 (rho's error does not
// grow: 1 / (a + rho) has slope at most 1), so after N terms the estimate is
// within N * 1e-11; the bound's logarithm within 5e-10. Outside a margin of
// 1e-6 + N * 1e-11 the estimate decides; inside it the exact q_k is formed
// by a product tree, as are q_{k-2} and q_{k-1} when the last family needs
// its largest j.
class DenominatorBound {
 public:
  DenominatorBound(const Expansion& x, const BigInt& maxDen)
      : x_(x), maxDen_(maxDen), logMaxDen_(log10Estimate(maxDen)) {}

  bool convergentFits(size_t k) {
    if (k == 0) return BigInt::compareMagnitude(kOne, maxDen_) <= 0;  // q_0 = 1, rho_0 = 0
    const BigInt& a = x_.terms[k];
    const double aValue = a.limbs.size() <= 2 ? static_cast<double>(x_.words[k]) : 0.0;
    logQ_ += a.limbs.size() <= 2 ? std::log10(aValue + rho_) : log10Estimate(a);
    rho_ = a.limbs.size() <= 2 ? 1.0 / (aValue + rho_) : 0.0;
    const double margin = 1e-6 + static_cast<double>(k + 1) * 1e-11;
    if (logQ_ < logMaxDen_ - margin) return true;
    if (logQ_ > logMaxDen_ + margin) return false;
    BigInt p, q, pPrevious, qPrevious;
    convergentOfTerms(x_.terms, k + 1, p, q, pPrevious, qPrevious);
    return BigInt::compareMagnitude(q, maxDen_) <= 0;
  }

  // For the family k whose convergent does not fit: the largest j with
  // q_{k-2} + j q_{k-1} <= maxDen.
  BigInt lastFittingJ(size_t k) {
    BigInt p, q, pOlder, qOlder;  // index k - 1 and k - 2
    convergentOfTerms(x_.terms, k, p, q, pOlder, qOlder);
    BigInt unused;
    return BigInt::divRemMagnitude(BigInt::sub(maxDen_, qOlder), q, unused);
  }

 private:
  const Expansion& x_;
  const BigInt& maxDen_;
  double logMaxDen_;
  double logQ_ = 0;  // log10 q_k after convergentFits(k), from q_0 = 1
  double rho_ = 0;   // q_{k-1} / q_k, from q_{-1} / q_0 = 0
};

// The rows under the bound, as segments, in increasing denominator.
std::vector<Segment> layOutRows(const Expansion& x, const BigInt& maxDen) {
  std::vector<Segment> segments;
  const size_t n = x.last();
  if (n == 0) {
    segments.push_back(convergentSegment(0));
    return segments;
  }
  DenominatorBound bound(x, maxDen);
  bound.convergentFits(0);  // q_0 = 1
  size_t firstFamily = 1;
  if (x.words[1] == 1) {
    // Fractional part above 1/2: the row at q = 1 is convergent 1.
    bound.convergentFits(1);  // q_1 = 1
    segments.push_back(convergentSegment(1));
    firstFamily = 2;
  } else if (n == 1 && x.words[1] == 2) {
    segments.push_back(intermediateSegment(1, kOne, kOne));
  } else {
    segments.push_back(convergentSegment(0));
  }

  for (size_t k = firstFamily; k <= n; ++k) {
    const BigInt& a = x.terms[k];
    BigInt firstJ = BigInt::add(BigInt::divSmall(a, 2), kOne);
    if (k >= 2 && a.limbs[0] % 2 == 0 && tailBeatsReversedHead(x, k)) {
      firstJ = BigInt::sub(firstJ, kOne);
    }
    const bool convergentFits = bound.convergentFits(k);
    BigInt lastJ = BigInt::sub(a, kOne);
    if (!convergentFits) {
      const BigInt fitting = bound.lastFittingJ(k);
      if (BigInt::compareMagnitude(fitting, lastJ) < 0) lastJ = fitting;
    }
    if (BigInt::compareMagnitude(lastJ, firstJ) >= 0) {
      BigInt count = BigInt::add(BigInt::sub(lastJ, firstJ), kOne);
      segments.push_back(intermediateSegment(k, std::move(firstJ), std::move(count)));
    }
    if (!convergentFits) break;
    segments.push_back(convergentSegment(k));
  }
  return segments;
}

std::vector<Segment> layOutConvergents(const Expansion& x, const BigInt& maxDen) {
  DenominatorBound bound(x, maxDen);
  size_t count = 0;
  while (count < x.terms.size() && bound.convergentFits(count)) ++count;
  return {convergentSegment(0, count)};
}

// c |w| < 10^d, decided on leading limbs when it can be.
bool productBelowPowerOfTen(const BigInt& c, const BigInt& w, int32_t decimals) {
  if (BigInt::isZero(w) || BigInt::isZero(c)) return true;
  return productLeadingDigits(c.limbs, w.limbs, 1).exponent < decimals;
}

// Builds the rows; holds what every row needs beyond its own fraction, and
// a scratch number so that the certainty test allocates nothing per row.
class RowMaker {
 public:
  RowMaker(const BigInt& q10, int32_t decimals, IntervalOffsets ends, bool negative)
      : q10_(q10), decimals_(decimals), ends_(ends), negative_(negative) {}

  // The row p/q of family k on |t|, with e = q |x - p/q| Q and the previous
  // convergent's denominator q_{k-1}. The row lives in the maker and is
  // overwritten by the next call, so that its numbers keep their storage.
  const ExactRow& make(int32_t k, ExactRowKind kind, const BigInt& j, const BigInt& p,
                       const BigInt& q, const BigInt& e, const BigInt& qPrevious) {
    ExactRow& row = row_;
    copyInto(row.numerator, p);
    if (negative_ && !BigInt::isZero(p)) row.numerator.sign = -1;
    copyInto(row.denominator, q);
    row.kind = kind;
    row.index = k;
    copyInto(row.j, kind == ExactRowKind::kIntermediate ? j : kZero);

    // Family k lies below x for even k, above for odd k.
    const bool below = k % 2 == 0;
    // e / (q Q) and q e / Q.
    const int64_t shift = -static_cast<int64_t>(decimals_);
    row.error = errorTextOfQuotient(e.limbs, q.limbs, shift);
    row.q2Error = errorTextOfProduct(q.limbs, e.limbs, shift);
    if (BigInt::isZero(e)) {
      row.side = ExactSide::kExact;
    } else {
      row.side = below != negative_ ? ExactSide::kBelow : ExactSide::kAbove;
    }

    row.certain = isRowOfEnd(p, q, e, below, qPrevious, ends_.low) &&
                  isRowOfEnd(p, q, e, below, qPrevious, ends_.high);
    return row;
  }

 private:
  static void copyInto(BigInt& to, const BigInt& from) {
    to.limbs.assign(from.limbs.begin(), from.limbs.end());
    to.sign = from.sign;
  }

  // Is p/q (on |t|) a row of the end y = (2P + offset) / (2Q)? The signed
  // remainder qP - pQ is e below x and -e above it. The parents'
  // denominators are q_{k-1}, on the far side of x, and q - q_{k-1}, on the
  // row's own side (used for q >= 2).
  bool isRowOfEnd(const BigInt& p, const BigInt& q, const BigInt& e, bool below,
                  const BigInt& qPrevious, int offset) {
    // w = 2(qP - pQ) + offset q = 2Q (q y - p), and the test is
    // c |w| < 10^d with c the parent on the side of w's sign. When e is two
    // limbs longer than q, w has the sign of the remainder, towards x, where
    // the parent is q_{k-1}; and |w| = 2e (1 + h) with |h| < 1e-9, so
    // log10(c |w|) is known within 1e-9 from leading limbs (see
    // log10Estimate): decide unless it falls within 1e-6 of d.
    const bool qIsOne = BigInt::compareMagnitude(q, kOne) == 0;
    if (!qIsOne && e.limbs.size() >= q.limbs.size() + 2) {
      const double estimate = log10Estimate(qPrevious) + log10Estimate(e) + kLog10Of2;
      const double margin = 1e-6;
      if (estimate < decimals_ - margin) return true;
      if (estimate > decimals_ + margin) return false;
    }
    // Exactly: w built in w_.
    w_.limbs.assign(e.limbs.begin(), e.limbs.end());
    w_.sign = below ? 1 : -1;
    const uint64_t carry = multiplyLimbsByWord(w_.limbs.data(), w_.limbs, 2);
    if (carry != 0) w_.limbs.push_back(carry);
    BigInt moved = BigInt::mulSmall(q, static_cast<uint64_t>(offset < 0 ? -offset : offset));
    if (offset < 0) moved.sign = -1;
    w_ = BigInt::add(w_, moved);
    if (qIsOne) {
      // The integer nearest y, halves away from zero, is p: y - p in
      // [-1/2, 1/2), or in (-1/2, 1/2) for p = 0.
      const int size = BigInt::compareMagnitude(w_, q10_);
      if (w_.sign > 0 || BigInt::isZero(p)) return size < 0;
      return size <= 0;
    }
    // Below x the right parent is q_{k-1}; above it the left one is.
    const bool nearParent = (w_.sign > 0) == below;
    return productBelowPowerOfTen(nearParent ? qPrevious : ownSide(q, qPrevious), w_, decimals_);
  }

  // q - q_{k-1}, in a scratch number.
  const BigInt& ownSide(const BigInt& q, const BigInt& qPrevious) {
    ownSide_.limbs.assign(q.limbs.begin(), q.limbs.end());
    BigInt::subMulInPlace(ownSide_, qPrevious, kOne);
    return ownSide_;
  }

  static constexpr double kLog10Of2 = 0.30102999566398120;
  const BigInt& q10_;  // Q = 10^d
  int32_t decimals_;   // d
  IntervalOffsets ends_;
  bool negative_;  // the sign of t
  BigInt w_, ownSide_;
  ExactRow row_;
};

uint64_t wordOf(const BigInt& v) {
  uint64_t w = 0;
  for (size_t i = v.limbs.size(); i-- > 0;) w = w * BigInt::kBase + v.limbs[i];
  return w;
}

// Hands the rows of the segments after the first `skip` rows to `onRow`.
void buildRows(RowMaker& maker, const Expansion& x, const BigInt& p, const BigInt& q10,
               const std::vector<Segment>& segments, BigInt skip, const ExactRowSink& onRow) {
  Recurrence r(p, q10);
  for (const Segment& segment : segments) {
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
      for (int32_t k = first; k < end; ++k) {
        while (r.next <= k) r.advance(x.terms[static_cast<size_t>(r.next)]);
        onRow(maker.make(k, segment.kind, kZero, r.pNewer, r.qNewer, r.rNewer, r.qOlder));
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
      onRow(maker.make(segment.k, segment.kind, j, num, den, e, r.qNewer));
      if (left == 1) break;
      j = BigInt::add(j, kOne);
      BigInt::addMulInPlace(num, r.pNewer, kOne);
      BigInt::addMulInPlace(den, r.qNewer, kOne);
      BigInt::subMulInPlace(e, r.rNewer, kOne);
    }
  }
}

}  // namespace

bool streamExactApproximations(std::string_view targetText, const ExactOptions& options,
                               const std::function<void(const ExactResult&)>& onSummary,
                               const ExactRowSink& onRow) {
  ExactResult result;
  result.target = normalizeTargetText(targetText);
  if (!isPlainDecimal(result.target)) return false;
  std::string_view digits = result.target;
  bool negative = digits.front() == '-';
  if (digits.front() == '-' || digits.front() == '+') digits.remove_prefix(1);
  const size_t point = digits.find('.');
  const int32_t decimals =
      point == std::string_view::npos ? 0 : static_cast<int32_t>(digits.size() - point - 1);
  const BigInt p = BigInt::parseFixed(digits, decimals);  // |t| 10^d
  negative = negative && !BigInt::isZero(p);
  const BigInt q10 = BigInt::mulPow10(kOne, decimals);

  result.meaning = options.meaning;
  const IntervalOffsets ends = intervalOffsets(options.meaning);
  result.low = intervalEndText(p, decimals, ends.low);
  result.high = intervalEndText(p, decimals, ends.high);
  result.terms = continuedFractionTerms(p, q10);

  IntervalFacts facts = intervalFacts(p, decimals, ends, result.terms);
  result.certainTerms = facts.certainTerms;
  result.simplestNumerator = std::move(facts.simplestNumerator);
  if (negative && !BigInt::isZero(result.simplestNumerator)) result.simplestNumerator.sign = -1;
  result.simplestDenominator = std::move(facts.simplestDenominator);

  const Expansion x(result.terms);
  const std::vector<Segment> segments = options.convergentsOnly
                                            ? layOutConvergents(x, options.maxDen)
                                            : layOutRows(x, options.maxDen);
  BigInt total;
  for (const Segment& segment : segments) total = BigInt::add(total, segment.count);
  const uint64_t maxRows = std::clamp<uint64_t>(options.maxRows, 1, INT64_MAX);
  const BigInt kept = BigInt::fromInt64(static_cast<int64_t>(maxRows));
  if (BigInt::compareMagnitude(total, kept) > 0) result.rowsOmitted = BigInt::sub(total, kept);
  onSummary(result);

  RowMaker maker(q10, decimals, ends, negative);
  buildRows(maker, x, p, q10, segments, result.rowsOmitted, onRow);
  return true;
}

std::optional<ExactResult> computeExactApproximations(std::string_view targetText,
                                                      const ExactOptions& options) {
  ExactResult result;
  std::vector<ExactRow> rows;
  const bool ok = streamExactApproximations(
      targetText, options, [&](const ExactResult& summary) { result = summary; },
      [&](const ExactRow& row) { rows.push_back(row); });
  if (!ok) return std::nullopt;
  result.rows = std::move(rows);
  return result;
}
