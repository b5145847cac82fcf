#include "expr/exact_logarithm.h"

#include <utility>

// Write x = xn/xd and b = bn/bd in lowest terms, x != 1. If log_b(x) = p/q
// with q > 0, then x^q = b^p, p != 0, and since powers of coprime integers
// stay coprime, the lowest terms of both sides agree:
//   p > 0:  xn^q = bn^p  and  xd^q = bd^p,
//   p < 0:  xn^q = bd^-p and  xd^q = bn^-p.
// So for one orientation (C, D) = (bn, bd) or (bd, bn), each pair (xn, C) and
// (xd, D) is either (1, 1) or two integers from 2 up with A^q = C^|p|; at
// least one pair is of the second kind, as x != 1. Conversely, when every
// such pair has the same ratio |p|/q, x^q = b^p. The check is exact and
// complete both ways.
//
// For integers A, C >= 2, A^m = C^n with m, n >= 1 holds exactly when A and C
// are powers of one integer g: A = g^a, C = g^c, and then log_C(A) = a/c.
// Euclid's algorithm on the unknown exponents finds it without factoring:
// with A >= C, A / C^k = g^(a - kc) for every k with C^k <= A, and C^k
// divides A. So C^k not dividing A proves that no g exists; otherwise A
// shrinks by at least the factor C, and the pair (A / C^k, C) is the same
// question, down to A = 1. Each current number is g^(u a + v c) for integer
// coefficients that the steps carry along (they start as (1, 0) and (0, 1),
// and their 2x2 matrix stays unimodular); at the end 0 = u a + v c gives
// a/c = -v/u, with u != 0 since c != 0. The coefficients stay below a and c,
// which are below 2^23 for anything exact arithmetic builds, so they fit a
// long. k is floor(ln A / ln C) from doubles, corrected until C^k <= A: too
// small a k costs one more step, never a wrong answer.

namespace {

// log_C(A) as a fraction in lowest terms when A, C >= 2 are powers of one
// integer; false otherwise. A and C are consumed.
bool integerLogarithm(Integer& a, Integer& c, Rational& out) {
  long ua = 1, va = 0, uc = 0, vc = 1;
  Integer power, quotient;
  for (;;) {
    if (fmpz_cmp(a.get(), c.get()) < 0) {
      fmpz_swap(a.get(), c.get());
      std::swap(ua, uc);
      std::swap(va, vc);
    }
    if (!fmpz_divisible(a.get(), c.get())) return false;
    long k = static_cast<long>(fmpz_dlog(a.get()) / fmpz_dlog(c.get()));
    if (k < 1) k = 1;
    fmpz_pow_ui(power.get(), c.get(), static_cast<ulong>(k));
    while (k > 1 && fmpz_cmp(power.get(), a.get()) > 0) {
      fmpz_divexact(power.get(), power.get(), c.get());
      --k;
    }
    if (!fmpz_divisible(a.get(), power.get())) return false;
    fmpz_divexact(quotient.get(), a.get(), power.get());
    fmpz_swap(a.get(), quotient.get());
    ua -= k * uc;
    va -= k * vc;
    if (fmpz_is_one(a.get())) break;
  }
  // 0 = ua * log A + va * log C for the original A and C.
  Integer num, den;
  setSigned(num.get(), ua < 0 ? va : -va);
  setSigned(den.get(), ua < 0 ? -ua : ua);
  fmpq_set_fmpz_frac(out.get(), num.get(), den.get());
  return true;
}

// |p|/q for the orientation (C, D), or false when it does not hold.
bool ratioFor(const fmpz* xn, const fmpz* xd, const fmpz* c, const fmpz* d, Rational& out) {
  bool found = false;
  const std::pair<const fmpz*, const fmpz*> pairs[] = {{xn, c}, {xd, d}};
  for (const auto& [value, base] : pairs) {
    const bool valueOne = fmpz_is_one(value), baseOne = fmpz_is_one(base);
    if (valueOne && baseOne) continue;
    if (valueOne || baseOne) return false;
    Integer a, b;
    fmpz_set(a.get(), value);
    fmpz_set(b.get(), base);
    Rational ratio;
    if (!integerLogarithm(a, b, ratio)) return false;
    if (found && !fmpq_equal(ratio.get(), out.get())) return false;
    fmpq_set(out.get(), ratio.get());
    found = true;
  }
  return found;
}

}  // namespace

bool exactLogarithm(const Rational& x, const Rational& base, Rational& out) {
  if (fmpq_sgn(x.get()) <= 0 || fmpq_sgn(base.get()) <= 0 || fmpq_is_one(base.get())) {
    return false;
  }
  if (fmpq_is_one(x.get())) {
    fmpq_zero(out.get());
    return true;
  }
  const fmpz* xn = fmpq_numref(x.get());
  const fmpz* xd = fmpq_denref(x.get());
  const fmpz* bn = fmpq_numref(base.get());
  const fmpz* bd = fmpq_denref(base.get());
  if (ratioFor(xn, xd, bn, bd, out)) return true;
  if (!ratioFor(xn, xd, bd, bn, out)) return false;
  setNegated(fmpq_numref(out.get()), fmpq_numref(out.get()));
  return true;
}
