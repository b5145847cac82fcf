#pragma once

#include <imgui.h>

#include <string_view>

// Every area of the window (the control panel, the lock area, the exact
// window, the gear window) keeps one line for its notes, errors,
// confirmations and prompts. The line is there whether or not it holds
// anything, one frame high, so that a message coming or going moves no
// control; a text wider than what is left of the line is cut with "..." and
// shows whole on hover.
//
//   MessageLine line;              // at the place of the line
//   line.text(kTextRed, error);    // each part, left to right
//   if (line.button(...)) ...
//                                  // the destructor ends the line
class MessageLine {
 public:
  MessageLine();
  ~MessageLine();
  MessageLine(const MessageLine&) = delete;
  MessageLine& operator=(const MessageLine&) = delete;

  void text(const ImVec4& colour, std::string_view text);
  // A button on the line, with its tooltip; true when clicked.
  bool button(const char* label, const char* help);
  // The place of the next part, for a caller that draws one of its own.
  void next();

 private:
  bool empty_ = true;
};
