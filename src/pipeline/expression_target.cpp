#include "pipeline/expression_target.h"

#include <utility>
#include <variant>

#include "expr/expression_digits.h"
#include "pipeline/app_state.h"
#include "pipeline/pipeline_actions.h"

bool expressionTargetText(std::string_view expression, int32_t constantDigits,
                          long maxPrecisionDigits, std::string& text, std::string& error,
                          const std::atomic<bool>* cancel) {
  auto prepared = prepareExpression(expression);
  if (const ExprError* failure = std::get_if<ExprError>(&prepared)) {
    error = failure->text();
    return false;
  }
  ExpressionDigits digits =
      expressionDigits(std::get<ExpressionValue>(prepared), constantDigits, maxPrecisionDigits,
                       cancel);
  if (digits.cancelled) {
    error.clear();
    return false;
  }
  if (!digits.ok) {
    error = digits.error;
    return false;
  }
  if (digits.text.size() > kTargetTextSize - 1) {
    error = "the value to " + std::to_string(constantDigits) + " decimals takes " +
            std::to_string(digits.text.size()) + " bytes, more than the target box's " +
            std::to_string(kTargetTextSize - 1);
    return false;
  }
  text = std::move(digits.text);
  return true;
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
