// A cancel flag stops the precision loop between evaluations and turns every
// caller's outcome into "stopped": no value, no error text, and never an
// answer from a question asked while the flag was set.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <variant>

#include "real_interval/expression_stage.h"
#include "expr/expression_digits.h"
#include "expr/expression_value.h"
#include "expr/precision_loop.h"
#include "pipeline/expression_target.h"

namespace {

ExpressionValue valueOf(const char* text) {
  auto prepared = prepareExpression(text);
  return std::move(std::get<ExpressionValue>(prepared));
}

TEST(ExpressionCancelTest, TheLoopStopsBeforeTheNextEvaluation) {
  // 1 + sin(pi) straddles 1 at every precision: uncancelled, it climbs to the cap.
  const ExpressionValue value = valueOf("1+sin(pi)");
  std::atomic<bool> cancel{true};
  int asked = 0;
  const auto never = [&](const ArbBall&) {
    ++asked;
    return false;
  };
  Enclosure enclosure = encloseUntil(*value.root, 64, 100000, never, &cancel);
  EXPECT_EQ(enclosure.outcome, EnclosureOutcome::kCancelled);
  EXPECT_EQ(asked, 0);

  // Set during the second question, whose answer then does not count.
  cancel = false;
  asked = 0;
  enclosure = encloseUntil(
      *value.root, 64, 100000,
      [&](const ArbBall&) {
        if (++asked == 2) cancel = true;
        return asked == 2;
      },
      &cancel);
  EXPECT_EQ(enclosure.outcome, EnclosureOutcome::kCancelled);
  EXPECT_EQ(asked, 2);

  // An unset flag changes nothing: the cap is reached, undecided.
  cancel = false;
  asked = 0;
  enclosure = encloseUntil(*value.root, 64, 100, never, &cancel);
  EXPECT_EQ(enclosure.outcome, EnclosureOutcome::kUndecided);
  EXPECT_EQ(asked, 4);  // 64, 128 and 256 bits, then the cap's 333
}

// Each caller sees the cancel as a stop, with nothing to show; a rational
// needs no evaluation and is unaffected in the digits, but the exact stage's
// rows of one are cut short by the flag and are not given either.
TEST(ExpressionCancelTest, CallersReportAStopWithNoTextAndNoError) {
  std::atomic<bool> cancel{true};
  const ExpressionDigits digits = expressionDigits(valueOf("zeta(3)"), 100, 100000, &cancel);
  EXPECT_TRUE(digits.cancelled);
  EXPECT_FALSE(digits.ok);
  EXPECT_FALSE(digits.error.failed());
  EXPECT_EQ(digits.text, "");

  std::string text = "untouched", error;
  EXPECT_FALSE(expressionTargetText("gamma(1/3)", 8000, 100000, text, error, &cancel));
  EXPECT_EQ(text, "untouched");
  EXPECT_EQ(error, "");
  EXPECT_TRUE(expressionTargetText("1/8", 10, 100000, text, error, &cancel));
  EXPECT_EQ(text, "0.1250000000");

  ExactOptions options;
  options.cancel = &cancel;
  for (const char* expression : {"log(3)/log(2)", "1/8", "1/3"}) {
    const ExpressionStageOutcome outcome =
        computeExpressionApproximations(expression, options, 100000);
    EXPECT_TRUE(outcome.cancelled) << expression;
    EXPECT_FALSE(outcome.result.has_value()) << expression;
    EXPECT_EQ(outcome.error, "") << expression;
  }

  // A syntax error is found before anything is evaluated, and still shows.
  text.clear();
  EXPECT_FALSE(expressionTargetText("sqr(2)", 10, 100000, text, error, &cancel));
  EXPECT_EQ(error, "column 1: unknown function 'sqr'");
}

}  // namespace
