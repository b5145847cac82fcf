#include "app/expression_generator.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "app/app.h"
#include "app/control_help.h"
#include "app/expression_error_text.h"
#include "app/language/language.h"
#include "expr/precision_loop.h"
#include "pipeline/expression_target.h"
#include "pipeline/pipeline_actions.h"

ExpressionGenerator expressionGenerator;

bool startExpressionJob(ExpressionGenerator& generator, AppState& state) {
  if (state.actions.busy()) return false;
  // A new evaluation answers for the field: the last one's error is over,
  // whatever this one ends in.
  generator.error = ExprError{};
  // What an expression costs is not known before it is evaluated: sin(pi),
  // whose digits are never decided, climbs to the precision cap. So it runs
  // on the worker, as the other long actions do.
  struct Outcome {
    bool ok = false;
    std::string text;
    ExprError error;
  };
  auto outcome = std::make_shared<Outcome>();
  ActionJob job;
  job.name = kExpressionJobName;
  job.run = [outcome, expression = std::string(generator.text),
             digits = state.constantDigits](ActionControl& control) {
    outcome->ok = expressionTargetText(expression, digits, kDefaultMaxPrecisionDigits,
                                       outcome->text, outcome->error, &control.cancelFlag());
  };
  job.finish = [&generator, &state, outcome] {
    if (outcome->ok) {
      generator.error = ExprError{};
      replaceTargetText(state, outcome->text);
    } else {
      generator.error = std::move(outcome->error);
    }
  };
  return state.actions.start(std::move(job));
}

void drawExpressionGenerator() {
  // Narrow enough that this row stays shorter than the parameters' row, the
  // widest, which sets how far the main window scrolls in a narrow window.
  ImGui::PushItemWidth(160);
  // The hint is an example of the field's own syntax, the same in every language.
  if (ImGui::InputTextWithHint("##espressione", "log(3)/log(2)", expressionGenerator.text,
                               sizeof(expressionGenerator.text))) {
    endExpressionError();
  }
  ImGui::PopItemWidth();
  char help[1024];
  std::snprintf(help, sizeof help, text(Word::kHelpExpressionField),
                static_cast<int>(kMaxExpressionBytes));
  controlHelp(help);
  ImGui::SameLine(0, 10);
  if (ImGui::Button(label(Word::kGenerateExpression))) {
    startExpressionJob(expressionGenerator, appState);
  }
  controlHelp(text(Word::kHelpGenerateExpression));
}

std::string expressionErrorLine() {
  if (!expressionGenerator.error.failed()) return {};
  return expressionErrorInWindow(expressionGenerator.error);
}

void endExpressionError() {
  expressionGenerator.error = ExprError{};
}
