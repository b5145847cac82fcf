#pragma once

#include <string_view>

#include <optional>

#include "cli/options.h"
#include "exact_output/exact_output.h"

// velmora-cli --exact: the exact stage on the target text, its output in the
// chosen format on standard output, or saved to --report PATH. Returns the
// exit status: 2 when the target is not a decimal number (one line on
// standard error, nothing on standard output), 1 when the output cannot be
// written.
int runExactCommand(const CliOptions& options, std::string_view targetText);

// The exact stage's options that the command line asks for.
ExactOptions exactOptions(const CliOptions& options);
// Marks in a result the options that its output names (the side, max-num).
void noteOptions(const CliOptions& options, ExactResult& result);

// The rows to write: those of `whole` when it holds them all (an expression,
// or a plot that needs every row), else the stage's on the decimal `target`
// as they come, each summary marked by noteOptions. The result refers to its
// arguments, which must outlive it.
ExactSource exactSourceOf(const CliOptions& options, const ExactOptions& stage,
                          std::string_view target, const std::optional<ExactResult>& whole);
