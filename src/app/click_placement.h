#pragma once

#include <imgui.h>

#include <deque>

// A click applies where it was made.
//
// The GLFW backend of Dear ImGui 1.86 reads the pointer once, when a frame
// starts, and a button from the event queue: a click whose pointer moved on
// before the next frame (a quick user, or a frame that took long) would land
// where the pointer is by then. So the window program reports each pointer
// move and button change as it is polled, and each frame takes the place of
// the oldest button change that no frame has seen yet, so that the press and
// the release each count where they happened.
class ClickPlacement {
 public:
  void pointerMoved(float x, float y) { pointer_ = ImVec2(x, y); }
  void buttonChanged() { pending_.push_back(pointer_); }
  // Between the backend's new frame and ImGui::NewFrame.
  void placeFrame(ImGuiIO& io) {
    if (pending_.empty()) return;
    io.MousePos = pending_.front();
    pending_.pop_front();
  }

 private:
  ImVec2 pointer_{-FLT_MAX, -FLT_MAX};
  std::deque<ImVec2> pending_;
};
