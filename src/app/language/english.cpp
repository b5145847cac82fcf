// The window's words in English. Keep the order of words.h.

#include "app/language/language.h"

namespace {

// Each entry pairs a key with its text, and language.cpp places the text by key, so a key left out
// reads as an empty text. Texts with %s or %d are printf formats that must take the same values,
// in the same order and of the same kind, as the Italian table. kHelpExpressionField is the only
// one here with a %d; the others take only %s, so their numbers arrive already as text.
constexpr WordText kEnglish[] = {
    // The language switch and what every area shares.
    {Word::kLanguageLabel, "Language"},
    {Word::kLanguageItalian, "Italiano"},
    {Word::kLanguageEnglish, "English"},
    {Word::kLanguageHelp,
     "The window's language. The report, the clipboard and velmora-cli stay as they are."},
    {Word::kWindowTitle, "Velmora // Arms (Integers) + Hand (BigInt Base 10^9)"},
    {Word::kMainWindowName, "Integrated Pipeline: Integer Matrix -> BigInt Decimal Radar"},
    {Word::kCancelled, "Cancelled: the earlier results remain."},

    // The control panel.

    // The lock area, the Stage 1 table and the Mano panel.

    // The exact stage's window.

    // The gear-train window.

    // The plots.

    // Expression errors.
    {Word::kGenerateExpression, "Generate Expression"},
    {Word::kHelpExpressionField,
     "A formula, evaluated exactly with proven digits: decimal numbers (also 1.5e-3), + - * / ^ "
     "and parentheses; the constants pi, e (Euler's number, 2.718...), phi (the golden ratio), "
     "euler (the Euler-Mascheroni constant, 0.577...) and catalan; the functions sqrt cbrt exp "
     "ln log log2 log10 sin cos tan asin acos atan sinh cosh tanh gamma zeta, root(x, n) and "
     "log(x, b), with angles in radians. Names are lower case, with no implicit multiplication "
     "(2*pi, not 2pi); up to %d bytes."},
    {Word::kHelpGenerateExpression,
     "Writes the expression's value into the target with \"Constant Digits\" decimals (10 to "
     "8000), cut, never rounded. It runs in the background: \"Cancel\" stops it and leaves the "
     "target as it was."},
    {Word::kExprAtColumn, "column %s: %s"},
    {Word::kExprTooLong, "longer than %s bytes"},
    {Word::kExprEmptyExpression, "empty expression"},
    {Word::kExprDoubleStar, "'**' is not an operator; a power is written '^'"},
    {Word::kExprEndsEarly, "the expression ends where a number, a name or '(' is expected"},
    {Word::kExprUnexpectedExpectedOperator, "unexpected %s, expected an operator or the end"},
    {Word::kExprUnexpectedExpectedOperand, "unexpected %s, expected a number, a name or '('"},
    {Word::kExprUnexpectedExpectedClosing, "unexpected %s, expected ')'"},
    {Word::kExprMissingOperator,
     "missing operator before %s (there is no implicit multiplication)"},
    {Word::kExprNumberWithoutDigits, "a number needs at least one digit"},
    {Word::kExprExponentOutOfRange, "the exponent of %s is out of range (at most %s either way)"},
    {Word::kExprUpperCaseName, "names are lower case: %s"},
    {Word::kExprConstantCalled, "%s is a constant, not a function"},
    {Word::kExprUnknownFunction, "unknown function %s"},
    {Word::kExprUnknownName, "unknown name %s"},
    {Word::kExprNeedsParentheses, "%s needs its argument in parentheses"},
    {Word::kExprTakesArgument, "%s takes %s argument, not %s"},
    {Word::kExprTakesArguments, "%s takes %s arguments, not %s"},
    {Word::kExprTakesArgumentsRange, "%s takes %s or %s arguments, not %s"},
    {Word::kExprNeverClosed, "'(' is never closed"},
    {Word::kExprTooDeep, "nested deeper than %s levels"},
    {Word::kExprValueTooLarge, "the value is too large (above 2^%s)"},
    {Word::kExprDivisionByZero, "division by zero"},
    {Word::kExprZeroToNegativePower, "division by zero: 0 to a negative power"},
    {Word::kExprZeroToNonPositivePower, "0 to a power that is not above 0"},
    {Word::kExprNegativeToFractionalPower,
     "a negative number to a power that is not a whole number"},
    {Word::kExprPowerTooLarge, "the power is too large (above 2^%s)"},
    {Word::kExprPowerTooSmall, "the power is too small (below 2^-%s)"},
    {Word::kExprExponentialOutOfRange, "the exponential is out of range (|x| above %s)"},
    {Word::kExprDefinedAboveZero, "%s is defined only above 0"},
    {Word::kExprLogBaseDefinedAboveZero, "the base of log is defined only above 0"},
    {Word::kExprLogToBaseOne, "log to base 1"},
    {Word::kExprArcDefinedFromMinusOneToOne, "%s is defined only from -1 to 1"},
    {Word::kExprRootDegree, "the degree of root must be a whole number from 1 to %s"},
    {Word::kExprSqrtDefinedFromZero, "sqrt is defined only from 0 up"},
    {Word::kExprEvenRootDefinedFromZero, "an even root is defined only from 0 up"},
    {Word::kExprGammaOutOfRange, "gamma is out of range (|x| above %s)"},
    {Word::kExprGammaPole, "gamma has a pole at 0, -1, -2, ..."},
    {Word::kExprZetaPole, "zeta has a pole at 1"},
    {Word::kExprZetaOutOfRange, "zeta is out of range (x below -%s)"},
    {Word::kExprExactTooLarge, "the exact value needs more than %s bits"},
    {Word::kExprWhetherValueBelowLimit, "whether the value is below 2^%s"},
    {Word::kExprWhetherDivisorIsZero, "whether the divisor is 0"},
    {Word::kExprWhetherPowerOfZeroIsPositive, "whether the power of 0 is above 0"},
    {Word::kExprWhetherFractionalPowerBaseIsPositive,
     "whether the base of a fractional power is above 0"},
    {Word::kExprWhetherNegativePowerBaseIsZero, "whether the base of a negative power is 0"},
    {Word::kExprWhetherPowerBaseIsZero, "whether the base of the power is 0"},
    {Word::kExprWhetherTanArgumentIsPole, "whether the argument of tan is a pole"},
    {Word::kExprWhetherArcArgumentInRange, "whether the argument of %s lies in [-1, 1]"},
    {Word::kExprWhetherExponentialInRange, "whether the exponential is in range"},
    {Word::kExprWhetherArgumentIsPositive, "whether the argument of %s is above 0"},
    {Word::kExprWhetherLogBaseIsPositive, "whether the argument of the base of log is above 0"},
    {Word::kExprWhetherLogBaseIsOne, "whether the base of log is 1"},
    {Word::kExprWhetherSqrtArgumentIsNegative, "whether the argument of sqrt is below 0"},
    {Word::kExprWhetherEvenRootArgumentIsNegative,
     "whether the argument of an even root is below 0"},
    {Word::kExprWhetherGammaArgumentInRange, "whether the argument of gamma is in range"},
    {Word::kExprWhetherGammaArgumentIsPole, "whether the argument of gamma is a pole"},
    {Word::kExprWhetherZetaArgumentIsOne, "whether the argument of zeta is 1"},
    {Word::kExprWhetherZetaArgumentInRange, "whether the argument of zeta is in range"},
    {Word::kExprCannotDecide, "cannot decide %s at %s digits"},
    {Word::kExprPrecisionRanOut,
     "cannot cut the value to %s decimals at %s digits: the precision ran out, the value is "
     "only known to lie between %s and %s; %s decimals are certain"},
    {Word::kExprPrecisionRanOutAtLargest,
     "cannot cut the value to %s decimals at %s digits: the precision ran out, the value is "
     "only known to lie between %s and %s; %s decimals are certain"},
    {Word::kExprOnCutBoundary,
     "cannot cut the value to %s decimals at %s digits: it lies on or too near the boundary "
     "between %s and %s; %s decimals are certain"},
    {Word::kExprTargetTooLong,
     "the value to %s decimals takes %s bytes, more than the target box's %s"},
};

}  // namespace

// The count comes from the array itself, so adding or removing an entry needs no change here. The
// lookup ignores keys outside 0 to kWordCount.
WordTable englishWords() {
  return WordTable{kEnglish, static_cast<int>(sizeof kEnglish / sizeof kEnglish[0])};
}
