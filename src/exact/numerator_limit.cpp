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

}  // namespace

NumeratorLimit::NumeratorLimit(const BigInt& p, const BigInt& q10, const BigInt& limit,
                               ExactSideChoice side, const IntervalOffsets& ends)
    : p_(p), q10_(q10), limit_(limit), side_(side), ends_(ends) {
  if (BigInt::isZero(p)) return;
  // The largest q with q x < (2N + 1) / 2, < N + 1, or <= N: from
  // q P < c Q (strict) or q P <= c Q.
  BigInt remainder;
  switch (side) {
    case ExactSideChoice::kBoth: {
      const BigInt c = BigInt::add(BigInt::mulSmall(limit, 2), kOne);
      bound_ = BigInt::divRemMagnitude(BigInt::sub(BigInt::mul(c, q10), kOne),
                                       BigInt::mulSmall(p, 2), remainder);
      break;
    }
    case ExactSideChoice::kBelow:
      bound_ = BigInt::divRemMagnitude(
          BigInt::sub(BigInt::mul(BigInt::add(limit, kOne), q10), kOne), p, remainder);
      break;
    case ExactSideChoice::kAbove:
      bound_ = BigInt::divRemMagnitude(BigInt::mul(limit, q10), p, remainder);
      break;
  }
}

int NumeratorLimit::compareAtEnd(const BigInt& q, const BigInt& offset) const {
  // q y against the limit with y = (2P + o) / (2Q): q (2P + o) against
  // (2N + 1) Q, 2 (N + 1) Q or 2 N Q.
  const BigInt left = BigInt::mul(q, BigInt::add(BigInt::mulSmall(p_, 2), offset));
  BigInt right;
  switch (side_) {
    case ExactSideChoice::kBoth:
      right = BigInt::mul(BigInt::add(BigInt::mulSmall(limit_, 2), kOne), q10_);
      break;
    case ExactSideChoice::kBelow:
      right = BigInt::mulSmall(BigInt::mul(BigInt::add(limit_, kOne), q10_), 2);
      break;
    case ExactSideChoice::kAbove:
      right = BigInt::mulSmall(BigInt::mul(limit_, q10_), 2);
      break;
  }
  const BigInt difference = BigInt::sub(left, right);
  return BigInt::isZero(difference) ? 0 : difference.sign;
}

bool NumeratorLimit::holdsAtHighEnd(const BigInt& q) const {
  if (!bound_) return true;
  const int c = compareAtEnd(q, ends_.high);
  return side_ == ExactSideChoice::kAbove ? c <= 0 : c < 0;
}

std::optional<Segment> NumeratorLimit::extraRow(const Expansion& x,
                                                const std::vector<Segment>& rows,
                                                const BigInt& maxDen) {
  if (side_ != ExactSideChoice::kBoth || !bound_ || rows.empty()) return std::nullopt;
  const BigInt qc = BigInt::add(*bound_, kOne);
  if (BigInt::compareMagnitude(qc, maxDen) > 0) return std::nullopt;
  const Segment& last = rows.back();
  fractionOfRow(x, last, BigInt::sub(last.count, kOne), lastP_, lastQ_);
  // N / q_c against the last row: (q_c P - N Q) q_L < |q_L P - p_L Q| q_c.
  const BigInt candidateError = BigInt::sub(BigInt::mul(qc, p_), BigInt::mul(limit_, q10_));
  const BigInt lastError =
      absolute(BigInt::sub(BigInt::mul(lastQ_, p_), BigInt::mul(lastP_, q10_)));
  if (BigInt::compareMagnitude(BigInt::mul(candidateError, lastQ_), BigInt::mul(lastError, qc)) >=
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

bool NumeratorLimit::extraRowAtEnds() const {
  const BigInt qc = BigInt::add(*bound_, kOne);
  const BigInt twoQ = BigInt::mulSmall(q10_, 2);
  for (const BigInt* offset : {&ends_.low, &ends_.high}) {
    // (q_c - 1) y < N + 1/2 <= q_c y.
    if (compareAtEnd(*bound_, *offset) >= 0 || compareAtEnd(qc, *offset) < 0) return false;
    // y - N / q_c < |y - p_L / q_L| with y = Y / (2Q).
    const BigInt y = BigInt::add(BigInt::mulSmall(p_, 2), *offset);
    const BigInt left =
        BigInt::mul(BigInt::sub(BigInt::mul(qc, y), BigInt::mul(limit_, twoQ)), lastQ_);
    const BigInt right =
        BigInt::mul(absolute(BigInt::sub(BigInt::mul(lastQ_, y), BigInt::mul(lastP_, twoQ))), qc);
    const BigInt difference = BigInt::sub(left, right);
    if (BigInt::isZero(difference) || difference.sign > 0) return false;
  }
  return true;
}
