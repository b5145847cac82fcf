#include "exact/exact_rows.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bigint/continued_fraction.h"
#include "bigint/leading_limbs.h"

// Which fractions are rows, in the notation of exact_stage.cpp: x = |t| =
// [a_0; a_1, ..., a_n] with convergents p_k / q_k and remainders r_k, and
// f(k, j) the fractions of family k.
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
// THE DENOMINATOR CHECK. "q_k <= maxDen?" is answered for k = 0, 1, 2, ...
// in order without forming q_k: log10 q_k follows from
// rho_k = q_{k-1} / q_k = 1 / (a_k + rho_{k-1}) as
// log10 q_{k-1} + log10(a_k + rho_{k-1}), q_k being the product of the
// a_j + rho_{j-1}. Outside a margin of
//     m_N = 1e-6 + (N + 1) (1e-11 + 2^-50 Lambda),
// Lambda = log10 maxDen + 1, after N terms, the estimate decides; inside it
// the exact q_k is formed by a product tree, as are q_{k-2} and q_{k-1} when
// the last family needs its largest j. The margin holds every error:
//   - a term below 2^64 adds fl(log10(fl(fl(a) + rho^))). The rounding of
//     rho does not build up: an error in rho_{k-1} reaches rho_k times
//     rho_k^2, and rho_k rho_{k-1} < 1/2, so it stays below 1e-15. With the
//     roundings of a, of the sum and of std::log10 (2 units in the last
//     place of a value below 20), the step is within 1e-14;
//   - a larger term adds log10Estimate(a), within 1e-14 + 2^-52 log10 a
//     (bigint/leading_limbs.cpp), and leaves out rho, which moves the
//     logarithm by less than rho / (a ln 10) < 1e-19. Over all terms the
//     second part sums to 2^-52 log10 q_N at most;
//   - each running sum rounds by 2^-53 log10 q_k at most;
//   - the bound's own logarithm is within 1e-14 + 2^-52 Lambda.
// Every earlier sum stayed below Lambda (its convergent fitted), so while
// log10 q_N is below 2 Lambda the errors add up to less than
// N (1e-14 + 2^-53 Lambda) + 1e-14 + 2^-50 Lambda < m_N. A sum beyond
// 2 Lambda is above the bound whatever its relative error of a few 2^-52.
// Reading only two limbs of each term, as this once did, left every estimate
// of a term of three limbs or more up to 4.4e-10 low: after some 2,400 such
// terms a q_k above the bound could pass as fitting.

namespace {

const BigInt kOne = BigInt::fromInt64(1);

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

// Answers "q_k <= maxDen?" for k = 0, 1, 2, ... in order, as THE
// DENOMINATOR CHECK above says.
class DenominatorCheck {
 public:
  DenominatorCheck(const Expansion& x, const BigInt& maxDen)
      : x_(x),
        maxDen_(maxDen),
        logMaxDen_(log10Estimate(maxDen)),
        marginPerTerm_(1e-11 + 0x1p-50 * (std::max(logMaxDen_, 0.0) + 1.0)) {}

  bool convergentFits(size_t k) {
    if (k == 0) return BigInt::compareMagnitude(kOne, maxDen_) <= 0;  // q_0 = 1, rho_0 = 0
    const BigInt& a = x_.terms[k];
    if (x_.words[k] != kLargeTerm) {
      const double aValue = static_cast<double>(x_.words[k]);
      logQ_ += std::log10(aValue + rho_);
      rho_ = 1.0 / (aValue + rho_);
    } else {
      logQ_ += log10Estimate(a);
      rho_ = 0.0;
    }
    const double margin = 1e-6 + static_cast<double>(k + 1) * marginPerTerm_;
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
  double marginPerTerm_;
  double logQ_ = 0;  // log10 q_k after convergentFits(k), from q_0 = 1
  double rho_ = 0;   // q_{k-1} / q_k, from q_{-1} / q_0 = 0
};

}  // namespace

std::vector<Segment> layOutRows(const Expansion& x, const BigInt& maxDen) {
  std::vector<Segment> segments;
  const size_t n = x.last();
  if (n == 0) {
    segments.push_back(convergentSegment(0));
    return segments;
  }
  DenominatorCheck check(x, maxDen);
  check.convergentFits(0);  // q_0 = 1
  size_t firstFamily = 1;
  if (x.words[1] == 1) {
    // Fractional part above 1/2: the row at q = 1 is convergent 1.
    check.convergentFits(1);  // q_1 = 1
    segments.push_back(convergentSegment(1));
    firstFamily = 2;
  } else if (n == 1 && x.words[1] == 2) {
    segments.push_back(intermediateSegment(1, kOne, kOne));
  } else {
    segments.push_back(convergentSegment(0));
  }

  for (size_t k = firstFamily; k <= n; ++k) {
    const BigInt& a = x.terms[k];
    uint64_t odd = 0;
    BigInt firstJ = BigInt::add(BigInt::divSmall(a, 2, &odd), kOne);
    if (k >= 2 && odd == 0 && tailBeatsReversedHead(x, k)) {
      firstJ = BigInt::sub(firstJ, kOne);
    }
    const bool convergentFits = check.convergentFits(k);
    BigInt lastJ = BigInt::sub(a, kOne);
    if (!convergentFits) {
      const BigInt fitting = check.lastFittingJ(k);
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

std::vector<Segment> layOutOneSidedRows(const Expansion& x, const BigInt& maxDen, bool below) {
  std::vector<Segment> segments;
  const size_t n = x.last();
  DenominatorCheck check(x, maxDen);
  check.convergentFits(0);  // q_0 = 1
  if (below || n == 0) segments.push_back(convergentSegment(0));
  for (size_t k = 1; k <= n; ++k) {
    const bool fits = check.convergentFits(k);
    if ((k % 2 == 0) == below) {
      BigInt lastJ = BigInt::sub(x.terms[k], kOne);
      if (!fits) {
        const BigInt fitting = check.lastFittingJ(k);
        if (BigInt::compareMagnitude(fitting, lastJ) < 0) lastJ = fitting;
      }
      if (!BigInt::isZero(lastJ))
        segments.push_back(intermediateSegment(k, kOne, std::move(lastJ)));
      if (fits) segments.push_back(convergentSegment(k));
    } else if (k == n && fits) {
      segments.push_back(convergentSegment(k));  // x itself, on both sides
    }
    if (!fits) break;
  }
  return segments;
}

std::vector<Segment> layOutConvergents(const Expansion& x, const BigInt& maxDen) {
  DenominatorCheck check(x, maxDen);
  size_t count = 0;
  while (count < x.terms.size() && check.convergentFits(count)) ++count;
  return {convergentSegment(0, count)};
}
