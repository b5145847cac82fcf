/*
 * Turns an expression error from the core into a line in the window's language. The core's message
 * kinds are mapped one by one onto keys of the window's word table by expressionErrorWord.
 * windowFormat looks up the text of that key and gives an empty format when there is no key.
 * expressionErrorInWindow hands windowFormat to the core's expressionErrorText, which supplies the
 * error's own values, so this file adds only the words around them. No language is stored here:
 * each call reads the table as it stands then.
 */
#include "app/expression_error_text.h"

#include "app/language/language.h"

// Each named message kind returns its own key with the same suffix, for example kDivisionByZero
// gives Word::kExprDivisionByZero, so adding a kind means adding both its case here and its word
// in the table.
Word expressionErrorWord(ExprMessage message) {
  // No default: a kind of message added to the core without its words here
  // stops the build.
  switch (message) {
    // kNone and kCount both answer Word::kCount, the key that elsewhere means "no word", so
    // callers test a single value for the absence of a message.
    case ExprMessage::kNone:
    case ExprMessage::kCount:
      return Word::kCount;
    case ExprMessage::kAtColumn:
      return Word::kExprAtColumn;
    case ExprMessage::kTooLong:
      return Word::kExprTooLong;
    case ExprMessage::kEmptyExpression:
      return Word::kExprEmptyExpression;
    case ExprMessage::kDoubleStar:
      return Word::kExprDoubleStar;
    case ExprMessage::kEndsEarly:
      return Word::kExprEndsEarly;
    case ExprMessage::kUnexpectedExpectedOperator:
      return Word::kExprUnexpectedExpectedOperator;
    case ExprMessage::kUnexpectedExpectedOperand:
      return Word::kExprUnexpectedExpectedOperand;
    case ExprMessage::kUnexpectedExpectedClosing:
      return Word::kExprUnexpectedExpectedClosing;
    case ExprMessage::kMissingOperator:
      return Word::kExprMissingOperator;
    case ExprMessage::kNumberWithoutDigits:
      return Word::kExprNumberWithoutDigits;
    case ExprMessage::kExponentOutOfRange:
      return Word::kExprExponentOutOfRange;
    case ExprMessage::kUpperCaseName:
      return Word::kExprUpperCaseName;
    case ExprMessage::kConstantCalled:
      return Word::kExprConstantCalled;
    case ExprMessage::kUnknownFunction:
      return Word::kExprUnknownFunction;
    case ExprMessage::kUnknownName:
      return Word::kExprUnknownName;
    case ExprMessage::kNeedsParentheses:
      return Word::kExprNeedsParentheses;
    case ExprMessage::kTakesArgument:
      return Word::kExprTakesArgument;
    case ExprMessage::kTakesArguments:
      return Word::kExprTakesArguments;
    case ExprMessage::kTakesArgumentsRange:
      return Word::kExprTakesArgumentsRange;
    case ExprMessage::kNeverClosed:
      return Word::kExprNeverClosed;
    case ExprMessage::kTooDeep:
      return Word::kExprTooDeep;
    case ExprMessage::kValueTooLarge:
      return Word::kExprValueTooLarge;
    case ExprMessage::kDivisionByZero:
      return Word::kExprDivisionByZero;
    case ExprMessage::kZeroToNegativePower:
      return Word::kExprZeroToNegativePower;
    case ExprMessage::kZeroToNonPositivePower:
      return Word::kExprZeroToNonPositivePower;
    case ExprMessage::kNegativeToFractionalPower:
      return Word::kExprNegativeToFractionalPower;
    case ExprMessage::kPowerTooLarge:
      return Word::kExprPowerTooLarge;
    case ExprMessage::kPowerTooSmall:
      return Word::kExprPowerTooSmall;
    case ExprMessage::kExponentialOutOfRange:
      return Word::kExprExponentialOutOfRange;
    case ExprMessage::kDefinedAboveZero:
      return Word::kExprDefinedAboveZero;
    case ExprMessage::kLogBaseDefinedAboveZero:
      return Word::kExprLogBaseDefinedAboveZero;
    case ExprMessage::kLogToBaseOne:
      return Word::kExprLogToBaseOne;
    case ExprMessage::kArcDefinedFromMinusOneToOne:
      return Word::kExprArcDefinedFromMinusOneToOne;
    case ExprMessage::kRootDegree:
      return Word::kExprRootDegree;
    case ExprMessage::kSqrtDefinedFromZero:
      return Word::kExprSqrtDefinedFromZero;
    case ExprMessage::kEvenRootDefinedFromZero:
      return Word::kExprEvenRootDefinedFromZero;
    case ExprMessage::kGammaOutOfRange:
      return Word::kExprGammaOutOfRange;
    case ExprMessage::kGammaPole:
      return Word::kExprGammaPole;
    case ExprMessage::kZetaPole:
      return Word::kExprZetaPole;
    case ExprMessage::kZetaOutOfRange:
      return Word::kExprZetaOutOfRange;
    case ExprMessage::kExactTooLarge:
      return Word::kExprExactTooLarge;
    case ExprMessage::kWhetherValueBelowLimit:
      return Word::kExprWhetherValueBelowLimit;
    case ExprMessage::kWhetherDivisorIsZero:
      return Word::kExprWhetherDivisorIsZero;
    case ExprMessage::kWhetherPowerOfZeroIsPositive:
      return Word::kExprWhetherPowerOfZeroIsPositive;
    case ExprMessage::kWhetherFractionalPowerBaseIsPositive:
      return Word::kExprWhetherFractionalPowerBaseIsPositive;
    case ExprMessage::kWhetherNegativePowerBaseIsZero:
      return Word::kExprWhetherNegativePowerBaseIsZero;
    case ExprMessage::kWhetherPowerBaseIsZero:
      return Word::kExprWhetherPowerBaseIsZero;
    case ExprMessage::kWhetherTanArgumentIsPole:
      return Word::kExprWhetherTanArgumentIsPole;
    case ExprMessage::kWhetherArcArgumentInRange:
      return Word::kExprWhetherArcArgumentInRange;
    case ExprMessage::kWhetherExponentialInRange:
      return Word::kExprWhetherExponentialInRange;
    case ExprMessage::kWhetherArgumentIsPositive:
      return Word::kExprWhetherArgumentIsPositive;
    case ExprMessage::kWhetherLogBaseIsPositive:
      return Word::kExprWhetherLogBaseIsPositive;
    case ExprMessage::kWhetherLogBaseIsOne:
      return Word::kExprWhetherLogBaseIsOne;
    case ExprMessage::kWhetherSqrtArgumentIsNegative:
      return Word::kExprWhetherSqrtArgumentIsNegative;
    case ExprMessage::kWhetherEvenRootArgumentIsNegative:
      return Word::kExprWhetherEvenRootArgumentIsNegative;
    case ExprMessage::kWhetherGammaArgumentInRange:
      return Word::kExprWhetherGammaArgumentInRange;
    case ExprMessage::kWhetherGammaArgumentIsPole:
      return Word::kExprWhetherGammaArgumentIsPole;
    case ExprMessage::kWhetherZetaArgumentIsOne:
      return Word::kExprWhetherZetaArgumentIsOne;
    case ExprMessage::kWhetherZetaArgumentInRange:
      return Word::kExprWhetherZetaArgumentInRange;
    case ExprMessage::kCannotDecide:
      return Word::kExprCannotDecide;
    case ExprMessage::kPrecisionRanOut:
      return Word::kExprPrecisionRanOut;
    case ExprMessage::kPrecisionRanOutAtLargest:
      return Word::kExprPrecisionRanOutAtLargest;
    case ExprMessage::kOnCutBoundary:
      return Word::kExprOnCutBoundary;
    case ExprMessage::kTargetTooLong:
      return Word::kExprTargetTooLong;
  }
  // Reached only when `message` matches none of the cases, as an integer cast to ExprMessage
  // outside the listed kinds would; it answers "none", as kNone does, and gives the function a
  // return on every path.
  return Word::kCount;
}

namespace {

// Called by expressionErrorText for each message kind it words. The lookup happens at the time of
// the call, so the format follows whatever language the window has when the error is drawn, not
// when it was raised.
const char* windowFormat(ExprMessage message) {
  const Word word = expressionErrorWord(message);
  // kCount marks the absence of a word, not an entry of the table, so it is never passed to
  // text(); an empty format stands in for it. For example, kNone yields "" while kTooDeep yields
  // the current language's text of Word::kExprTooDeep.
  return word == Word::kCount ? "" : text(word);
}

}  // namespace

// The core builds the whole line from `error`, including its columns, names and limits, and asks
// windowFormat only for the wording of each kind. Calling this again after a language switch
// therefore gives the same values in new words.
std::string expressionErrorInWindow(const ExprError& error) {
  return expressionErrorText(error, windowFormat);
}
