#include "app/expression_generator.h"

#include <memory>
#include <string>
#include <utility>

#include "app/app.h"
#include "expr/precision_loop.h"
#include "pipeline/expression_target.h"
#include "pipeline/pipeline_actions.h"

ExpressionGenerator expressionGenerator;

bool startExpressionJob(ExpressionGenerator& generator, AppState& state) {
  if (state.actions.busy()) return false;
  // What an expression costs is not known before it is evaluated: sin(pi),
  // whose digits are never decided, climbs to the precision cap. So it runs
  // on the worker, as the other long actions do.
  struct Outcome {
    bool ok = false;
    std::string text, error;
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
      generator.error.clear();
      replaceTargetText(state, outcome->text);
    } else {
      generator.error = std::move(outcome->error);
    }
  };
  return state.actions.start(std::move(job));
}

void drawExpressionGenerator() {
  const float fieldX = ImGui::GetCursorPosX();
  // Narrow enough that this row stays shorter than the parameters' row, the
  // widest, which sets how far the main window scrolls in a narrow window.
  ImGui::PushItemWidth(160);
  ImGui::InputTextWithHint("##espressione", "log(3)/log(2)", expressionGenerator.text,
                           sizeof(expressionGenerator.text));
  ImGui::PopItemWidth();
  if (ImGui::IsItemHovered()) {
    ImGui::SetTooltip(
        "+ - * / ^ ( ), pi e phi euler catalan, sqrt cbrt exp ln log log2 log10\n"
        "sin cos tan asin acos atan sinh cosh tanh gamma zeta root(x,n) log(x,b)");
  }
  ImGui::SameLine(0, 10);
  if (ImGui::Button("Genera Espressione")) startExpressionJob(expressionGenerator, appState);
  if (!expressionGenerator.error.empty()) {
    ImGui::SetCursorPosX(fieldX);
    textColoredLine(kTextRed, "", expressionGenerator.error);
  }
}

std::string expressionErrorLine() {
  return expressionGenerator.error;
}

void endExpressionError() {
  expressionGenerator.error.clear();
}
