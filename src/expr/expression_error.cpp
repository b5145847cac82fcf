/*
 * Turns an ExprError, which is a message kind with its values, into text. expressionErrorFormat
 * maps each kind to an English format, and filledFormat substitutes values for its "%s" in order.
 * expressionErrorText combines them: a question's text becomes the first value of kCannotDecide,
 * and the whole message goes inside the kAtColumn format when a column is set. Because the format
 * table is a parameter, the same error values can be written with formats in another language;
 * ExprError::text passes the English table.
 */
#include "expr/expression_error.h"

// The "%s" of each format match, in order, the values the code that raises the error supplies, and
// the English words are fixed because scripts read them. Extra values are dropped and a "%s"
// without a value stays blank, so a count mismatch shows as missing text rather than a crash.
const char* expressionErrorFormat(ExprMessage message) {
  // velmora-cli's words: scripts read them, so they change only with it.
  switch (message) {
    // Neither kNone nor kCount names an error, so both have empty text; the return after the
    // switch gives the same for an integer cast to ExprMessage outside the enum.
    case ExprMessage::kNone:
    case ExprMessage::kCount:
      return "";
    case ExprMessage::kAtColumn:
      return "column %s: %s";
    case ExprMessage::kTooLong:
      return "longer than %s bytes";
    case ExprMessage::kEmptyExpression:
      return "empty expression";
    case ExprMessage::kDoubleStar:
      return "'**' is not an operator; a power is written '^'";
    case ExprMessage::kEndsEarly:
      return "the expression ends where a number, a name or '(' is expected";
    case ExprMessage::kUnexpectedExpectedOperator:
      return "unexpected %s, expected an operator or the end";
    case ExprMessage::kUnexpectedExpectedOperand:
      return "unexpected %s, expected a number, a name or '('";
    case ExprMessage::kUnexpectedExpectedClosing:
      return "unexpected %s, expected ')'";
    case ExprMessage::kMissingOperator:
      return "missing operator before %s (there is no implicit multiplication)";
    case ExprMessage::kNumberWithoutDigits:
      return "a number needs at least one digit";
    case ExprMessage::kExponentOutOfRange:
      return "the exponent of %s is out of range (at most %s either way)";
    case ExprMessage::kUpperCaseName:
      return "names are lower case: %s";
    case ExprMessage::kConstantCalled:
      return "%s is a constant, not a function";
    case ExprMessage::kUnknownFunction:
      return "unknown function %s";
    case ExprMessage::kUnknownName:
      return "unknown name %s";
    case ExprMessage::kNeedsParentheses:
      return "%s needs its argument in parentheses";
    case ExprMessage::kTakesArgument:
      return "%s takes %s argument, not %s";
    case ExprMessage::kTakesArguments:
      return "%s takes %s arguments, not %s";
    case ExprMessage::kTakesArgumentsRange:
      return "%s takes %s or %s arguments, not %s";
    case ExprMessage::kNeverClosed:
      return "'(' is never closed";
    case ExprMessage::kTooDeep:
      return "nested deeper than %s levels";
    case ExprMessage::kValueTooLarge:
      return "the value is too large (above 2^%s)";
    case ExprMessage::kDivisionByZero:
      return "division by zero";
    case ExprMessage::kZeroToNegativePower:
      return "division by zero: 0 to a negative power";
    case ExprMessage::kZeroToNonPositivePower:
      return "0 to a power that is not above 0";
    case ExprMessage::kNegativeToFractionalPower:
      return "a negative number to a power that is not a whole number";
    case ExprMessage::kPowerTooLarge:
      return "the power is too large (above 2^%s)";
    case ExprMessage::kPowerTooSmall:
      return "the power is too small (below 2^-%s)";
    case ExprMessage::kExponentialOutOfRange:
      return "the exponential is out of range (|x| above %s)";
    case ExprMessage::kDefinedAboveZero:
      return "%s is defined only above 0";
    case ExprMessage::kLogBaseDefinedAboveZero:
      return "the base of log is defined only above 0";
    case ExprMessage::kLogToBaseOne:
      return "log to base 1";
    case ExprMessage::kArcDefinedFromMinusOneToOne:
      return "%s is defined only from -1 to 1";
    case ExprMessage::kRootDegree:
      return "the degree of root must be a whole number from 1 to %s";
    case ExprMessage::kSqrtDefinedFromZero:
      return "sqrt is defined only from 0 up";
    case ExprMessage::kEvenRootDefinedFromZero:
      return "an even root is defined only from 0 up";
    case ExprMessage::kGammaOutOfRange:
      return "gamma is out of range (|x| above %s)";
    case ExprMessage::kGammaPole:
      return "gamma has a pole at 0, -1, -2, ...";
    case ExprMessage::kZetaPole:
      return "zeta has a pole at 1";
    case ExprMessage::kZetaOutOfRange:
      return "zeta is out of range (x below -%s)";
    // The one value is a bit count, not a digit count.
    case ExprMessage::kExactTooLarge:
      return "the exact value needs more than %s bits";
    case ExprMessage::kWhetherValueBelowLimit:
      return "whether the value is below 2^%s";
    case ExprMessage::kWhetherDivisorIsZero:
      return "whether the divisor is 0";
    case ExprMessage::kWhetherPowerOfZeroIsPositive:
      return "whether the power of 0 is above 0";
    case ExprMessage::kWhetherFractionalPowerBaseIsPositive:
      return "whether the base of a fractional power is above 0";
    case ExprMessage::kWhetherNegativePowerBaseIsZero:
      return "whether the base of a negative power is 0";
    case ExprMessage::kWhetherPowerBaseIsZero:
      return "whether the base of the power is 0";
    case ExprMessage::kWhetherTanArgumentIsPole:
      return "whether the argument of tan is a pole";
    case ExprMessage::kWhetherArcArgumentInRange:
      return "whether the argument of %s lies in [-1, 1]";
    case ExprMessage::kWhetherExponentialInRange:
      return "whether the exponential is in range";
    case ExprMessage::kWhetherArgumentIsPositive:
      return "whether the argument of %s is above 0";
    case ExprMessage::kWhetherLogBaseIsPositive:
      return "whether the argument of the base of log is above 0";
    case ExprMessage::kWhetherLogBaseIsOne:
      return "whether the base of log is 1";
    case ExprMessage::kWhetherSqrtArgumentIsNegative:
      return "whether the argument of sqrt is below 0";
    case ExprMessage::kWhetherEvenRootArgumentIsNegative:
      return "whether the argument of an even root is below 0";
    case ExprMessage::kWhetherGammaArgumentInRange:
      return "whether the argument of gamma is in range";
    case ExprMessage::kWhetherGammaArgumentIsPole:
      return "whether the argument of gamma is a pole";
    case ExprMessage::kWhetherZetaArgumentIsOne:
      return "whether the argument of zeta is 1";
    case ExprMessage::kWhetherZetaArgumentInRange:
      return "whether the argument of zeta is in range";
    // The first "%s" receives the open question's already filled text and the second the digit
    // count; expressionErrorText builds that value order.
    case ExprMessage::kCannotDecide:
      return "cannot decide %s at %s digits";
    case ExprMessage::kPrecisionRanOut:
      // Six values in order: decimals asked, digits used, the lower and upper ends of the
      // enclosure, decimals already certain, and the largest allowed max precision.
      return "cannot cut the value to %s decimals at %s digits: the precision ran out, the value "
             "is only known to lie between %s and %s; %s decimals are certain; a higher "
             "--max-precision (at most %s) may decide it";
    case ExprMessage::kPrecisionRanOutAtLargest:
      return "cannot cut the value to %s decimals at %s digits: the precision ran out, the value "
             "is only known to lie between %s and %s; %s decimals are certain; that is the "
             "largest --max-precision";
    case ExprMessage::kOnCutBoundary:
      return "cannot cut the value to %s decimals at %s digits: it lies on or too near the "
             "boundary between %s and %s; %s decimals are certain";
    case ExprMessage::kTargetTooLong:
      return "the value to %s decimals takes %s bytes, more than the target box's %s";
  }
  return "";
}

// Walks the format one character at a time. For example, "%s takes %s argument, not %s" with
// {"'sqrt'", "1", "2"} gives "'sqrt' takes 1 argument, not 2". A "%" followed by anything other
// than "%" or "s", including a trailing "%" (where p[1] is the terminator), is copied as is.
std::string filledFormat(const char* format, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;
  for (const char* p = format; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      out += '%';
      // Skips the second character of the pair; the loop's own increment then moves past it.
      ++p;
    } else if (p[0] == '%' && p[1] == 's') {
      if (next < values.size()) out += values[next];
      // Counts every "%s", even once the values have run out, so each later "%s" also stays empty
      // instead of taking a value meant for an earlier one.
      ++next;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

std::string expressionErrorText(const ExprError& error, ExprMessageFormats formatOf) {
  std::string message;
  if (error.question != ExprMessage::kNone) {
    // The question's text is placed ahead of the error's own values. For example, question
    // kWhetherDivisorIsZero with values {"100"} gives "cannot decide whether the divisor is 0 at
    // 100 digits".
    std::vector<std::string> values{filledFormat(formatOf(error.question), error.questionValues)};
    values.insert(values.end(), error.values.begin(), error.values.end());
    message = filledFormat(formatOf(error.message), values);
  } else {
    message = filledFormat(formatOf(error.message), error.values);
  }
  // A column of 0 or below means the error concerns the whole text, so there is no place prefix;
  // column 7 gives "column 7: " followed by the message.
  if (error.column <= 0) return message;
  return filledFormat(formatOf(ExprMessage::kAtColumn), {std::to_string(error.column), message});
}

std::string ExprError::text() const {
  return expressionErrorText(*this, expressionErrorFormat);
}
