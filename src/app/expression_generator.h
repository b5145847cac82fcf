#pragma once

#include <string>

#include "expr/expression_parser.h"
#include "pipeline/app_state.h"

inline constexpr char kExpressionJobName[] = "Espressione";

// "Genera Espressione": an expression field beside the four generators. The
// button fills the target box with the expression's "Cifre Costante"
// decimals, as a generator does; when the expression fails, the target keeps
// its text and the control panel's message line shows the error until the
// field is edited or the panel acts again.
struct ExpressionGenerator {
  char text[kMaxExpressionBytes + 1] = {};
  // Kept as the core gives it, and written in the window's language only
  // when shown.
  ExprError error;
};
extern ExpressionGenerator expressionGenerator;

// "Genera Espressione": evaluates the expression on `state.actions`; when it
// ends uncancelled its digits replace the target text, or its error shows.
// False when nothing was started.
bool startExpressionJob(ExpressionGenerator& generator, AppState& state);

// Drawn on the generators' line, after their buttons; it draws nothing
// else, so an error coming or going moves no control.
void drawExpressionGenerator();

// The control panel's message line shows the last expression error, in the
// window's language, until the next edit of the expression or action of the
// panel; empty when there is none.
std::string expressionErrorLine();
// Ends the expression's error: another action of the control panel started.
void endExpressionError();
