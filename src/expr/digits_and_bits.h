#pragma once

// The one conversion between decimal digits and bits of precision, by
// log2(10) = 3.32192809...: a precision of D decimal digits needs
// ceil(D log2(10)) bits, and B bits carry floor(B log10(2)) digits.
// digitsOfBits takes a fractional count of bits too (log2 of a width).

long bitsForDigits(long digits);
long digitsOfBits(double bits);
