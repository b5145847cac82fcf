#pragma once

#include <cstdint>
#include <string>

#include "flint/flint_numbers.h"

// The error texts of bigint/leading_digits.h for FLINT's integers: the same
// seven cut digits, without turning numbers of thousands of digits into
// BigInt. A 128-bit ball of the value decides the digits unless a digit
// boundary lies within it (about once in 10^29); then the BigInt routine
// decides, so the text is always the exact one.

// a / b x 10^shift, for a >= 0 and b >= 1: errorTextOfQuotient's text.
std::string errorTextOfQuotient(const fmpz* a, const fmpz* b, int64_t shift);
// a * b x 10^shift, for a, b >= 0: errorTextOfProduct's text.
std::string errorTextOfProduct(const fmpz* a, const fmpz* b, int64_t shift);
