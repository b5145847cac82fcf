// The expression's errors as the core gives them: a kind of message with its
// values, whose English is what velmora-cli has always printed. The texts
// below were written out by hand from the messages' wording, not from the
// formats' table; every kind the core can make is reached by one expression,
// through the same path as "Genera Espressione" and --expr take.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "expr/expression_error.h"
#include "expr/expression_parser.h"
#include "pipeline/expression_target.h"

namespace {

// One expression run through expressionTargetText at the given decimals and cap (in digits), with
// the error kind, the open question and the English text it must give. Cases that are not
// undecided carry kNo as their question, so their error's question must be kNone.
struct Case {
  std::string text;
  int32_t decimals;
  long capDigits;
  ExprMessage message;
  ExprMessage question;  // with kCannotDecide
  std::string english;
};

// The call must fail; on an unexpected success the digits it wrote are printed with the expression
// to show what came back. The error is returned as filled in either way, so the caller's checks on
// kind and text still run.
ExprError errorOf(const Case& c) {
  std::string digits;
  ExprError error;
  EXPECT_FALSE(expressionTargetText(c.text, c.decimals, c.capDigits, digits, error))
      << c.text << " gave " << digits;
  return error;
}

// Grows "1+1+…" two bytes at a time, so every size is odd and the loop ends one or two bytes past
// kMaxExpressionBytes. A limit of 8191, as in the expected English, gives 8193 bytes, the shortest
// text of this form that is too long.
std::string longerThanTheLimit() {
  std::string text = "1";
  while (text.size() <= kMaxExpressionBytes) text += "+1";
  return text;
}

// Short names keep each row of the table on few lines; kNo marks a case with no open question.
constexpr ExprMessage kNo = ExprMessage::kNone;
constexpr ExprMessage kUndecided = ExprMessage::kCannotDecide;

// At a cap of 10 digits (34 bits) a question the ball leaves open is asked
// once or twice, and the precision loop gives up at once.
std::string undecided(const std::string& question) {
  return "cannot decide " + question + " at 10 digits";
}

// Each case's kind and question go into one set, and every kind from 0 up to kExprMessageCount
// must then be present. A new ExprMessage value with no expression here, and no entry in the list
// of kinds out of reach, makes the test fail.
TEST(ExpressionErrorMessages, EveryKindTheCoreMakesKeepsTheCliEnglish) {
  using M = ExprMessage;
  // "1+" fills columns 1 and 2, so the 201st '(' stands at column 3 + 200 = 203. That is one level
  // past 200, which is where the expected message puts the error.
  const std::string tooDeep = "1+" + std::string(201, '(') + "1" + std::string(201, ')');
  // The cap is 1000 digits wherever a value is decided. It is 10 for the questions that must stay
  // open, since pi-pi and the like straddle their deciding point at every precision. The two
  // sin(pi/6) rows differ only in the cap: 10 digits runs out of precision, 50 digits finds the
  // value on the boundary.
  const Case cases[] = {
      // The four of the report first.
      {"sqr(2)", 10, 1000, M::kUnknownFunction, kNo, "column 1: unknown function 'sqr'"},
      {"2pi", 10, 1000, M::kMissingOperator, kNo,
       "column 2: missing operator before 'pi' (there is no implicit multiplication)"},
      {"1/0", 10, 1000, M::kDivisionByZero, kNo, "column 3: division by zero"},
      {"10^10^10", 10, 1000, M::kExactTooLarge, kNo,
       "column 1: the exact value needs more than 4194304 bits"},
      // The parser.
      {longerThanTheLimit(), 10, 1000, M::kTooLong, kNo, "longer than 8191 bytes"},
      {"", 10, 1000, M::kEmptyExpression, kNo, "column 1: empty expression"},
      {"2**3", 10, 1000, M::kDoubleStar, kNo,
       "column 2: '**' is not an operator; a power is written '^'"},
      {"1+", 10, 1000, M::kEndsEarly, kNo,
       "column 3: the expression ends where a number, a name or '(' is expected"},
      {"1+2)", 10, 1000, M::kUnexpectedExpectedOperator, kNo,
       "column 4: unexpected ')', expected an operator or the end"},
      {"1 + \xc3\xa9", 10, 1000, M::kUnexpectedExpectedOperand, kNo,
       "column 5: unexpected byte 0xc3, expected a number, a name or '('"},
      {"(1, 2)", 10, 1000, M::kUnexpectedExpectedClosing, kNo,
       "column 3: unexpected ',', expected ')'"},
      {".", 10, 1000, M::kNumberWithoutDigits, kNo, "column 1: a number needs at least one digit"},
      {"1e9999999", 10, 1000, M::kExponentOutOfRange, kNo,
       "column 2: the exponent of '1e9999999' is out of range (at most 1000000 either way)"},
      {"Pi", 10, 1000, M::kUpperCaseName, kNo, "column 1: names are lower case: 'Pi'"},
      {"pi(2)", 10, 1000, M::kConstantCalled, kNo, "column 1: 'pi' is a constant, not a function"},
      {"x+1", 10, 1000, M::kUnknownName, kNo, "column 1: unknown name 'x'"},
      {"sqrt 2", 10, 1000, M::kNeedsParentheses, kNo,
       "column 1: 'sqrt' needs its argument in parentheses"},
      {"sqrt(1, 2)", 10, 1000, M::kTakesArgument, kNo, "column 1: 'sqrt' takes 1 argument, not 2"},
      {"root(8)", 10, 1000, M::kTakesArguments, kNo, "column 1: 'root' takes 2 arguments, not 1"},
      {"log(1, 2, 3)", 10, 1000, M::kTakesArgumentsRange, kNo,
       "column 1: 'log' takes 1 or 2 arguments, not 3"},
      {"(1+2", 10, 1000, M::kNeverClosed, kNo, "column 1: '(' is never closed"},
      {tooDeep, 10, 1000, M::kTooDeep, kNo, "column 203: nested deeper than 200 levels"},
      // The evaluation.
      {"exp(2900000)*exp(2900000)", 10, 1000, M::kValueTooLarge, kNo,
       "column 1: the value is too large (above 2^4194304)"},
      {"pi/(1-1)", 10, 1000, M::kDivisionByZero, kNo, "column 4: division by zero"},
      {"0^-1", 10, 1000, M::kZeroToNegativePower, kNo,
       "column 1: division by zero: 0 to a negative power"},
      {"0^(-pi)", 10, 1000, M::kZeroToNonPositivePower, kNo,
       "column 1: 0 to a power that is not above 0"},
      {"(-8)^(1/3)", 10, 1000, M::kNegativeToFractionalPower, kNo,
       "column 1: a negative number to a power that is not a whole number"},
      {"pi^(10^10)", 10, 1000, M::kPowerTooLarge, kNo,
       "column 1: the power is too large (above 2^4194304)"},
      {"pi^-(10^10)", 10, 1000, M::kPowerTooSmall, kNo,
       "column 1: the power is too small (below 2^-4194304)"},
      {"exp(1e30)", 10, 1000, M::kExponentialOutOfRange, kNo,
       "column 1: the exponential is out of range (|x| above 2907269)"},
      {"ln(0)", 10, 1000, M::kDefinedAboveZero, kNo, "column 1: ln is defined only above 0"},
      {"log(2, -pi)", 10, 1000, M::kLogBaseDefinedAboveZero, kNo,
       "column 8: the base of log is defined only above 0"},
      {"log(5, 1)", 10, 1000, M::kLogToBaseOne, kNo, "column 8: log to base 1"},
      {"asin(2)", 10, 1000, M::kArcDefinedFromMinusOneToOne, kNo,
       "column 1: asin is defined only from -1 to 1"},
      {"root(2, 1/2)", 10, 1000, M::kRootDegree, kNo,
       "column 9: the degree of root must be a whole number from 1 to 1000000"},
      {"sqrt(-1)", 10, 1000, M::kSqrtDefinedFromZero, kNo,
       "column 1: sqrt is defined only from 0 up"},
      {"root(-1, 4)", 10, 1000, M::kEvenRootDefinedFromZero, kNo,
       "column 1: an even root is defined only from 0 up"},
      {"gamma(1e30)", 10, 1000, M::kGammaOutOfRange, kNo,
       "column 1: gamma is out of range (|x| above 100000)"},
      {"gamma(-3)", 10, 1000, M::kGammaPole, kNo, "column 1: gamma has a pole at 0, -1, -2, ..."},
      {"zeta(1)", 10, 1000, M::kZetaPole, kNo, "column 1: zeta has a pole at 1"},
      {"zeta(-1e30)", 10, 1000, M::kZetaOutOfRange, kNo,
       "column 1: zeta is out of range (x below -100000)"},
      // The questions no precision up to the cap answers.
      {"2^2097151*(e/e)*2^2097151*4", 10, 10, kUndecided, M::kWhetherValueBelowLimit,
       "column 1: " + undecided("whether the value is below 2^4194304")},
      {"1/(pi-pi)", 10, 10, kUndecided, M::kWhetherDivisorIsZero,
       "column 3: " + undecided("whether the divisor is 0")},
      {"0^(pi-pi)", 10, 10, kUndecided, M::kWhetherPowerOfZeroIsPositive,
       "column 3: " + undecided("whether the power of 0 is above 0")},
      {"(pi-pi)^pi", 10, 10, kUndecided, M::kWhetherFractionalPowerBaseIsPositive,
       "column 1: " + undecided("whether the base of a fractional power is above 0")},
      {"(pi-pi)^-1", 10, 10, kUndecided, M::kWhetherNegativePowerBaseIsZero,
       "column 1: " + undecided("whether the base of a negative power is 0")},
      {"tan(pi/2)", 10, 10, kUndecided, M::kWhetherTanArgumentIsPole,
       "column 1: " + undecided("whether the argument of tan is a pole")},
      {"asin(sin(pi/2))", 10, 10, kUndecided, M::kWhetherArcArgumentInRange,
       "column 1: " + undecided("whether the argument of asin lies in [-1, 1]")},
      {"exp(4194304*ln(2))", 10, 10, kUndecided, M::kWhetherExponentialInRange,
       "column 1: " + undecided("whether the exponential is in range")},
      {"ln(pi-pi)", 10, 10, kUndecided, M::kWhetherArgumentIsPositive,
       "column 1: " + undecided("whether the argument of ln is above 0")},
      {"log(2, pi-pi)", 10, 10, kUndecided, M::kWhetherLogBaseIsPositive,
       "column 8: " + undecided("whether the argument of the base of log is above 0")},
      {"log(2, pi-pi+1)", 10, 10, kUndecided, M::kWhetherLogBaseIsOne,
       "column 8: " + undecided("whether the base of log is 1")},
      {"sqrt(pi-pi)", 10, 10, kUndecided, M::kWhetherSqrtArgumentIsNegative,
       "column 1: " + undecided("whether the argument of sqrt is below 0")},
      {"root(pi-pi, 4)", 10, 10, kUndecided, M::kWhetherEvenRootArgumentIsNegative,
       "column 1: " + undecided("whether the argument of an even root is below 0")},
      {"gamma(100000+pi-pi)", 10, 10, kUndecided, M::kWhetherGammaArgumentInRange,
       "column 1: " + undecided("whether the argument of gamma is in range")},
      {"gamma(pi-pi)", 10, 10, kUndecided, M::kWhetherGammaArgumentIsPole,
       "column 1: " + undecided("whether the argument of gamma is a pole")},
      {"zeta(1+pi-pi)", 10, 10, kUndecided, M::kWhetherZetaArgumentIsOne,
       "column 1: " + undecided("whether the argument of zeta is 1")},
      {"zeta(-100000+pi-pi)", 10, 10, kUndecided, M::kWhetherZetaArgumentInRange,
       "column 1: " + undecided("whether the argument of zeta is in range")},
      // The cut, and the target box.
      {"sin(pi/6)", 10, 10, M::kPrecisionRanOut, kNo,
       "cannot cut the value to 10 decimals at 10 digits: the precision ran out, the value is "
       "only known to lie between 0.4999999999 and 0.5000000000; 0 decimals are certain; a "
       "higher --max-precision (at most 1000000) may decide it"},
      {"sin(pi/6)", 10, 50, M::kOnCutBoundary, kNo,
       "cannot cut the value to 10 decimals at 50 digits: it lies on or too near the boundary "
       "between 0.4999999999 and 0.5000000000; 0 decimals are certain"},
      // 1, 8000 zeros, the point and 200 decimals.
      {"10^8000", 200, 1000, M::kTargetTooLong, kNo,
       "the value to 200 decimals takes 8202 bytes, more than the target box's 8191"},
  };
  // A set, so a kind reached by several cases (division by zero comes from both "1/0" and
  // "pi/(1-1)") is counted once and the count check below can ask for exactly 1.
  std::set<ExprMessage> reached;
  for (const Case& c : cases) {
    // Only the first 40 bytes, so the 8193-byte sum and the 405-byte nesting do not flood a
    // failure's output.
    SCOPED_TRACE(c.text.substr(0, 40));
    // The checks below compare the kind, the question and the rendered English separately. A wrong
    // column or a wrong value therefore shows up in the text check even when the kind is right.
    const ExprError error = errorOf(c);
    EXPECT_EQ(error.message, c.message);
    EXPECT_EQ(error.question, c.question);
    EXPECT_EQ(error.text(), c.english);
    reached.insert(error.message);
    // Most cases add kNone here, and only the undecided ones add a real question, which is how
    // each question kind gets counted.
    reached.insert(error.question);
  }
  // Every kind is reached but the place (a part of the others), one question
  // that needs a ball of magnitude exactly 1 around 0, and the hint for the
  // largest cap, whose evaluation at a million digits takes minutes: those
  // two are written from their values in the next test.
  reached.insert({ExprMessage::kNone, ExprMessage::kAtColumn, ExprMessage::kWhetherPowerBaseIsZero,
                  ExprMessage::kPrecisionRanOutAtLargest});
  // The cast walks every integer below kExprMessageCount, so this holds only while the enum's
  // values run from 0 without gaps.
  for (int kind = 0; kind < kExprMessageCount; ++kind) {
    EXPECT_EQ(reached.count(static_cast<ExprMessage>(kind)), 1u) << "kind " << kind;
  }
}

TEST(ExpressionErrorMessages, KindsOutOfReachWriteTheirEnglishFromTheirValues) {
  // Built directly, with column 12 and the digits as the one value. The question is set
  // afterwards, as the constructor shown takes only the column, the kind and the values. No
  // expression reaches this question, because it needs a ball of magnitude exactly 1 around 0.
  ExprError open(12, ExprMessage::kCannotDecide, {"1000"});
  open.question = ExprMessage::kWhetherPowerBaseIsZero;
  EXPECT_EQ(open.text(),
            "column 12: cannot decide whether the base of the power is 0 at 1000 digits");

  // Column 0 gives no "column N: " prefix in the text. The values go in the order the message uses
  // them: decimals, digits, the low and high ends, and the certain decimals.
  const ExprError largest(0, ExprMessage::kPrecisionRanOutAtLargest,
                          {"10", "1000000", "-1.0000000000", "1.0000000000", "0"});
  // The tail names the largest --max-precision instead of suggesting a higher one, which is what
  // sets this kind apart from kPrecisionRanOut.
  EXPECT_EQ(largest.text(),
            "cannot cut the value to 10 decimals at 1000000 digits: the precision ran out, the "
            "value is only known to lie between -1.0000000000 and 1.0000000000; 0 decimals are "
            "certain; that is the largest --max-precision");
}

// Values are put in as they are: a "%" a user wrote stays one "%", and a
// format's own "%%" is one too.
TEST(ExpressionErrorMessages, ValuesAreNotReadAsFormats) {
  // The value "%s%%" is put in as written and is not expanded again. The format's own "%%" after
  // the second %s becomes one '%', giving "7%".
  EXPECT_EQ(filledFormat("a %s b %s%% c", {"%s%%", "7"}), "a %s%% b 7% c");
  // A value that looks like a printf directive stays as typed inside the quotes.
  EXPECT_EQ(ExprError(3, ExprMessage::kUnknownName, {"'%d'"}).text(),
            "column 3: unknown name '%d'");
}

}  // namespace
