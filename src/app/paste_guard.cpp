#include "app/paste_guard.h"

#include <imgui_internal.h>

#include <cstdio>
#include <cstring>

#include "target_text/target_text.h"

namespace {

// The paste shortcuts as InputText in 1.86 reads them, key repeat included:
// Ctrl+V (Cmd+V with the macOS behaviours) and Shift+Insert.
bool pasteShortcutPressed() {
  const ImGuiIO& io = ImGui::GetIO();
  const bool command =
      io.ConfigMacOSXBehaviors ? (io.KeySuper && !io.KeyCtrl) : (io.KeyCtrl && !io.KeySuper);
  const bool shortcut = command && !io.KeyAlt && !io.KeyShift;
  const bool shiftOnly = io.KeyShift && !io.KeyCtrl && !io.KeyAlt && !io.KeySuper;
  return (shortcut && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_V))) ||
         (shiftOnly && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Insert)));
}

// The bytes a paste adds to the box, counted as the box counts them: it
// decodes the text one UTF-8 character at a time, stops at a NUL, drops
// control characters (all but '\n' in a multi-line box) and stores the rest
// as UTF-8.
size_t pastedBytes(const char* text, bool multiline) {
  size_t bytes = 0;
  for (const char* s = text; *s != '\0';) {
    unsigned int c = 0;
    s += ImTextCharFromUtf8(&c, s, nullptr);
    if (c == 0) break;
    if (c < 0x20 && !(c == '\n' && multiline)) continue;
    const ImWchar w = static_cast<ImWchar>(c);
    bytes += static_cast<size_t>(ImTextCountUtf8BytesFromStr(&w, &w + 1));
  }
  return bytes;
}

// The box's free room for a paste now: its capacity less the terminator and
// the text that stays once the selection is deleted, in UTF-8 bytes.
size_t pasteRoom(const ImGuiInputTextState& state, size_t size) {
  const int first = ImMin(ImMin(state.Stb.select_start, state.Stb.select_end), state.CurLenW);
  const int last = ImMin(ImMax(state.Stb.select_start, state.Stb.select_end), state.CurLenW);
  const int selected =
      ImTextCountUtf8BytesFromStr(state.TextW.Data + first, state.TextW.Data + last);
  const size_t kept = static_cast<size_t>(state.CurLenA - selected);
  return kept + 1 < size ? size - 1 - kept : 0;
}

// Hands the box `text` as the clipboard's content for as long as it lives.
class ClipboardSwap {
 public:
  explicit ClipboardSwap(const char* text)
      : io_(ImGui::GetIO()), getter_(io_.GetClipboardTextFn), data_(io_.ClipboardUserData) {
    io_.GetClipboardTextFn = [](void* user) { return static_cast<const char*>(user); };
    io_.ClipboardUserData = const_cast<char*>(text);
  }
  ~ClipboardSwap() {
    io_.GetClipboardTextFn = getter_;
    io_.ClipboardUserData = data_;
  }
  ClipboardSwap(const ClipboardSwap&) = delete;
  ClipboardSwap& operator=(const ClipboardSwap&) = delete;

 private:
  ImGuiIO& io_;
  const char* (*getter_)(void*);
  void* data_;
};

}  // namespace

PasteGuard::Choice PasteGuard::choosePaste(const char* label, const char* buffer, size_t size,
                                           bool multiline) {
  // Only the active box pastes, and only in the frame of the shortcut.
  const ImGuiID id = ImGui::GetID(label);
  const ImGuiInputTextState* state = ImGui::GetInputTextState(id);
  if (state == nullptr || ImGui::GetActiveID() != id || !pasteShortcutPressed()) {
    return Choice::kClipboard;
  }
  const char* clipboard = ImGui::GetClipboardText();
  if (clipboard == nullptr) return Choice::kClipboard;

  note_.clear();
  const size_t room = pasteRoom(*state, size);
  const size_t length = pastedBytes(clipboard, multiline);
  if (length <= room) return Choice::kClipboard;
  stripped_ = removeWhiteSpace(clipboard);
  const size_t strippedLength = pastedBytes(stripped_.c_str(), multiline);
  if (strippedLength <= room) return Choice::kStripped;

  char line[160];
  int written = std::snprintf(line, sizeof line, "Non incollato: %zu caratteri", length);
  if (strippedLength != length) {
    written += std::snprintf(line + written, sizeof line - static_cast<size_t>(written),
                             " (%zu senza spazi)", strippedLength);
  }
  if (room == size - 1) {
    std::snprintf(line + written, sizeof line - static_cast<size_t>(written), ", limite %zu", room);
  } else {
    std::snprintf(line + written, sizeof line - static_cast<size_t>(written), ", liberi %zu su %zu",
                  room, size - 1);
  }
  note_ = line;
  keptText_ = buffer;
  return Choice::kNothing;
}

bool PasteGuard::inputTextMultiline(const char* label, char* buffer, size_t size,
                                    const ImVec2& boxSize) {
  const Choice choice = choosePaste(label, buffer, size, true);
  bool edited = false;
  if (choice == Choice::kClipboard) {
    edited = ImGui::InputTextMultiline(label, buffer, size, boxSize);
  } else {
    const ClipboardSwap swap(choice == Choice::kStripped ? stripped_.c_str() : "");
    edited = ImGui::InputTextMultiline(label, buffer, size, boxSize);
  }
  endNoteOnNewEdit();
  return edited;
}

bool PasteGuard::inputText(const char* label, char* buffer, size_t size) {
  const Choice choice = choosePaste(label, buffer, size, false);
  bool edited = false;
  if (choice == Choice::kClipboard) {
    edited = ImGui::InputText(label, buffer, size);
  } else {
    const ClipboardSwap swap(choice == Choice::kStripped ? stripped_.c_str() : "");
    edited = ImGui::InputText(label, buffer, size);
  }
  endNoteOnNewEdit();
  return edited;
}

void PasteGuard::endNoteOnNewEdit() {
  // A click into the box starts a new edit: the refusal is old news then.
  if (ImGui::IsItemActivated()) note_.clear();
}

const std::string& PasteGuard::note(const char* buffer) {
  if (!note_.empty() && keptText_ != buffer) note_.clear();
  return note_;
}

void PasteGuard::clear() {
  stripped_.clear();
  note_.clear();
  keptText_.clear();
}
