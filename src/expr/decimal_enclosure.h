#pragma once

#include "flint/flint_numbers.h"

// A ball's ends moved outward to decimals at a scale fitted to its width:
// low / 10^decimals <= every number of the ball <= high / 10^decimals, with
// high - low a few units, so that the decimals say what the ball says and
// hardly more. An exact ball (radius 0) is no different: its one end is
// moved outward at a scale that its value sets, about 2^-(its precision).
struct DecimalEnclosure {
  Integer low;
  Integer high;
  long decimals = 0;
};

DecimalEnclosure decimalEnclosureOf(const ArbBall& ball);

// v * power rounded down or up to an integer, for an exact arf v and a
// power of ten (or any integer) `power`.
void scaledEnd(Integer& out, const arf_t v, const Integer& power, bool up);
