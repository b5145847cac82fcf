#include "bigint/continued_fraction.h"

#include <algorithm>
#include <utility>

#include "limbs/limb_ops.h"

// Euclid's algorithm with Lehmer steps.
//
// The problem: the quotients of r_{i-2} = a_i r_{i-1} + r_i, 0 <= r_i < r_{i-1},
// from r_{-2} = A and r_{-1} = B until the remainder is zero. Done plainly,
// each a_i costs a long division of numbers thousands of limbs long, although
// nearly every a_i is below 10 and is decided by the leading digits alone.
//
// A Lehmer step, for A >= B with n >= 3 limbs in A:
//
//  1. Cut both to their leading digits with one shared scale S:
//     A^ = floor(A / S) in [10^17, 10^18), B^ = floor(B / S). Then
//         A^ / (B^ + 1)  <  A / B  <  (A^ + 1) / B^.
//  2. Run Euclid on the two ends of that interval, x1 = A^ / (B^ + 1) and
//     x2 = (A^ + 1) / B^, in 64-bit words and in lockstep. Keep each quotient
//     c on which both agree; stop at the first disagreement, or when an end
//     runs out (a zero remainder).
//  3. With c_0 .. c_k kept and p_i / q_i the convergents of [c_0; ..., c_i],
//     the remainders k - 1 and k of A / B are
//         r_i = (-1)^i (q_i A - p_i B),
//     two linear combinations with word-sized cofactors: one pass over the
//     limbs each (combineLimbs), no division.
//
// Why the kept quotients are those of A / B: the numbers whose expansion
// starts with c_0, ..., c_k form an interval (the image of [c_k, c_k + 1)
// under x -> [c_0; ..., c_{k-1}, x], a monotone map). Both ends lie in it, so
// does everything between them, A / B included.
//
// The bound the code depends on: every cofactor is below 2^32, as
// combineLimbs needs. The numbers sharing k + 1 terms fill an interval of
// width 1 / (q_k (q_k + q_{k-1})) <= 1 / q_k^2, which must hold [x1, x2] of
// width (A^ + B^ + 1) / (B^ (B^ + 1)) > 1 / B^; so q_k^2 < B^ < 10^18 and
// q_k < 10^9. The same argument on B / A, whose convergents are q_i / p_i,
// gives p_k^2 <= A^ + 1, so p_k <= 10^9. The loop still checks the bound, so
// that an unforeseen case costs speed, never correctness.
//
// Each step keeps about half of the 18 digits, so it takes eight or nine
// quotients at the price of four word-by-limb passes. When it keeps none (a
// large quotient ahead, or B^ = 0), one long division takes the next
// quotient whole. Below three limbs the rest runs in machine words.

namespace {

constexpr uint64_t kCofactorLimit = uint64_t{1} << 32;

bool isZeroLimbs(const Limbs& a) {
  return a.size() == 1 && a[0] == 0;
}

uint64_t wordValue(const Limbs& a) {
  return a.size() == 1 ? a[0] : a[1] * kLimbBase + a[0];
}

// Number of decimal digits of a limb in 1..B - 1.
int digitsOfLimb(uint64_t limb) {
  int digits = 1;
  for (uint64_t p = 10; p <= limb; p *= 10) ++digits;
  return digits;
}

// The limbs a[n-1], a[n-2], a[n-3] as one number (zero where a is shorter).
unsigned __int128 leadingThreeLimbs(const Limbs& a, size_t n) {
  unsigned __int128 v = 0;
  for (size_t i = n; i-- > n - 3;) v = v * kLimbBase + (i < a.size() ? a[i] : 0);
  return v;
}

// Euclid on a >= b, both below 10^18, to the end.
void finishInWords(uint64_t a, uint64_t b, std::vector<BigInt>& terms) {
  while (b != 0) {
    terms.push_back(BigInt::fromUint64(a / b));
    a %= b;
    std::swap(a, b);
  }
}

// One Lehmer step on a >= b (a of at least three limbs). On success puts
// the next remainders into nextA, nextB, appends the quotients and returns
// true; returns false when no quotient is certain.
bool lehmerStep(const Limbs& a, const Limbs& b, Limbs& nextA, Limbs& nextB,
                std::vector<BigInt>& terms) {
  const size_t n = a.size();
  uint64_t scale = 1;
  for (int i = digitsOfLimb(a[n - 1]); i > 0; --i) scale *= 10;
  const uint64_t aHat = static_cast<uint64_t>(leadingThreeLimbs(a, n) / scale);
  const uint64_t bHat = static_cast<uint64_t>(leadingThreeLimbs(b, n) / scale);
  if (bHat == 0) return false;

  // Euclid on x1 = n1 / d1 and x2 = n2 / d2; (p0, q0), (p1, q1) are the
  // convergents k - 1 and k of the kept quotients, k = kept - 1, starting
  // from p_{-2} / q_{-2} = 0 / 1 and p_{-1} / q_{-1} = 1 / 0.
  uint64_t n1 = aHat, d1 = bHat + 1, n2 = aHat + 1, d2 = bHat;
  uint64_t p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  size_t kept = 0;
  while (true) {
    const uint64_t c = n1 / d1;
    if (c != n2 / d2 || c >= kCofactorLimit) break;
    const uint64_t p = c * p1 + p0;  // below 2^64: c, p1 < 2^32 and p0 <= p1
    const uint64_t q = c * q1 + q0;
    if (p >= kCofactorLimit || q >= kCofactorLimit) break;
    terms.push_back(BigInt::fromUint64(c));
    ++kept;
    p0 = p1;
    q0 = q1;
    p1 = p;
    q1 = q;
    const uint64_t r1 = n1 - c * d1;
    const uint64_t r2 = n2 - c * d2;
    n1 = d1;
    d1 = r1;
    n2 = d2;
    d2 = r2;
    if (d1 == 0 || d2 == 0) break;
  }
  if (kept == 0) return false;

  // r_{k-1} into nextA and r_k into nextB, each with its sign made positive.
  nextA.resize(n);
  nextB.resize(n);
  if ((kept - 1) % 2 == 0) {
    // r_{k-1} = p_{k-1} B - q_{k-1} A, r_k = q_k A - p_k B.
    combineLimbsTwice(nextB.data(), n, a, q1, b, p1, nextA.data(), q0, p0);
  } else {
    // r_{k-1} = q_{k-1} A - p_{k-1} B, r_k = p_k B - q_k A.
    combineLimbsTwice(nextA.data(), n, a, q0, b, p0, nextB.data(), q1, p1);
  }
  trimHighZeroLimbs(nextA);
  trimHighZeroLimbs(nextB);
  return true;
}

}  // namespace

ContinuedFractionExpansion::ContinuedFractionExpansion(const BigInt& num, const BigInt& den)
    : a_(num.limbs), b_(den.limbs) {}

bool ContinuedFractionExpansion::next(std::vector<BigInt>& terms) {
  if (first_) {
    first_ = false;
    if (compareLimbs(a_, b_) < 0) {
      terms.push_back(BigInt{});  // a_0 = 0
      std::swap(a_, b_);
      return true;
    }
  }
  if (isZeroLimbs(b_)) return false;
  if (a_.size() <= 2) {
    finishInWords(wordValue(a_), wordValue(b_), terms);
    b_.assign(1, 0);
    return true;
  }
  if (lehmerStep(a_, b_, nextA_, nextB_, terms)) {
    std::swap(a_, nextA_);
    std::swap(b_, nextB_);
    return true;
  }
  divideLimbsWithRemainder(a_, b_, quotient_, remainder_);
  BigInt term;
  term.limbs = quotient_;
  terms.push_back(std::move(term));
  std::swap(a_, b_);
  std::swap(b_, remainder_);
  return true;
}

std::vector<BigInt> continuedFractionTerms(const BigInt& num, const BigInt& den) {
  // At most log_phi of the larger operand, plus two: 4.8 terms per digit,
  // 44 per limb. Reserved, not touched, so the list never moves.
  std::vector<BigInt> terms;
  terms.reserve(44 * std::max(num.limbs.size(), den.limbs.size()) + 2);
  ContinuedFractionExpansion expansion(num, den);
  while (expansion.next(terms)) {
  }
  return terms;
}

namespace {

// [[a, b], [c, d]]: the product of the term matrices of a run of terms.
struct TermMatrix {
  BigInt a, b, c, d;
};

// The matrices of terms [lo, hi). Short runs by the recurrence (new first
// column = term * first column + second column), longer ones as the product
// of their halves, whose entries are then about equally long.
TermMatrix termMatrix(const std::vector<BigInt>& terms, size_t lo, size_t hi) {
  if (hi - lo <= 16) {
    TermMatrix m{BigInt::fromInt64(1), BigInt{}, BigInt{}, BigInt::fromInt64(1)};
    for (size_t i = lo; i < hi; ++i) {
      BigInt::addMulInPlace(m.b, m.a, terms[i]);
      BigInt::addMulInPlace(m.d, m.c, terms[i]);
      std::swap(m.a, m.b);
      std::swap(m.c, m.d);
    }
    return m;
  }
  const size_t mid = lo + (hi - lo) / 2;
  const TermMatrix x = termMatrix(terms, lo, mid);
  const TermMatrix y = termMatrix(terms, mid, hi);
  return {BigInt::add(BigInt::mul(x.a, y.a), BigInt::mul(x.b, y.c)),
          BigInt::add(BigInt::mul(x.a, y.b), BigInt::mul(x.b, y.d)),
          BigInt::add(BigInt::mul(x.c, y.a), BigInt::mul(x.d, y.c)),
          BigInt::add(BigInt::mul(x.c, y.b), BigInt::mul(x.d, y.d))};
}

}  // namespace

void convergentOfTerms(const std::vector<BigInt>& terms, size_t count, BigInt& p, BigInt& q,
                       BigInt& pPrevious, BigInt& qPrevious) {
  // The product of the term matrices of c_0 .. c_k is [[p_k, p_{k-1}], [q_k, q_{k-1}]].
  TermMatrix m = termMatrix(terms, 0, count);
  p = std::move(m.a);
  pPrevious = std::move(m.b);
  q = std::move(m.c);
  qPrevious = std::move(m.d);
}
