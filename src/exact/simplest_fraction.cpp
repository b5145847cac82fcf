#include "exact/simplest_fraction.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "bigint/continued_fraction.h"

// THE SIMPLEST FRACTION of [L, H] within the limits q <= D and |p| <= N.
//
// INTEGERS FIRST. When [L, H] holds integers, q = 1 is the least
// denominator, and the integers allowed are those of [ceil L, floor H] with
// |n| <= N: a range, in which the one nearest the target is the target
// rounded and clamped. When that range is empty though [L, H] holds
// integers, the interval lies on one side of 0 (else 0 would be allowed),
// say above it with ceil L > N; then L > N, every fraction of [L, H] is
// above N and so has p > N q >= N: none is allowed.
//
// NO INTEGER. Then [L, H] lies inside (k, k + 1) for k = floor H, on one
// side of 0; below it, the answer is that of [-H, -L] negated. Above it, the
// fractions of [L, H] form a subtree of the Stern-Brocot tree rooted at the
// one of least depth in it, the simplest S = a/b without limits, and every
// other fraction of the subtree has a larger numerator and a larger
// denominator. So the least q within the limits is b when a <= N and
// b <= D, and there is none otherwise. Nor does any other fraction share
// the least q: between two fractions p/q < p'/q' of one denominator q >= 2
// the Farey sequence of order q - 1 has a fraction r/s, s < q, and
// |r| < q max(|p/q|, |p'/q'|) <= max(|p|, |p'|), so r/s is allowed as soon
// as both are (the same holds once a side cuts the interval, which stays an
// interval). The tie rule of the target thus matters at q = 1 only.
//
// S FROM THE ENDS' EXPANSIONS. The numbers sharing a prefix of their
// continued fraction form an interval, so S shares the common prefix of L
// and H and differs at the first term where they part. Level by level, with
// lo <= hi the complete quotients there (L's at even levels, H's at odd
// ones, as taking 1 / (x - c) reverses the order), S's term is the smallest
// integer in [lo, hi]: lo itself when lo's expansion ends there, floor(lo) +
// 1 otherwise, which is at most floor(hi) once the terms differ. An end
// whose expansion stops inside the common prefix is the fraction of those
// terms, and S. Since S = [prefix; t] with t >= 1, its numerator and
// denominator are at least those of the prefix's convergent: once that
// passes N or D the answer is none, and the expansions stop there.

namespace {

const BigInt kOne = BigInt::fromInt64(1);

int compare(const BigInt& a, const BigInt& b) {
  const BigInt difference = BigInt::sub(a, b);
  return BigInt::isZero(difference) ? 0 : difference.sign;
}

BigInt negated(BigInt v) {
  if (!BigInt::isZero(v)) v.sign = -v.sign;
  return v;
}

// floor(num / den) for den > 0.
BigInt floorOf(const Ratio& r) {
  BigInt remainder;
  BigInt quotient = BigInt::divRemMagnitude(r.num, r.den, remainder);
  if (r.num.sign > 0 || BigInt::isZero(r.num)) return quotient;
  if (!BigInt::isZero(remainder)) quotient = BigInt::add(quotient, kOne);
  return negated(std::move(quotient));
}

BigInt ceilOf(const Ratio& r) {
  return negated(floorOf(Ratio{negated(r.num), r.den}));
}

// The integer nearest num / den, a half going away from zero:
// floor((2 |num| + den) / (2 den)) with num's sign.
BigInt roundedOf(const Ratio& r) {
  BigInt remainder;
  BigInt magnitude = BigInt::divRemMagnitude(
      BigInt::add(BigInt::mulSmall(r.num, 2), r.num.sign < 0 ? negated(r.den) : r.den),
      BigInt::mulSmall(r.den, 2), remainder);
  return r.num.sign < 0 ? negated(std::move(magnitude)) : magnitude;
}

// One end's expansion, extended on demand.
class EndTerms {
 public:
  EndTerms(const BigInt& num, const BigInt& den) : expansion_(num, den) {}

  const std::vector<BigInt>& terms() const { return terms_; }
  bool complete() const { return complete_; }
  bool endsAt(size_t i) const { return complete_ && terms_.size() == i + 1; }
  void extend() {
    if (!complete_) complete_ = !expansion_.next(terms_);
  }

 private:
  ContinuedFractionExpansion expansion_;
  std::vector<BigInt> terms_;
  bool complete_ = false;
};

bool withinLimits(const BigInt& p, const BigInt& q, const FractionLimits& limits) {
  return BigInt::compareMagnitude(q, limits.maxDen) <= 0 &&
         (limits.maxNum == nullptr || BigInt::compareMagnitude(p, *limits.maxNum) <= 0);
}

// S of [L, H], 0 < L <= H, no integer between them, when within the limits.
std::optional<Fraction> simplestAboveZero(const Ratio& low, const Ratio& high,
                                          const FractionLimits& limits) {
  EndTerms l(low.num, low.den), h(high.num, high.den);
  // The prefix's convergents p_{k-1} / q_{k-1} (newer) and p_{k-2} / q_{k-2}.
  BigInt pOlder, pNewer = kOne, qOlder = kOne, qNewer;
  size_t common = 0;
  bool ended = false;  // an end stops inside the common prefix
  while (true) {
    const size_t n = std::min(l.terms().size(), h.terms().size());
    while (common < n && BigInt::compareMagnitude(l.terms()[common], h.terms()[common]) == 0) {
      BigInt::addMulInPlace(pOlder, pNewer, l.terms()[common]);
      BigInt::addMulInPlace(qOlder, qNewer, l.terms()[common]);
      std::swap(pOlder, pNewer);
      std::swap(qOlder, qNewer);
      ++common;
      if (!withinLimits(pNewer, qNewer, limits)) return std::nullopt;
    }
    ended = (l.complete() && l.terms().size() == common) ||
            (h.complete() && h.terms().size() == common);
    if (common < n || ended) break;
    if (l.terms().size() == common) {
      l.extend();
    } else {
      h.extend();
    }
  }
  Fraction s;
  if (ended) {
    s.numerator = std::move(pNewer);
    s.denominator = std::move(qNewer);
    return s;
  }
  // Whether lo ends at the parting place shows once it is asked for one
  // more term.
  EndTerms& lo = common % 2 == 0 ? l : h;
  if (lo.terms().size() == common + 1) lo.extend();
  const BigInt term =
      lo.endsAt(common) ? lo.terms()[common] : BigInt::add(lo.terms()[common], kOne);
  s.numerator = std::move(pOlder);
  s.denominator = std::move(qOlder);
  BigInt::addMulInPlace(s.numerator, pNewer, term);
  BigInt::addMulInPlace(s.denominator, qNewer, term);
  if (!withinLimits(s.numerator, s.denominator, limits)) return std::nullopt;
  return s;
}

}  // namespace

bool operator==(const Fraction& a, const Fraction& b) {
  return compare(a.numerator, b.numerator) == 0 && compare(a.denominator, b.denominator) == 0;
}

std::optional<Fraction> simplestFraction(const Ratio& low, const Ratio& high, const Ratio& target,
                                         const FractionLimits& limits) {
  BigInt least = ceilOf(low), most = floorOf(high);
  if (compare(least, most) <= 0) {
    if (limits.maxNum != nullptr) {
      if (compare(least, negated(*limits.maxNum)) < 0) least = negated(*limits.maxNum);
      if (compare(most, *limits.maxNum) > 0) most = *limits.maxNum;
      if (compare(least, most) > 0) return std::nullopt;
    }
    Fraction integer;
    integer.numerator = roundedOf(target);
    if (compare(integer.numerator, least) < 0) integer.numerator = std::move(least);
    if (compare(integer.numerator, most) > 0) integer.numerator = std::move(most);
    return integer;
  }
  if (most.sign > 0 || BigInt::isZero(most)) return simplestAboveZero(low, high, limits);
  std::optional<Fraction> mirrored = simplestAboveZero(Ratio{negated(high.num), high.den},
                                                       Ratio{negated(low.num), low.den}, limits);
  if (mirrored) mirrored->numerator = negated(std::move(mirrored->numerator));
  return mirrored;
}
