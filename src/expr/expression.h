#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "expr/expression_error.h"

// An expression target as a tree, as the parser builds it from text such as
// "log(3)/log(2)" or "pi^2/6". Every node keeps the column (1-based, in
// bytes) where it starts, so that an error found while evaluating it can name
// the place in the text.

enum class ExprKind {
  kNumber,
  kConstant,
  kNegate,
  kAdd,
  kSubtract,
  kMultiply,
  kDivide,
  kPower,
  kCall
};

enum class ExprConstant { kPi, kE, kPhi, kEuler, kCatalan };

enum class ExprFunction {
  kSqrt,
  kCbrt,
  kExp,
  kLn,
  kLog,  // log(x) is ln x; log(x, b) the logarithm to base b
  kLog2,
  kLog10,
  kSin,
  kCos,
  kTan,
  kAsin,
  kAcos,
  kAtan,
  kSinh,
  kCosh,
  kTanh,
  kGamma,
  kZeta,
  kRoot,  // root(x, n), n a whole number
};

struct ExprNode {
  ExprKind kind = ExprKind::kNumber;
  int32_t column = 1;
  std::string literal;  // kNumber: the text as written, "1.5e-3"
  ExprConstant constant = ExprConstant::kPi;
  ExprFunction function = ExprFunction::kSqrt;
  std::vector<std::unique_ptr<ExprNode>> operands;  // in the order written
};

// The name of a function or a constant as written in the text.
const char* exprFunctionName(ExprFunction function);
const char* exprConstantName(ExprConstant constant);
