#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What can go wrong with an expression target, as a kind of message and the
// values it names (a column, a name as written, a limit), not as finished
// text: velmora-cli prints the English of expressionErrorFormat below, and
// the window prints the same values in its own language. Each kind's text is
// a format whose "%s" take the values in order.
enum class ExprMessage : int {
  kNone,  // no error

  // "column %s: %s": the place, before any message that has one.
  kAtColumn,

  // The parser.
  kTooLong,
  kEmptyExpression,
  kDoubleStar,
  kEndsEarly,
  kUnexpectedExpectedOperator,
  kUnexpectedExpectedOperand,
  kUnexpectedExpectedClosing,
  kMissingOperator,
  kNumberWithoutDigits,
  kExponentOutOfRange,
  kUpperCaseName,
  kConstantCalled,
  kUnknownFunction,
  kUnknownName,
  kNeedsParentheses,
  kTakesArgument,
  kTakesArguments,
  kTakesArgumentsRange,
  kNeverClosed,
  kTooDeep,

  // The evaluation: errors of the true value, and size limits.
  kValueTooLarge,
  kDivisionByZero,
  kZeroToNegativePower,
  kZeroToNonPositivePower,
  kNegativeToFractionalPower,
  kPowerTooLarge,
  kPowerTooSmall,
  kExponentialOutOfRange,
  kDefinedAboveZero,
  kLogBaseDefinedAboveZero,
  kLogToBaseOne,
  kArcDefinedFromMinusOneToOne,
  kRootDegree,
  kSqrtDefinedFromZero,
  kEvenRootDefinedFromZero,
  kGammaOutOfRange,
  kGammaPole,
  kZetaPole,
  kZetaOutOfRange,
  kExactTooLarge,

  // The questions a ball may leave open; at the precision cap one becomes
  // kCannotDecide, whose first value is the question.
  kWhetherValueBelowLimit,
  kWhetherDivisorIsZero,
  kWhetherPowerOfZeroIsPositive,
  kWhetherFractionalPowerBaseIsPositive,
  kWhetherNegativePowerBaseIsZero,
  kWhetherPowerBaseIsZero,
  kWhetherTanArgumentIsPole,
  kWhetherArcArgumentInRange,
  kWhetherExponentialInRange,
  kWhetherArgumentIsPositive,
  kWhetherLogBaseIsPositive,
  kWhetherLogBaseIsOne,
  kWhetherSqrtArgumentIsNegative,
  kWhetherEvenRootArgumentIsNegative,
  kWhetherGammaArgumentInRange,
  kWhetherGammaArgumentIsPole,
  kWhetherZetaArgumentIsOne,
  kWhetherZetaArgumentInRange,
  kCannotDecide,

  // The cut to a number of decimals, and the target box.
  kPrecisionRanOut,
  kPrecisionRanOutAtLargest,
  kOnCutBoundary,
  kTargetTooLong,

  kCount
};

inline constexpr int kExprMessageCount = static_cast<int>(ExprMessage::kCount);

// An error with the column it points at (0 when it concerns the whole text).
struct ExprError {
  int32_t column = 0;
  ExprMessage message = ExprMessage::kNone;
  std::vector<std::string> values;
  // With kCannotDecide: the question left open, and its own values.
  ExprMessage question = ExprMessage::kNone;
  std::vector<std::string> questionValues;

  ExprError() = default;
  ExprError(int32_t at, ExprMessage kind, std::vector<std::string> with = {})
      : column(at), message(kind), values(std::move(with)) {}

  bool failed() const { return message != ExprMessage::kNone; }

  // In English, as velmora-cli prints it: "column 7: unknown function 'sqr'",
  // or the message alone.
  std::string text() const;
};

// The English format of a kind of message (kNone: "").
const char* expressionErrorFormat(ExprMessage message);

// The error written with the formats `formatOf` gives, one per kind: the
// place first when there is one, a question inside kCannotDecide.
using ExprMessageFormats = const char* (*)(ExprMessage message);
std::string expressionErrorText(const ExprError& error, ExprMessageFormats formatOf);

// `format` with each "%s" replaced by the next value ("%%" is "%"); a value
// with no "%s" left is not shown, a "%s" with no value left shows nothing.
std::string filledFormat(const char* format, const std::vector<std::string>& values);
