#pragma once

#include <memory>
#include <string_view>
#include <variant>

#include "expr/expression.h"

// The grammar, lowest precedence first:
//   sum     = product (("+" | "-") product)*
//   product = unary (("*" | "/") unary)*
//   unary   = "-" unary | power            so -2^2 = -(2^2)
//   power   = primary ("^" unary)?         right-associative: 2^3^2 = 2^9
//   primary = number | constant | function "(" sum ("," sum)* ")" | "(" sum ")"
// Numbers are decimal with an optional exponent ("1.5e-3", ".5", "2.");
// names are lower case; blanks (space, tab) separate tokens anywhere. There
// is no implicit multiplication ("2pi", "pi pi") and no "**".

inline constexpr size_t kMaxExpressionBytes = 8191;
inline constexpr int kMaxExpressionDepth = 200;
// |K| in a literal's exponent "eK": larger ones would make numbers of
// millions of digits from a few characters.
inline constexpr int64_t kMaxLiteralExponent = 1000000;

using ExprParseResult = std::variant<std::unique_ptr<ExprNode>, ExprError>;

ExprParseResult parseExpression(std::string_view text);
