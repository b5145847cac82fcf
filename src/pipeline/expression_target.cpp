/*
 * Turns an expression into target text in three layers. The ExprError overload prepares the
 * expression, evaluates its digits with a possible cancel, and checks that the text fits the
 * target buffer. The string overload wraps it and turns the error into its text.
 * generateExpressionTarget wraps that one and writes the state's target only on success, so on any
 * failure the target stays as it was.
 */
#include "pipeline/expression_target.h"

#include <string>
#include <utility>
#include <variant>

#include "expr/expression_digits.h"
#include "pipeline/app_state.h"
#include "pipeline/pipeline_actions.h"

bool expressionTargetText(std::string_view expression, int32_t constantDigits,
                          long maxPrecisionDigits, std::string& text, ExprError& error,
                          const std::atomic<bool>* cancel) {
  auto prepared = prepareExpression(expression);
  if (ExprError* failure = std::get_if<ExprError>(&prepared)) {
    error = std::move(*failure);
    return false;
  }
  ExpressionDigits digits =
      expressionDigits(std::get<ExpressionValue>(prepared), constantDigits, maxPrecisionDigits,
                       cancel);
  // A stop leaves an empty ExprError, which tells callers a cancel from a real failure.
  if (digits.cancelled) {
    error = ExprError{};
    return false;
  }
  if (!digits.ok) {
    error = std::move(digits.error);
    return false;
  }
  // One byte of the buffer stays for the terminator, so 8191 characters is the longest text
  // accepted. The message carries the decimals asked for, the length obtained and that limit.
  if (digits.text.size() > kTargetTextSize - 1) {
    error = ExprError{0,
                      ExprMessage::kTargetTooLong,
                      {std::to_string(constantDigits), std::to_string(digits.text.size()),
                       std::to_string(kTargetTextSize - 1)}};
    return false;
  }
  text = std::move(digits.text);
  return true;
}

bool expressionTargetText(std::string_view expression, int32_t constantDigits,
                          long maxPrecisionDigits, std::string& text, std::string& error,
                          const std::atomic<bool>* cancel) {
  ExprError failure;
  if (expressionTargetText(expression, constantDigits, maxPrecisionDigits, text, failure, cancel)) {
    return true;
  }
  // After a stop the string stays empty rather than holding a message.
  error = failure.failed() ? failure.text() : std::string();
  return false;
}

bool generateExpressionTarget(AppState& state, std::string_view expression, long maxPrecisionDigits,
                              std::string& error) {
  std::string text;
  if (!expressionTargetText(expression, state.constantDigits, maxPrecisionDigits, text, error)) {
    return false;
  }
  replaceTargetText(state, text);
  return true;
}
