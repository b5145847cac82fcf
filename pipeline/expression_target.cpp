/*
 * Turns an expression into target text. prepareExpression yields either an ExprError or an
 * ExpressionValue, and the value's digits are taken at state.constantDigits decimals, limited by
 * maxPrecisionDigits. On any failure the reason goes into error, false is returned and the target
 * text is left as it was.
 */
#include "pipeline/expression_target.h"

#include <variant>

#include "expr/expression_digits.h"
#include "pipeline/app_state.h"
#include "pipeline/pipeline_actions.h"

bool generateExpressionTarget(AppState& state, std::string_view expression, long maxPrecisionDigits,
                              std::string& error) {
  auto prepared = prepareExpression(expression);
  if (const ExprError* failure = std::get_if<ExprError>(&prepared)) {
    error = failure->text();
    return false;
  }
  const ExpressionDigits digits = expressionDigits(std::get<ExpressionValue>(prepared),
                                                   state.constantDigits, maxPrecisionDigits);
  if (!digits.ok) {
    error = digits.error;
    return false;
  }
  // One byte of the box is kept for the terminator; a longer text is refused here rather than cut
  // short by writeTextBuffer.
  if (digits.text.size() > kTargetTextSize - 1) {
    error = "the value to " + std::to_string(state.constantDigits) + " decimals takes " +
            std::to_string(digits.text.size()) + " bytes, more than the target box's " +
            std::to_string(kTargetTextSize - 1);
    return false;
  }
  replaceTargetText(state, digits.text);
  return true;
}
