#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Magnitude routines on limb arrays in base 10^9, least significant limb
// first. They know nothing of signs; BigInt is a thin signed layer on top.
// Inputs passed as spans carry no high zero limbs unless a routine says so.

using Limbs = std::vector<uint64_t>;
using LimbSpan = std::span<const uint64_t>;

inline constexpr uint64_t kLimbBase = 1000000000;

// Drops high zero limbs, always keeping at least one limb.
void trimHighZeroLimbs(Limbs& limbs);

// -1, 0 or +1 as a is below, equal to or above b (no high zero limbs).
int compareLimbs(LimbSpan a, LimbSpan b);

// a + b.
Limbs addLimbs(LimbSpan a, LimbSpan b);

// a - b for a at least b, trimmed.
Limbs subtractLimbs(LimbSpan a, LimbSpan b);

// a += b in place, a growing by a limb when the sum carries out. b's low
// zero limbs are skipped: the cost is b's span from its lowest non-zero limb,
// plus the run of the carry.
void addLimbsInPlace(Limbs& a, LimbSpan b);

// a -= b in place for a at least b, trimmed. b's low zero limbs are skipped
// as above.
void subtractLimbsInPlace(Limbs& a, LimbSpan b);

// a = b - a in place for b at least a, trimmed.
void subtractFromLimbsInPlace(Limbs& a, LimbSpan b);

// a * b, trimmed. Schoolbook, one row of a's limb times b at a time: for
// the few products that a run needs, where O(len a * len b) is affordable.
Limbs multiplyLimbs(LimbSpan a, LimbSpan b);

// out[0..n) = a * f for f in 0..2^64 div kLimbBase; returns the carry out of
// the top limb (below f, so below kLimbBase when f is). out may be a.
uint64_t multiplyLimbsByWord(uint64_t* out, LimbSpan a, uint64_t f);

// out[0..n) = a div d for d in 1..2^64 div kLimbBase; returns a mod d.
// out may be a.
uint64_t divideLimbsByWord(uint64_t* out, LimbSpan a, uint64_t d);

// quotient = a div b, remainder = a mod b, both trimmed; b must be
// non-zero. Schoolbook long division (see long_division.cpp); allocates the
// results and a few working arrays per call, nothing per limb.
void divideLimbsWithRemainder(LimbSpan a, LimbSpan b, Limbs& quotient, Limbs& remainder);

// quotient = a div b only; b must be non-zero.
void divideLimbsTruncated(LimbSpan a, LimbSpan b, Limbs& quotient);

// Products with accumulation (limb_products.cpp). Ranges as stated; nothing
// here allocates.

// acc[0..n) += a * f for f in 0..kLimbBase - 1, n = a.size(); returns the
// carry out of the top limb, in 0..f.
uint64_t addMulLimbsByWord(uint64_t* acc, LimbSpan a, uint64_t f);

// acc[0..n) -= a * f for f in 0..kLimbBase - 1, n = a.size(); returns the
// borrow out of the top limb, in 0..f (acc then holds the value plus
// borrow * B^n).
uint64_t subMulLimbsByWord(uint64_t* acc, LimbSpan a, uint64_t f);

// out[0..n) = u * a - v * b for u, v in 0..2^32 - 1, where the caller knows
// that the result lies in [0, B^n) and n >= max(na, nb). out must not overlap
// a or b. The step that applies a Lehmer cofactor matrix to two remainders.
void combineLimbs(uint64_t* out, size_t n, LimbSpan a, uint64_t u, LimbSpan b, uint64_t v);

// Both out = u * a - v * b and out2 = v2 * b - u2 * a in one pass (out2 may
// be null), each under the conditions of combineLimbs.
void combineLimbsTwice(uint64_t* out, size_t n, LimbSpan a, uint64_t u, LimbSpan b, uint64_t v,
                       uint64_t* out2, uint64_t u2, uint64_t v2);
