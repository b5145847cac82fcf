#include "app/control_help.h"

#include <imgui.h>
#include <imgui_internal.h>

void controlHelp(const char* text) {
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(ImGui::GetFontSize() * 30.0f);
  ImGui::TextUnformatted(text);
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

void tableHeadersWithHelp(const char* const* helps) {
  ImGui::TableNextRow(ImGuiTableRowFlags_Headers, ImGui::TableGetHeaderRowHeight());
  const int columns = ImGui::TableGetColumnCount();
  for (int column = 0; column < columns; ++column) {
    if (!ImGui::TableSetColumnIndex(column)) continue;
    ImGui::PushID(column);
    ImGui::TableHeader(ImGui::TableGetColumnName(column));
    ImGui::PopID();
    if (helps[column] != nullptr) controlHelp(helps[column]);
  }
}
