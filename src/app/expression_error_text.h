#pragma once

#include <string>

#include "app/language/words.h"
#include "expr/expression_error.h"

// An expression's error in the window's language, written when it is drawn,
// so that switching the language rewrites an error already on screen. The
// values are the core's (columns, names as written, limits); only the words
// around them come from the window's table.
std::string expressionErrorInWindow(const ExprError& error);

// The key of a kind of message; Word::kCount for kNone and kCount.
Word expressionErrorWord(ExprMessage message);
