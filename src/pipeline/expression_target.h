#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "expr/expression_error.h"

struct AppState;

// "Genera Espressione" and velmora-cli --expr: the value of the expression
// with state.constantDigits decimals, cut toward zero and proven, replaces
// the target text as a generator button's text does. On failure `error`
// holds one line (with the column when there is one) and the target stays.
bool generateExpressionTarget(AppState& state, std::string_view expression, long maxPrecisionDigits,
                              std::string& error);

// The same text without the state, for a worker thread: true with the
// target's new text in `text`, or false with `error`. Once `cancel` (when
// given) is set, it stops between two evaluations and returns false with
// `error` emptied: a stop is not a failure to report.
bool expressionTargetText(std::string_view expression, int32_t constantDigits,
                          long maxPrecisionDigits, std::string& text, ExprError& error,
                          const std::atomic<bool>* cancel = nullptr);
// The same with the error in English, as velmora-cli prints it.
bool expressionTargetText(std::string_view expression, int32_t constantDigits,
                          long maxPrecisionDigits, std::string& text, std::string& error,
                          const std::atomic<bool>* cancel = nullptr);
