#pragma once

#include <vector>

#include "bigint/big_int.h"

// The partial quotients a_0, a_1, ..., a_n of |num| / |den| (den non-zero),
// as Euclid's algorithm gives them: a_0 = floor(|num| / |den|), every later
// term at least 1, and a_n >= 2 when n >= 1 (the canonical form). Zero gives
// the one term 0. Lehmer steps on the leading limbs: O(n^2) in the length of
// the operands, with no long division per term.
std::vector<BigInt> continuedFractionTerms(const BigInt& num, const BigInt& den);
