#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stage2/radar.h"
// countExactDigits, the lock's "cifre esatte", is a target-text rule: Stage 2
// counts with it too.
#include "target_text/target_text.h"

// The labels of the lock's lines in the summary, the report and the window:
// 14 characters each, so that the values start in one column.
inline constexpr std::string_view kNumeratorLabel = "Numeratore:   ";
inline constexpr std::string_view kDenominatorLabel = "Denominatore: ";
inline constexpr std::string_view kRatioLabel = "Rapporto:     ";
inline constexpr std::string_view kTargetLabel = "Target:       ";

// The four-line summary of "Copia Report Completo", no line feed at the end.
std::string lockSummaryText(const LockResult& lock);
