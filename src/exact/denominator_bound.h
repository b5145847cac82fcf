#pragma once

#include <cstdint>
#include <string_view>

#include "bigint/big_int.h"

// The largest denominator of the exact stage as typed: a whole number of any
// length ("1000000", "000123") or a power of ten "10^K" with K at most
// kMaxBoundExponent; blanks around it are ignored. Zero is refused: the
// bound is at least 1. False for anything else, `bound` then unchanged.
inline constexpr int32_t kMaxBoundExponent = 1000000;

bool parseDenominatorBound(std::string_view text, BigInt& bound);
