#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The target-text rules shared by Stage 1, the perpetual worker and every
// caller of Stage 2.

// The text without C-locale white space, with every ',' turned into '.'.
std::string normalizeTargetText(std::string_view text);

// The text without C-locale white space (the six characters isspace accepts
// in the C locale), and nothing else changed.
std::string removeWhiteSpace(std::string_view text);

// Characters after the first '.' or ',' of the text as typed; 10 when none.
int32_t targetDecimalCount(std::string_view text);

// The fewest Stage 2 cycles for a target with `decimals` decimals (0 to
// 10^9): 20 + trunc(decimals * 1.15), the product taken in double arithmetic,
// so that it lands just short of an integer for some counts (100 gives 134).
int32_t radarMinimumCycles(int32_t decimals);

// max(minCycles, radarMinimumCycles(targetDecimalCount(text))).
int32_t radarCycleCount(std::string_view text, int32_t minCycles);

// True when a normalised text is a plain decimal number: an optional sign,
// digits, and an optional '.' with digits after it, with at least one digit
// in all ("-3.25", "7", ".5", "5."). No exponent, no second point, no letters.
bool isPlainDecimal(std::string_view normalizedText);

// strtod in the C locale on the longest valid prefix of a normalised text;
// 0 when no prefix is valid.
double parseTargetValue(std::string_view normalizedText);
