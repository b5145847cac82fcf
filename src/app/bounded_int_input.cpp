/*
 * Edits an int32 field through a double-valued box, so a typed value past 32 bits is clamped
 * instead of wrapping.
 */
#include "app/bounded_int_input.h"

#include <imgui.h>

#include <cmath>

bool inputBoundedInt(const char* label, int32_t& value, int32_t minimum, int32_t maximum) {
  constexpr double kStep = 1.0;
  constexpr double kFastStep = 100.0;
  double edited = value;
  const bool changed =
      ImGui::InputScalar(label, ImGuiDataType_Double, &edited, &kStep, &kFastStep, "%.0f");
  // Cut towards zero, then clamped: -2.9 becomes -2 before the range check.
  const double whole = std::trunc(edited);
  if (!(whole >= minimum)) {  // also a NaN, which no typed text gives
    value = minimum;
  } else if (whole > maximum) {
    value = maximum;
  } else {
    value = static_cast<int32_t>(whole);
  }
  return changed;
}
