#include "exact/numerator_limit.h"

#include "bigint/continued_fraction.h"

namespace {

const BigInt kOne = BigInt::fromInt64(1);

BigInt absolute(BigInt v) {
  v.sign = 1;
  return v;
}

// The fraction of row `index` within segment `s` (index < s.count).
void fractionOfRow(const Expansion& x, const Segment& s, const BigInt& index, BigInt& p,
                   BigInt& q) {
  BigInt pOlder, qOlder, pNewer, qNewer;
  if (s.kind == ExactRowKind::kConvergent) {
    const size_t k = static_cast<size_t>(s.k) + BigInt::magnitudeWord(index).value_or(0);
    convergentOfTerms(x.terms, k + 1, p, q, pOlder, qOlder);
    return;
  }
  // f(k, j) = (p_{k-2} + j p_{k-1}) / (q_{k-2} + j q_{k-1}).
  convergentOfTerms(x.terms, static_cast<size_t>(s.k), pNewer, qNewer, pOlder, qOlder);
  const BigInt j = BigInt::add(s.firstJ, index);
  p = BigInt::add(pOlder, BigInt::mul(pNewer, j));
  q = BigInt::add(qOlder, BigInt::mul(qNewer, j));
}

// Q* for y = Y / (2Q), Y != 0: the largest q with q |y| < N + 1/2 (both),
// q |y| < N + 1 (below) or q |y| <= N (above), from q |Y| < c Q (strict) or
// q |Y| <= 2 N Q. Below 0 the best numerator of one side is the other side's
// of |y|, negated.
BigInt boundOf(const BigInt& y, const BigInt& q10, const BigInt& limit, ExactSideChoice side) {
  if (y.sign < 0 && side != ExactSideChoice::kBoth) {
    side = side == ExactSideChoice::kBelow ? ExactSideChoice::kAbove : ExactSideChoice::kBelow;
  }
  BigInt remainder;
  switch (side) {
    case ExactSideChoice::kBoth: {
      const BigInt c = BigInt::add(BigInt::mulSmall(limit, 2), kOne);
      return BigInt::divRemMagnitude(BigInt::sub(BigInt::mul(c, q10), kOne), y, remainder);
    }
    case ExactSideChoice::kBelow: {
      const BigInt c = BigInt::mulSmall(BigInt::add(limit, kOne), 2);
      return BigInt::divRemMagnitude(BigInt::sub(BigInt::mul(c, q10), kOne), y, remainder);
    }
    case ExactSideChoice::kAbove:
      break;
  }
  return BigInt::divRemMagnitude(BigInt::mulSmall(BigInt::mul(limit, q10), 2), y, remainder);
}

}  // namespace

NumeratorLimit::NumeratorLimit(const BigInt& p, const BigInt& q10, const BigInt& limit,
                               ExactSideChoice side, const IntervalOffsets& ends)
    : p_(p), q10_(q10), limit_(limit), side_(side) {
  const BigInt twoP = BigInt::mulSmall(p, 2);
  if (!BigInt::isZero(p)) bound_ = boundOf(twoP, q10, limit, side);
  const BigInt* offsets[2] = {&ends.low, &ends.high};
  for (int end = 0; end < 2; ++end) {
    endNumerator_[end] = BigInt::add(twoP, *offsets[end]);
    if (!BigInt::isZero(endNumerator_[end])) {
      endBound_[end] = boundOf(endNumerator_[end], q10, limit, side);
    }
  }
}

bool NumeratorLimit::withinBoundAtEnd(const BigInt& q, bool high) const {
  const std::optional<BigInt>& bound = endBound_[high ? 1 : 0];
  return !bound || BigInt::compareMagnitude(q, *bound) <= 0;
}

bool NumeratorLimit::isClampedRowOfEnd(const BigInt& p, const BigInt& q, bool high) const {
  return side_ != ExactSideChoice::kAbove && endNumerator_[high ? 1 : 0].sign > 0 &&
         BigInt::compareMagnitude(p, limit_) == 0 && BigInt::compareMagnitude(q, kOne) == 0;
}

std::optional<Segment> NumeratorLimit::extraRow(const Expansion& x,
                                                const std::vector<Segment>& rows,
                                                const BigInt& maxDen) const {
  if (side_ != ExactSideChoice::kBoth || !bound_ || rows.empty()) return std::nullopt;
  const BigInt qc = BigInt::add(*bound_, kOne);
  if (BigInt::compareMagnitude(qc, maxDen) > 0) return std::nullopt;
  const Segment& last = rows.back();
  BigInt lastP, lastQ;
  fractionOfRow(x, last, BigInt::sub(last.count, kOne), lastP, lastQ);
  // N / q_c against the last row: (q_c P - N Q) q_L < |q_L P - p_L Q| q_c.
  const BigInt candidateError = BigInt::sub(BigInt::mul(qc, p_), BigInt::mul(limit_, q10_));
  const BigInt lastError = absolute(BigInt::sub(BigInt::mul(lastQ, p_), BigInt::mul(lastP, q10_)));
  if (BigInt::compareMagnitude(BigInt::mul(candidateError, lastQ), BigInt::mul(lastError, qc)) >=
      0) {
    return std::nullopt;
  }
  // The link f(k, j) of an even family with denominator q_c.
  BigInt pOlder, pNewer = kOne, qOlder = kOne, qNewer;  // indices k - 2 and k - 1
  for (size_t k = 0; k < x.terms.size(); ++k) {
    if (k % 2 == 0 && k >= 2 && BigInt::compareMagnitude(qc, qOlder) > 0) {
      BigInt remainder;
      const BigInt j = BigInt::divRemMagnitude(BigInt::sub(qc, qOlder), qNewer, remainder);
      if (BigInt::isZero(remainder) && !BigInt::isZero(j) &&
          BigInt::compareMagnitude(j, x.terms[k]) <= 0 &&
          BigInt::compareMagnitude(BigInt::add(pOlder, BigInt::mul(pNewer, j)), limit_) == 0) {
        Segment s;
        s.k = static_cast<int32_t>(k);
        if (BigInt::compareMagnitude(j, x.terms[k]) == 0) return s;  // convergent k
        s.kind = ExactRowKind::kIntermediate;
        s.firstJ = j;
        return s;
      }
    }
    BigInt::addMulInPlace(pOlder, pNewer, x.terms[k]);
    BigInt::addMulInPlace(qOlder, qNewer, x.terms[k]);
    std::swap(pOlder, pNewer);
    std::swap(qOlder, qNewer);
    if (BigInt::compareMagnitude(qNewer, qc) >= 0) break;  // q_k reached q_c: no later family
  }
  return std::nullopt;
}
