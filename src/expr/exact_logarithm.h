#pragma once

#include "flint/flint_numbers.h"

// The logarithm of a rational to a rational base, when it is itself rational:
// log_b(x) = p/q exactly when x^q = b^p, as log2(8) = 3, log10(0.001) = -3,
// log(8, 4) = 3/2 and log(1/9, 27) = -2/3. log(3, 2) is irrational, and so is
// ln(x) for every rational x other than 1 (e is transcendental).

// Sets `out` to log_base(x) and returns true when x > 0, base > 0, base != 1
// and the logarithm is rational; returns false otherwise, with `out` unset,
// leaving domain errors to whoever reports them. The work is a few exact
// powers and divisions no larger than x and base.
bool exactLogarithm(const Rational& x, const Rational& base, Rational& out);
