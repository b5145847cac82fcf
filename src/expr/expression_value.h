#pragma once

#include <memory>
#include <string_view>
#include <variant>

#include "expr/expression.h"
#include "flint/flint_numbers.h"

// A parsed expression target and what is known of its value before any
// precision is chosen: an expression of literals, + - * / and whole powers is
// an exact rational, and so is a logarithm of one with a rational value;
// anything else is enclosed by Arb on demand.
struct ExpressionValue {
  std::unique_ptr<ExprNode> root;
  bool rational = false;
  Rational exact;  // when rational
};

// Parses the text and evaluates it exactly when it is rational. An error
// (syntax, 1/0, a size limit) names its column.
std::variant<ExpressionValue, ExprError> prepareExpression(std::string_view text);
