#pragma once

#include <imgui.h>

#include "pipeline/app_state.h"

// How long the frame loop may wait for input before it draws the next frame.
//
// Nothing on the screen moves by itself unless the perpetual worker runs:
// every other change follows an input. So the loop draws at once only while
//   - the worker scans (its rows and counter are shown live; after an exact
//     hit it sits still until STOP);
//   - a mouse button or a key is held (Dear ImGui repeats the step buttons
//     and keys by itself);
//   - input arrived, the display changed size, or the worker started or
//     stopped scanning, in one of the last kSettleFrames frames (a click's
//     effect, the worker's last rows and the tables' layout take two or
//     three frames to settle).
// While an action runs on the action worker it waits at most
// kActionWaitSeconds, so that the progress line moves and the results show
// soon after the action ends.
// Otherwise it waits for the next event: at most kTextCursorWaitSeconds while
// a text box is being edited, so that its cursor keeps blinking (visible for
// 0.8 s of every 1.2 s), and at most kIdleWaitSeconds else. Under Xvfb's
// software renderer a frame at the initial size costs about 15 ms of CPU, so
// an idle window stays under 1% of one core.
class FramePacer {
 public:
  static constexpr int kSettleFrames = 3;
  static constexpr double kTextCursorWaitSeconds = 0.3;
  static constexpr double kIdleWaitSeconds = 2.0;
  static constexpr double kActionWaitSeconds = 0.1;

  // Called once per frame between ImGui::NewFrame and ImGui::Render, while
  // this frame's input is still in ImGuiIO: the wait before the next frame,
  // 0 to draw it at once.
  double nextWait(const AppState& state);

 private:
  int settleFrames_ = kSettleFrames;
  bool workerScanned_ = false;
  ImVec2 displaySize_{0.0f, 0.0f};
};
