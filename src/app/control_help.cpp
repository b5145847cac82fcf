/*
 * Draws hover help for controls and table headers. It places each tooltip itself, above the
 * hovered item and inside the display.
 */
#include "app/control_help.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

namespace {

// Where the tooltip of the hovered item goes, as its top-left corner.
ImVec2 tooltipPlace(const char* text, float wrapX) {
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  const ImVec2 textSize = ImGui::CalcTextSize(text, nullptr, false, wrapX - style.WindowPadding.x);
  const ImVec2 size(textSize.x + style.WindowPadding.x * 2, textSize.y + style.WindowPadding.y * 2);
  const ImVec2 itemMin = ImGui::GetItemRectMin();
  const ImVec2 itemMax = ImGui::GetItemRectMax();
  const float gap = style.ItemSpacing.y;
  // Above the item first. When that would cross the top, the tooltip goes below the item, pulled
  // up so it still fits the screen's bottom.
  float y = itemMin.y - gap - size.y;
  if (y < 0) y = std::min(itemMax.y + gap, screen.y - size.y);
  const float x = std::min(itemMin.x, screen.x - size.x);
  // Zero is applied last, so a tooltip larger than the screen starts at its top-left corner.
  return ImVec2(std::max(x, 0.0f), std::max(y, 0.0f));
}

}  // namespace

void controlHelp(const char* text) {
  // Disabled controls still show their help.
  if (!ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) return;
  const float wrapX = ImGui::GetFontSize() * 30.0f;
  ImGui::SetNextWindowPos(tooltipPlace(text, wrapX));
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(wrapX);
  ImGui::TextUnformatted(text);
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

void tableHeadersWithHelp(const char* const* helps) {
  ImGui::TableNextRow(ImGuiTableRowFlags_Headers, ImGui::TableGetHeaderRowHeight());
  const int columns = ImGui::TableGetColumnCount();
  for (int column = 0; column < columns; ++column) {
    // Columns that are not shown are skipped. PushID keeps headers with equal names apart.
    if (!ImGui::TableSetColumnIndex(column)) continue;
    ImGui::PushID(column);
    ImGui::TableHeader(ImGui::TableGetColumnName(column));
    ImGui::PopID();
    if (helps[column] != nullptr) controlHelp(helps[column]);
  }
}
