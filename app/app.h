#pragma once

#include <imgui.h>

#include "pipeline/app_state.h"

// The one state record of the window program.
extern AppState appState;

// Text colours shared by the panels.
inline constexpr ImVec4 kTextBlue{0.22f, 0.74f, 0.97f, 1.0f};
inline constexpr ImVec4 kTextAmber{0.98f, 0.75f, 0.14f, 1.0f};
inline constexpr ImVec4 kTextGreen{0.29f, 0.87f, 0.50f, 1.0f};

// The two halves of the main window, drawn once per frame in this order.
void drawControlPanel();
void drawResultsPanels();

// The final-lock area and the Mano panel, drawn by drawResultsPanels.
void drawFinalLock();
void drawHandPanel();

// A framed child region on every Dear ImGui release: before child-region flags
// the border was a bool; from 1.90 on it is ImGuiChildFlags_Borders.
bool beginFramedChild(const char* id, const ImVec2& size);
