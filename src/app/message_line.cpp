/*
 * Lays out one row of parts that keeps a frame's height whether or not anything is placed on it.
 * The constructor puts down a zero-width dummy of button height and stays on its line. Each part
 * calls next(), which adds a 12 pixel gap after the first part. text() cuts a text too wide for
 * the rest of the row to whole UTF-8 characters plus "...". When nothing was placed, the
 * destructor ends the row itself.
 */
#include "app/message_line.h"

#include <string>

#include "app/control_help.h"
#include "app/full_text_tooltip.h"

MessageLine::MessageLine() {
  // A line as high as a button, whatever it will hold; the parts follow on it.
  ImGui::Dummy(ImVec2(0, ImGui::GetFrameHeight()));
  ImGui::SameLine(0, 0);
}

MessageLine::~MessageLine() {
  // When parts were placed, the last of them already ended the line; only an empty row still sits
  // after SameLine and needs NewLine.
  if (empty_) ImGui::NewLine();
}

void MessageLine::next() {
  if (!empty_) ImGui::SameLine(0, 12);
  empty_ = false;
}

void MessageLine::text(const ImVec4& colour, std::string_view text) {
  if (text.empty()) return;
  next();
  ImGui::AlignTextToFramePadding();
  const float room = ImGui::GetContentRegionAvail().x;
  std::string_view shown = text;
  bool cut = false;
  if (ImGui::CalcTextSize(text.data(), text.data() + text.size()).x > room) {
    // Whole characters only: never cut inside a UTF-8 sequence.
    const float dots = ImGui::CalcTextSize("...").x;
    size_t end = text.size();
    // The loop steps end back one whole character at a time, skipping continuation bytes, until
    // the prefix plus "..." fits; if nothing fits, end reaches 0 and only "..." is shown.
    while (end > 0) {
      do --end;
      while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
      if (ImGui::CalcTextSize(text.data(), text.data() + end).x + dots <= room) break;
    }
    shown = text.substr(0, end);
    cut = true;
  }
  ImGui::PushStyleColor(ImGuiCol_Text, colour);
  if (cut) {
    const std::string withDots = std::string(shown) + "...";
    ImGui::TextUnformatted(withDots.data(), withDots.data() + withDots.size());
  } else {
    ImGui::TextUnformatted(shown.data(), shown.data() + shown.size());
  }
  ImGui::PopStyleColor();
  if (cut && ImGui::IsItemHovered()) fullTextTooltip(text);
}

bool MessageLine::button(const char* label, const char* help) {
  next();
  const bool clicked = ImGui::Button(label);
  if (help != nullptr) controlHelp(help);
  return clicked;
}
