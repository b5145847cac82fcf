#include "app/expression_generator.h"

#include "app/app.h"
#include "expr/precision_loop.h"
#include "pipeline/expression_target.h"

ExpressionGenerator expressionGenerator;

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
  if (ImGui::Button("Genera Espressione")) {
    std::string error;
    if (generateExpressionTarget(appState, expressionGenerator.text, kDefaultMaxPrecisionDigits,
                                 error)) {
      expressionGenerator.error.clear();
    } else {
      expressionGenerator.error = std::move(error);
    }
  }
  if (!expressionGenerator.error.empty()) {
    ImGui::SetCursorPosX(fieldX);
    textColoredLine(kTextRed, "", expressionGenerator.error);
  }
}
