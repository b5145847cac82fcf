#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pipeline/radar.h"

// Leading fractional characters on which ratio and target agree, provided
// their integer parts are identical texts; 0 when either has no '.'.
int32_t countExactDigits(std::string_view ratio, std::string_view target);

// Characters after the first '.' of the target; 0 when it has none.
int32_t lockDecimalCount(std::string_view target);

// The four-line summary of "Copia Report Completo", no line feed at the end.
std::string lockSummaryText(const LockResult& lock);
