#include "app/frame_pacer.h"

namespace {

bool inputThisFrame(const ImGuiIO& io) {
  if (io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f) return true;
  if (io.MouseWheel != 0.0f || io.MouseWheelH != 0.0f) return true;
  if (io.InputQueueCharacters.Size > 0) return true;
  for (int b = 0; b < IM_ARRAYSIZE(io.MouseDown); ++b) {
    if (io.MouseDown[b] || io.MouseReleased[b]) return true;
  }
  for (int k = 0; k < IM_ARRAYSIZE(io.KeysDown); ++k) {
    // Held, or released this frame.
    if (io.KeysDown[k] || io.KeysDownDurationPrev[k] >= 0.0f) return true;
  }
  return false;
}

}  // namespace

double FramePacer::nextWait(const AppState& state) {
  const ImGuiIO& io = ImGui::GetIO();
  const bool resized = io.DisplaySize.x != displaySize_.x || io.DisplaySize.y != displaySize_.y;
  displaySize_ = io.DisplaySize;
  const bool workerScans = state.perpetual.running.load() && !state.perpetual.exactHit.load();
  const bool workerChanged = workerScans != workerScanned_;
  workerScanned_ = workerScans;
  if (resized || workerChanged || inputThisFrame(io)) {
    settleFrames_ = kSettleFrames;
  } else if (settleFrames_ > 0) {
    --settleFrames_;
  }
  if (workerScans || settleFrames_ > 0) return 0.0;
  // A running action: its progress line moves, and its end must show soon;
  // ten frames a second leave the processor to the action itself.
  if (state.actions.busy()) return kActionWaitSeconds;
  return io.WantTextInput ? kTextCursorWaitSeconds : kIdleWaitSeconds;
}
