#include "app/full_text_tooltip.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/language/language.h"

namespace {

// The part of `text` that fits `lines` lines at the current wrap width; all
// of it when it fits.
std::string_view fittingPart(std::string_view text, float width, int& lines) {
  const ImFont* font = ImGui::GetFont();
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && lines > 0) {
    const char* lineEnd = font->CalcWordWrapPositionA(1.0f, begin, end, width);
    if (lineEnd == begin) ++lineEnd;  // one glyph wider than the width
    while (lineEnd < end && *lineEnd == '\n') ++lineEnd;
    begin = lineEnd;
    --lines;
  }
  return text.substr(0, static_cast<size_t>(begin - text.data()));
}

void wrappedPart(std::string_view text, float width, int& lines, bool& cut) {
  if (text.empty() || lines <= 0) {
    cut = cut || !text.empty();
    return;
  }
  const std::string_view part = fittingPart(text, width, lines);
  ImGui::TextUnformatted(part.data(), part.data() + part.size());
  if (part.size() < text.size()) cut = true;
}

}  // namespace

float tooltipWrapWidth(float displayWidth) {
  return std::max(200.0f, std::min(displayWidth - 60.0f, ImGui::GetFontSize() * 48.0f));
}

void fullTextTooltip(std::string_view first, std::string_view second) {
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  const float width = tooltipWrapWidth(display.x);
  // Lines that fit the display, less room for the cut note and the padding.
  int lines = std::max(3, static_cast<int>((display.y - 80.0f) / ImGui::GetTextLineHeight()) - 2);
  bool cut = false;
  ImGui::BeginTooltip();
  ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
  wrappedPart(first, width, lines, cut);
  wrappedPart(second, width, lines, cut);
  if (cut) ImGui::TextDisabled("%s", text(Word::kTooltipCut));
  ImGui::PopTextWrapPos();
  ImGui::EndTooltip();
}

void copyTextMenu(const char* id, const std::string& text) {
  if (ImGui::BeginPopupContextItem(id)) {
    if (ImGui::MenuItem(label(Word::kCopyValue))) ImGui::SetClipboardText(text.c_str());
    ImGui::EndPopup();
  }
}
