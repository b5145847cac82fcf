#pragma once

// Every word the window shows, by key. The texts live in one table per
// language (italian.cpp, english.cpp); a panel asks for them through
// language.h and never writes a user-facing text of its own, so that the
// whole window changes language at once.
//
// A text that takes values is a printf format, and both languages take the
// same values in the same order. The keys are grouped by the area that
// shows them; keep each table in the same order as this list.
enum class Word : int {
  // The language switch and what every area shares.
  kLanguageLabel,
  kLanguageItalian,
  kLanguageEnglish,
  kLanguageHelp,
  kWindowTitle,
  kMainWindowName,
  kCancelled,

  // The control panel.

  // The lock area, the Stage 1 table and the Mano panel.

  // The exact stage's window.

  // The gear-train window.

  // The plots.

  // Expression errors.
  kGenerateExpression,
  kHelpExpressionField,
  kHelpGenerateExpression,
  kExprAtColumn,
  kExprTooLong,
  kExprEmptyExpression,
  kExprDoubleStar,
  kExprEndsEarly,
  kExprUnexpectedExpectedOperator,
  kExprUnexpectedExpectedOperand,
  kExprUnexpectedExpectedClosing,
  kExprMissingOperator,
  kExprNumberWithoutDigits,
  kExprExponentOutOfRange,
  kExprUpperCaseName,
  kExprConstantCalled,
  kExprUnknownFunction,
  kExprUnknownName,
  kExprNeedsParentheses,
  kExprTakesArgument,
  kExprTakesArguments,
  kExprTakesArgumentsRange,
  kExprNeverClosed,
  kExprTooDeep,
  kExprValueTooLarge,
  kExprDivisionByZero,
  kExprZeroToNegativePower,
  kExprZeroToNonPositivePower,
  kExprNegativeToFractionalPower,
  kExprPowerTooLarge,
  kExprPowerTooSmall,
  kExprExponentialOutOfRange,
  kExprDefinedAboveZero,
  kExprLogBaseDefinedAboveZero,
  kExprLogToBaseOne,
  kExprArcDefinedFromMinusOneToOne,
  kExprRootDegree,
  kExprSqrtDefinedFromZero,
  kExprEvenRootDefinedFromZero,
  kExprGammaOutOfRange,
  kExprGammaPole,
  kExprZetaPole,
  kExprZetaOutOfRange,
  kExprExactTooLarge,
  kExprWhetherValueBelowLimit,
  kExprWhetherDivisorIsZero,
  kExprWhetherPowerOfZeroIsPositive,
  kExprWhetherFractionalPowerBaseIsPositive,
  kExprWhetherNegativePowerBaseIsZero,
  kExprWhetherPowerBaseIsZero,
  kExprWhetherTanArgumentIsPole,
  kExprWhetherArcArgumentInRange,
  kExprWhetherExponentialInRange,
  kExprWhetherArgumentIsPositive,
  kExprWhetherLogBaseIsPositive,
  kExprWhetherLogBaseIsOne,
  kExprWhetherSqrtArgumentIsNegative,
  kExprWhetherEvenRootArgumentIsNegative,
  kExprWhetherGammaArgumentInRange,
  kExprWhetherGammaArgumentIsPole,
  kExprWhetherZetaArgumentIsOne,
  kExprWhetherZetaArgumentInRange,
  kExprCannotDecide,
  kExprPrecisionRanOut,
  kExprPrecisionRanOutAtLargest,
  kExprOnCutBoundary,
  kExprTargetTooLong,

  kCount
};

inline constexpr int kWordCount = static_cast<int>(Word::kCount);
