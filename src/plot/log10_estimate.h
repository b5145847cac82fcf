#pragma once

#include <string_view>

#include "bigint/big_int.h"

// The plots place numbers by their logarithms, which a double holds for
// numbers of any length. These are the plots' one entry to the estimates,
// so that a better or a shared estimate is put in here and nowhere else.

// log10 |x| for x != 0, within 1e-8; -infinity for zero.
double log10OfMagnitude(const BigInt& x);

// log10 |v| of a decimal text: digits with an optional sign, point and
// exponent ("3.14159", "-0.0001", "1.780554e-22"), read from its first nine
// significant digits and its exponent, so that "1e-50000" is -50000 and not
// an underflow. False for zero, and for a text that is not such a number.
bool log10OfDecimalText(std::string_view text, double& value);
