/*
 * Constructor copies the initial target text, terminator included, into targetText.
 */
#include "pipeline/app_state.h"

#include <cstring>

AppState::AppState() {
  static_assert(sizeof(kInitialTargetText) <= kTargetTextSize);
  std::memcpy(targetText, kInitialTargetText, sizeof(kInitialTargetText));
}
