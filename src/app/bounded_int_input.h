#pragma once

#include <cstdint>

// ImGui::InputInt (step 1, fast step 100) for a field with the range
// [minimum, maximum], which holds the field inside it after every frame.
//
// InputInt in Dear ImGui 1.86 reads the typed text with sscanf("%d"), which
// wraps a number past 32 bits (99999999999 becomes 1215752191), and applies
// its "+", "*" and "/" operators in int and float arithmetic that overflows
// the same way. Here the same widget edits a double instead: sscanf("%lf")
// reads any number the box can hold, the operators work in double arithmetic,
// and the result is clamped into the range, so an out-of-range entry lands on
// the nearer bound. A fraction is cut towards zero, as "%d" cuts it. The box
// shows the value with "%.0f", which prints an integer as "%d" does.
bool inputBoundedInt(const char* label, int32_t& value, int32_t minimum, int32_t maximum);
