#pragma once

#include "cli/options.h"

// velmora-cli --targets-file PATH with --exact or --gears: the search on
// each line of the file, one target a line (a decimal, or else an
// expression), blank lines and lines starting with '#' skipped. The file is
// read a line at a time and each target's output written before the next is
// read, so memory holds one target's work. csv gets a first column `line`
// under one header; json becomes JSON Lines, one object a target with
// "line" first; text prints a block a target under "Line N:". A line that
// fails is named with its number on standard error, and in the output as
// {"line": N, "target": ..., "error": ...} (json) or "Line N: error: ..."
// (text); csv, a table of rows, leaves it out. Returns the exit status: 2
// when a line failed, 1 when the output cannot be written.
int runTargetsFileCommand(const CliOptions& options);
