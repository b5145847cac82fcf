#pragma once

#include "flint/flint_numbers.h"

// Where a ball stands against a set its value must lie in, the domain of a
// function or a size limit. A ball holds the true value, so:
//   kInside:    every point of the ball is in the set, the value too;
//   kOutside:   no point is, nor the value: an error that holds for it;
//   kStraddles: the ball has points on both sides (or is not finite), and
//               only a narrower ball, at a higher precision, can tell.
// Each check below bounds the ball's ends by outward rounding only (an upper
// bound of |x| rounded up, a lower one rounded down, Arb's own enclosures
// for x - 1 and x + 1), so a kInside or kOutside answer is never wrong; a
// bound rounded the wrong way could only turn one into kStraddles.
enum class Fit { kInside, kOutside, kStraddles };

// Whether |x| <= limit; the double limit is taken exactly.
Fit absBelow(const ArbBall& x, double limit);

// Whether |x| <= 2^exponent.
Fit absBelowPowerOfTwo(const ArbBall& x, long exponent);

// Whether -1 <= x <= 1, with x - 1 and x + 1 enclosed at `bits`.
Fit unitRange(const ArbBall& x, long bits);
