#pragma once

#include <string>

#include "bigint/big_int.h"
#include "flint/flint_numbers.h"

// FLINT's integers and rationals as the rest of Velmora writes and holds them.

// The decimal digits of v, with a "-" when it is negative.
std::string digitsOf(const fmpz* v);

// "-"?, |v| / 10^decimals written with exactly that many decimals.
std::string decimalText(const fmpz* scaled, long decimals);

// "num/den" in lowest terms, or "num" for an integer.
std::string rationalText(const fmpq* v);

BigInt bigIntOf(const fmpz* v);
