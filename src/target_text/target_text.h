#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "bigint/big_int.h"

// The target-text rules shared by every stage: the normalised text, its value
// as a double (Stage 1) and as a scaled integer (Stage 2, the exact stage),
// whether it is a plain decimal, and how many decimals it has.

// The text without C-locale white space, with every ',' turned into '.'.
std::string normalizeTargetText(std::string_view text);

// The text without C-locale white space (the six characters isspace accepts
// in the C locale), and nothing else changed.
std::string removeWhiteSpace(std::string_view text);

// The decimals of a target: every character after the first '.' or ',' of
// the text counts as a place, whatever it is; 0 when there is none. On a
// normalised plain decimal these are its fraction digits.
int32_t placesAfterSeparator(std::string_view text);

// Leading fractional characters on which ratio and target agree, provided
// their integer parts are identical texts; 0 when either has no '.'. The
// lock's "cifre esatte" over placesAfterSeparator(target), and the points of
// its convergence, which must read the same.
int32_t countExactDigits(std::string_view ratio, std::string_view target);

// The decimals the Stage 2 cycle count reads: placesAfterSeparator, but 10
// when there is no separator, since a whole number asks for as many cycles as
// a ten-decimal target has always done.
int32_t decimalsForCycleCount(std::string_view text);

// The fewest Stage 2 cycles for a target with `decimals` decimals (0 to
// 10^9): 20 + trunc(decimals * 1.15), the product taken in double arithmetic,
// so that it lands just short of an integer for some counts (100 gives 134).
int32_t radarMinimumCycles(int32_t decimals);

// max(minCycles, radarMinimumCycles(decimalsForCycleCount(text))).
int32_t radarCycleCount(std::string_view text, int32_t minCycles);

// True when a normalised text is a plain decimal number: an optional sign,
// digits, and an optional '.' with digits after it, with at least one digit
// in all ("-3.25", "7", ".5", "5."). No exponent, no second point, no letters.
bool isPlainDecimal(std::string_view normalizedText);

// strtod in the C locale on the longest valid prefix of a normalised text;
// 0 when no prefix is valid.
double parseTargetValue(std::string_view normalizedText);

// The target times 10^scale as an integer, cut, read leniently as
// BigInt::parseFixed reads it: white space ignored, ',' as '.', any other
// non-digit dropped.
BigInt scaledTargetValue(std::string_view text, int32_t scale);
