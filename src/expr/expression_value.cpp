/*
 * Parses an expression and evaluates it exactly once, at preparation. A parse or exact-evaluation
 * error is returned in place of a value, and a rational result is stored with rational set;
 * otherwise only the tree is kept.
 */
#include "expr/expression_value.h"

#include <utility>

#include "expr/exact_rational.h"
#include "expr/expression_parser.h"

std::variant<ExpressionValue, ExprError> prepareExpression(std::string_view text) {
  ExprParseResult parsed = parseExpression(text);
  if (ExprError* error = std::get_if<ExprError>(&parsed)) return std::move(*error);
  ExpressionValue value;
  value.root = std::move(std::get<std::unique_ptr<ExprNode>>(parsed));
  ExactEvaluation exact = evaluateExactly(*value.root);
  if (exact.outcome == ExactOutcome::kError) return std::move(exact.error);
  if (exact.outcome == ExactOutcome::kRational) {
    value.rational = true;
    value.exact = std::move(exact.value);
  }
  return value;
}
