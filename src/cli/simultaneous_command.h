#pragma once

#include "cli/options.h"

// velmora-cli --simultaneous 'E1; E2; ...' or --edo 'R1, R2, ...': the rows
// of one denominator shared by every target, in the chosen format on
// standard output or saved to --report PATH. Returns the exit status: 2 for
// a bad target, weight or ratio (one line on standard error), 1 when the
// output cannot be written.
int runSimultaneousCommand(const CliOptions& options);
