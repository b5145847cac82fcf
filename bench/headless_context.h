#pragma once

#include <imgui.h>

// A Dear ImGui context that draws frames of the window's size without a
// window: no settings file, the font atlas built.
inline ImGuiContext* createHeadlessContext() {
  ImGuiContext* context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(1380, 860);
  io.DeltaTime = 1.0f / 60.0f;
  io.IniFilename = nullptr;
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  return context;
}
