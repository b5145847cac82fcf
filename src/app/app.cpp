#include "app/app.h"

#include <string>

#include "app/exact_panel.h"
#include "app/gears_panel.h"
#include "app/language/language.h"

AppState appState;

PanelNotes panelNotes;

void drawUserInterface(const ImVec2& size) {
  // A finished action's results reach the state before anything is drawn.
  appState.actions.collect();
  // The main window covers the framebuffer, and can be neither moved nor resized.
  ImGui::SetNextWindowPos(ImVec2(0, 0), 0, ImVec2(0, 0));
  ImGui::SetNextWindowSize(size, 0);
  ImGui::Begin(mainWindowName(), nullptr, kMainWindowFlags);
  const int32_t rowClickCycles = drawControlPanel();
  exactPanel.resultsTop = ImGui::GetCursorScreenPos().y;
  drawResultsPanels(rowClickCycles);
  ImGui::End();
  drawExactWindow();
  drawGearsWindow();
}

const char* mainWindowName() {
  return label(Word::kMainWindowName);
}

bool beginFramedChild(const char* id, const ImVec2& size) {
#if IMGUI_VERSION_NUM >= 19110
  return ImGui::BeginChild(id, size, ImGuiChildFlags_Borders);
#elif IMGUI_VERSION_NUM >= 19000
  return ImGui::BeginChild(id, size, ImGuiChildFlags_Border);
#else
  return ImGui::BeginChild(id, size, true);
#endif
}

namespace {

void textLine(std::string_view prefix, std::string_view value) {
  std::string line;
  line.reserve(prefix.size() + value.size());
  line.append(prefix).append(value);
  ImGui::TextUnformatted(line.data(), line.data() + line.size());
}

}  // namespace

void textWrappedLine(std::string_view prefix, std::string_view value) {
  // As ImGui::TextWrapped where no wrap position is pushed (no caller pushes
  // one): wrap at the edge of the window or cell.
  ImGui::PushTextWrapPos(0.0f);
  textLine(prefix, value);
  ImGui::PopTextWrapPos();
}

void textColoredLine(const ImVec4& colour, std::string_view prefix, std::string_view value) {
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  textLine(prefix, value);
  ImGui::PopStyleColor();
}
