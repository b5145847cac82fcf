#include "exact/simplest_fraction.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "bigint/continued_fraction.h"
#include "bigint/leading_limbs.h"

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
// terms, and S. Since S = [prefix; t] with t >= 1, its denominator is at
// least that of the prefix's convergent: once that passes D the answer is
// none, and the expansions stop there; S itself is formed once, by a
// product tree, and checked against N and D.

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

bool withinLimits(const BigInt& p, const BigInt& q, const FractionLimits& limits) {
  return BigInt::compareMagnitude(q, limits.maxDen) <= 0 &&
         (limits.maxNum == nullptr || BigInt::compareMagnitude(p, *limits.maxNum) <= 0);
}

// S of [L, H], 0 < L <= H, no integer between them, when within the limits,
// from the ends' expansions l and h.
std::optional<Fraction> simplestAboveZero(EndExpansion& l, EndExpansion& h,
                                          const FractionLimits& limits) {
  // log10 q_k of the common prefix's convergent, as exact_rows.cpp's
  // denominator check sums it: q_k is the product of the a_i + rho_{i-1},
  // rho_i = q_{i-1} / q_i, each step within 1e-14 + 2^-52 log10 q_k, so
  // that over the few million terms a stage can hold the sum is off by far
  // less than 1. Past log10 D + 1 it proves q_k > D.
  const double logMaxDen = log10Estimate(limits.maxDen) + 1.0;
  double logQ = 0.0, rho = 0.0;  // q_0 = 1, q_{-1} / q_0 = 0
  size_t common = 0;
  bool ended = false;  // an end stops inside the common prefix
  while (true) {
    const size_t n = std::min(l.terms().size(), h.terms().size());
    while (common < n && BigInt::compareMagnitude(l.terms()[common], h.terms()[common]) == 0) {
      if (common > 0) {
        const std::optional<uint64_t> word = BigInt::magnitudeWord(l.terms()[common]);
        if (word) {
          logQ += std::log10(static_cast<double>(*word) + rho);
          rho = 1.0 / (static_cast<double>(*word) + rho);
        } else {
          logQ += log10Estimate(l.terms()[common]);
          rho = 0.0;
        }
        if (logQ > logMaxDen) return std::nullopt;
      }
      ++common;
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
  std::vector<BigInt> terms(l.terms().begin(), l.terms().begin() + common);
  if (!ended) {
    // Whether lo ends at the parting place shows once it is asked for one
    // more term.
    EndExpansion& lo = common % 2 == 0 ? l : h;
    if (lo.terms().size() == common + 1) lo.extend();
    const bool loEnds = lo.complete() && lo.terms().size() == common + 1;
    terms.push_back(loEnds ? lo.terms()[common] : BigInt::add(lo.terms()[common], kOne));
  }
  Fraction s;
  BigInt pPrevious, qPrevious;
  convergentOfTerms(terms, terms.size(), s.numerator, s.denominator, pPrevious, qPrevious);
  if (!withinLimits(s.numerator, s.denominator, limits)) return std::nullopt;
  return s;
}

}  // namespace

EndExpansion::EndExpansion(const BigInt& num, const BigInt& den) {
  expansion_.emplace(num, den);
}

EndExpansion::EndExpansion(const std::vector<BigInt>& all) : all_(&all) {}

void EndExpansion::extend() {
  if (!complete()) complete_ = !expansion_->next(terms_);
}

bool operator==(const Fraction& a, const Fraction& b) {
  return compare(a.numerator, b.numerator) == 0 && compare(a.denominator, b.denominator) == 0;
}

std::optional<Fraction> simplestFraction(const Ratio& low, const Ratio& high, const Ratio& target,
                                         const FractionLimits& limits, EndExpansion* lowTerms,
                                         EndExpansion* highTerms) {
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
  if (most.sign > 0 || BigInt::isZero(most)) {
    std::optional<EndExpansion> ownLow, ownHigh;
    if (lowTerms == nullptr) lowTerms = &ownLow.emplace(low.num, low.den);
    if (highTerms == nullptr) highTerms = &ownHigh.emplace(high.num, high.den);
    return simplestAboveZero(*lowTerms, *highTerms, limits);
  }
  EndExpansion l(high.num, high.den), h(low.num, low.den);  // of -H and -L
  std::optional<Fraction> mirrored = simplestAboveZero(l, h, limits);
  if (mirrored) mirrored->numerator = negated(std::move(mirrored->numerator));
  return mirrored;
}
