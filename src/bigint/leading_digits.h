#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "bigint/big_int.h"

// The first digits of a positive number, cut and not rounded, with the power
// of ten of the first one: value = d1.d2d3... x 10^exponent.
struct LeadingDigits {
  std::string digits;
  int64_t exponent = 0;
};

// First `count` digits (1..9) of |a| * |b|, for a, b non-zero. Decided from three
// leading limbs of each when every product they allow starts alike, from the
// whole product otherwise: O(1) nearly always.
LeadingDigits productLeadingDigits(const BigInt& a, const BigInt& b, size_t count);

// First `count` digits (1..9) of |a| / |b|, for a, b non-zero. Decided from five
// leading limbs of a and three of b when they can; otherwise one long
// division of nb + 2 limbs by b: O(nb), whatever the length of a.
LeadingDigits quotientLeadingDigits(const BigInt& a, const BigInt& b, size_t count);

// value x 10^shift in the form of printf's "%.Ne" with N = digits - 1, but
// cut: "1.246784e-60". The exponent has a sign and at least two digits.
std::string scientificText(const LeadingDigits& lead, int64_t shift);

// The digits of an error as every exact output prints them: seven digits,
// cut, in scientific form ("%.6e" but cut).
inline constexpr size_t kErrorTextDigits = 7;
// An error of zero in that form.
inline constexpr char kZeroErrorText[] = "0.000000e+00";

// a / b x 10^shift as an error text, for a >= 0 and b >= 1: kZeroErrorText
// when a is zero.
std::string errorTextOfQuotient(const BigInt& a, const BigInt& b, int64_t shift);
// a * b x 10^shift the same way, for a, b >= 0.
std::string errorTextOfProduct(const BigInt& a, const BigInt& b, int64_t shift);
// a / b x 10^shift rounded up to the same digits instead of cut: a bound
// that is at least the value, for a >= 0 and b >= 1.
std::string errorBoundTextOfQuotient(const BigInt& a, const BigInt& b, int64_t shift);
