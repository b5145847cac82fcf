#pragma once

#include <string>

#include "cli/options.h"

struct AppState;

// Puts the chosen target into state.targetText, as typing, pasting or a
// generator button would. Fails only when the target file cannot be read or
// is longer than the target box holds; `error` then names --target-file.
bool loadTargetText(const CliOptions& options, AppState& state, std::string& error);

// The file's bytes, line breaks and all, when it holds at most `limit` bytes.
bool readTargetFile(const std::string& path, size_t limit, std::string& text, std::string& error);
