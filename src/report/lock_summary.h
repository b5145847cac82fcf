#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stage2/radar.h"

// The labels of the lock's lines in the summary, the report and the window:
// 14 characters each, so that the values start in one column.
inline constexpr std::string_view kNumeratorLabel = "Numeratore:   ";
inline constexpr std::string_view kDenominatorLabel = "Denominatore: ";
inline constexpr std::string_view kRatioLabel = "Rapporto:     ";
inline constexpr std::string_view kTargetLabel = "Target:       ";

// Leading fractional characters on which ratio and target agree, provided
// their integer parts are identical texts; 0 when either has no '.'.
int32_t countExactDigits(std::string_view ratio, std::string_view target);

// The four-line summary of "Copia Report Completo", no line feed at the end.
std::string lockSummaryText(const LockResult& lock);
