/*
 * Defines the program's global state records and the small Dear ImGui text helpers used by the
 * panels. textLine joins a prefix and a value into one string and draws it with TextUnformatted,
 * so a '%' in the value is shown as is. textWrappedLine and textColoredLine wrap that call in a
 * pushed wrap position or text colour and pop it afterwards.
 */
#include "app/app.h"

#include <imgui_internal.h>

#include <string>

AppState appState;

int32_t rowClickCycles = 0;

PanelNotes panelNotes;

bool beginFramedChild(const char* id, const ImVec2& size) {
#if IMGUI_VERSION_NUM >= 19110
  // The flag's name depends on the compiled Dear ImGui release; the oldest branch passes the
  // border as a bool.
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
  // As ImGui::TextWrapped: wrap at the window edge unless a wrap position is
  // already pushed.
  const bool pushWrap = ImGui::GetCurrentContext()->CurrentWindow->DC.TextWrapPos < 0.0f;
  // A wrap position of 0 means the window's right edge. It is pushed only when none is active, so
  // a position pushed by the caller (as fullTextTooltip does) is kept.
  if (pushWrap) ImGui::PushTextWrapPos(0.0f);
  textLine(prefix, value);
  if (pushWrap) ImGui::PopTextWrapPos();
}

void textColoredLine(const ImVec4& colour, std::string_view prefix, std::string_view value) {
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  textLine(prefix, value);
  ImGui::PopStyleColor();
}
