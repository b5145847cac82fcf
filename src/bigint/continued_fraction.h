#pragma once

#include <vector>

#include "bigint/big_int.h"
#include "limbs/limb_ops.h"

// The partial quotients a_0, a_1, ..., a_n of |num| / |den| (den non-zero),
// as Euclid's algorithm gives them: a_0 = floor(|num| / |den|), every later
// term at least 1, and a_n >= 2 when n >= 1 (the canonical form). Zero gives
// the one term 0. Lehmer steps on the leading limbs: O(n^2) in the length of
// the operands, with no long division per term.
std::vector<BigInt> continuedFractionTerms(const BigInt& num, const BigInt& den);

// The same expansion a few terms at a time (one Lehmer step's worth), for a
// caller that may stop early.
class ContinuedFractionExpansion {
 public:
  ContinuedFractionExpansion(const BigInt& num, const BigInt& den);
  // Appends the next terms, at least one, to `terms`; false, appending
  // nothing, once every term has been given.
  bool next(std::vector<BigInt>& terms);

 private:
  Limbs a_, b_, nextA_, nextB_, quotient_, remainder_;
  bool first_ = true;
};

// The convergent of the first `count` terms (count >= 1):
// p / q = [c_0; c_1, ..., c_{count-1}], with the one before it in pPrevious /
// qPrevious (1 / 0 for count = 1). By a product tree of the 2x2 matrices
// [[c, 1], [1, 0]] with schoolbook products: about a quarter of the limb
// products of running the recurrence term by term.
void convergentOfTerms(const std::vector<BigInt>& terms, size_t count, BigInt& p, BigInt& q,
                       BigInt& pPrevious, BigInt& qPrevious);
