#include "exact/row_certainty.h"

#include <algorithm>

#include "bigint/leading_digits.h"
#include "bigint/leading_limbs.h"

// In the notation of exact_stage.cpp: x = |t| = P / Q with Q = 10^d, and the
// rows p/q of x with their errors e = q |x - p/q| Q.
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

namespace {

constexpr double kLog10Of2 = 0.30102999566398120;
const BigInt kOne = BigInt::fromInt64(1);

}  // namespace

RowCertainty::RowCertainty(const BigInt& q10, int32_t decimals, const IntervalOffsets& ends)
    : q10_(q10),
      twoQ_(BigInt::mulSmall(q10, 2)),
      decimals_(decimals),
      log10Q_(decimals >= 0 ? static_cast<double>(decimals) : log10Estimate(q10)),
      ends_(ends) {}

// c |w| < Q: for Q = 10^d decided on leading limbs, for any other Q on the
// whole product.
bool RowCertainty::productBelowScale(const BigInt& c, const BigInt& w) const {
  if (BigInt::isZero(w) || BigInt::isZero(c)) return true;
  if (decimals_ >= 0) return productLeadingDigits(c, w, 1).exponent < decimals_;
  return BigInt::compareMagnitude(BigInt::mul(c, w), q10_) < 0;
}

bool RowCertainty::isCertain(const BigInt& p, const BigInt& q, const BigInt& e, bool below,
                             const BigInt& qPrevious) {
  return isRowOfEnd(p, q, e, below, qPrevious, ends_.low) &&
         isRowOfEnd(p, q, e, below, qPrevious, ends_.high);
}

// Is p/q (on |t|) a row of the end y = (2P + offset) / (2Q)? The signed
// remainder qP - pQ is e below x and -e above it. The parents'
// denominators are q_{k-1}, on the far side of x, and q - q_{k-1}, on the
// row's own side (used for q >= 2).
bool RowCertainty::isCertainOnSide(const BigInt& q, const BigInt& e, bool below,
                                   const BigInt& qPrevious, bool sideBelow) {
  return isSideRowOfEnd(q, e, below, qPrevious, sideBelow, ends_.low) &&
         isSideRowOfEnd(q, e, below, qPrevious, sideBelow, ends_.high);
}

bool RowCertainty::isSideRowOfEnd(const BigInt& q, const BigInt& e, bool below,
                                  const BigInt& qPrevious, bool sideBelow, const BigInt& offset) {
  const bool qIsOne = BigInt::compareMagnitude(q, kOne) == 0;
  // The parent beyond p/q on the side of y: the far-side convergent q_{k-1}
  // when the row's family lies on the other side of x, else the own-side one.
  const BigInt& parent = qIsOne ? kOne : (below == sideBelow ? qPrevious : ownSide(q, qPrevious));
  endDistance(q, e, below, offset);
  if (!BigInt::isZero(w_) && (w_.sign > 0) != sideBelow) return false;
  return BigInt::compareMagnitude(BigInt::mul(parent, w_), twoQ_) < 0;
}

bool RowCertainty::isInside(const BigInt& q, const BigInt& e, bool below) {
  // Every end lies within |offset| / (2Q) of x, and p/q at e / (q Q): with
  // more digits in e than in q |offset|, 2e > q |offset| for both ends, and
  // p/q lies beyond them.
  const size_t reach = std::max(BigInt::digitCount(ends_.low), BigInt::digitCount(ends_.high)) +
                       BigInt::digitCount(q);
  if (BigInt::digitCount(e) > reach) return false;
  endDistance(q, e, below, ends_.low);
  if (w_.sign > 0 && !BigInt::isZero(w_)) return false;
  endDistance(q, e, below, ends_.high);
  return w_.sign > 0 || BigInt::isZero(w_);
}

BigInt RowCertainty::fartherEndDistance(const BigInt& q, const BigInt& e, bool below) {
  endDistance(q, e, below, ends_.low);
  BigInt farther = w_;
  farther.sign = 1;
  endDistance(q, e, below, ends_.high);
  if (BigInt::compareMagnitude(w_, farther) > 0) {
    farther = w_;
    farther.sign = 1;
  }
  return farther;
}

void RowCertainty::endDistance(const BigInt& q, const BigInt& e, bool below, const BigInt& offset) {
  w_ = e;
  BigInt::addInPlace(w_, 1, e);
  if (!below && !BigInt::isZero(w_)) w_.sign = -1;
  // The digits' meanings move by at most two half units: plain additions.
  const std::optional<uint64_t> small = BigInt::magnitudeWord(offset);
  if (small && *small <= 2) {
    for (uint64_t i = 0; i < *small; ++i) BigInt::addInPlace(w_, offset.sign, q);
  } else {
    BigInt::addInPlace(w_, 1, BigInt::mul(q, offset));
  }
}

bool RowCertainty::isRowOfEnd(const BigInt& p, const BigInt& q, const BigInt& e, bool below,
                              const BigInt& qPrevious, const BigInt& offset) {
  // w = 2(qP - pQ) + offset q = 2Q (q y - p), and the test is
  // c |w| < 10^d with c the parent on the side of w's sign. When e has ten
  // digits more than q, e > 10^9 q, so w has the sign of the remainder,
  // towards x, where the parent is q_{k-1}; and |w| = 2e (1 + h) with
  // |h| <= q / e < 1e-9, which moves the logarithm by less than 4.4e-10.
  // With the two estimates (bigint/leading_limbs.h) and the roundings of
  // the sums, log10(c |w|) is known within 5e-10 + 2^-50 d: decide unless
  // it falls within 1e-6 + 2^-50 d of d.
  const bool qIsOne = BigInt::compareMagnitude(q, kOne) == 0;
  // An interval wider than the digits' meaning moves w by offset q, which
  // then counts as well.
  if (!qIsOne && BigInt::digitCount(e) >= BigInt::digitCount(q) + BigInt::digitCount(offset) + 10) {
    const double estimate = log10Estimate(qPrevious) + log10Estimate(e) + kLog10Of2;
    const double margin = 1e-6 + 0x1p-50 * log10Q_;
    if (estimate < log10Q_ - margin) return true;
    if (estimate > log10Q_ + margin) return false;
  }
  // Exactly: w = 2 (+-e) + offset q.
  endDistance(q, e, below, offset);
  if (qIsOne) {
    // The integer nearest y, halves away from zero, is p: y - p in
    // [-1/2, 1/2), or in (-1/2, 1/2) for p = 0.
    const int size = BigInt::compareMagnitude(w_, q10_);
    if (w_.sign > 0 || BigInt::isZero(p)) return size < 0;
    return size <= 0;
  }
  // Below x the right parent is q_{k-1}; above it the left one is.
  const bool nearParent = (w_.sign > 0) == below;
  return productBelowScale(nearParent ? qPrevious : ownSide(q, qPrevious), w_);
}

// q - q_{k-1}, in a scratch number.
const BigInt& RowCertainty::ownSide(const BigInt& q, const BigInt& qPrevious) {
  ownSide_ = q;
  BigInt::addInPlace(ownSide_, -1, qPrevious);
  return ownSide_;
}
