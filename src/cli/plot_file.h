#pragma once

#include <string>
#include <vector>

#include "exact/exact_stage.h"
#include "pipeline/app_state.h"

// --plot PATH: the window's plots as an SVG file, in their reset views. Each
// returns the exit code: 0, or kExitWriteFailed with one line on standard
// error naming the file and the system's reason.

// The pipeline's: Stage 1's error plot and the lock's convergence.
int writePipelinePlot(const std::string& path, const AppState& state);

// The exact stage's error plot.
int writeExactPlot(const std::string& path, const std::vector<ExactRow>& rows);
