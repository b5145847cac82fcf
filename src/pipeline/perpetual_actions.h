#pragma once

#include "pipeline/app_state.h"

// The perpetual range as the window and the tests drive it: started on the
// session's target and threshold, and its rows brought into the table once a
// frame.

// Clears the export's state and starts the worker on the target text, read as
// Stage 1 reads it, and the range threshold.
void startPerpetualRange(AppState& state);
// Brings the worker's rows into state.rangeRows when the counts of rows
// appended (kept and dropped) differ.
void syncPerpetualRows(AppState& state);
