#pragma once

#include <cstdint>
#include <string>

#include "bigint/big_int.h"

// The constant generators behind "Genera Pi Greco", "Genera Eulero (e)",
// "Genera Phi (Aureo)" and "Genera Radice(2)". Each works at scale
// digits + 20 and returns the constant with exactly `digits` decimals, the 20
// guard digits cut, not rounded.

// k * arctan(1/x) at scale `scale`, by the alternating series with every
// quotient truncated; stops when the running term or the summand is zero.
BigInt arctanInverseScaled(int32_t scale, uint64_t x, uint64_t k);

// Newton's square root of `radicand` (at `scale`) from `guess`: at most 25
// iterations, stopping at the first that changes nothing. `iterations`, when
// given, receives the number of iterations run (the final unchanged one included).
BigInt newtonSqrt(const BigInt& radicand, BigInt guess, int32_t scale, int* iterations = nullptr);

std::string computePi(int32_t digits);
std::string computeE(int32_t digits);
std::string computePhi(int32_t digits);
std::string computeSqrt(int64_t radicand, int32_t digits);
