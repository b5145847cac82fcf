#include "app/paste_guard.h"

#include <imgui_internal.h>

#include <cstdio>
#include <cstring>

#include "app/language/language.h"
#include "target_text/target_text.h"

namespace {

// The paste shortcuts as InputText in 1.86 reads them, key repeat included:
// Ctrl+V (Cmd+V with the macOS behaviours) and Shift+Insert. A held shortcut
// pastes again at every repeat; `repeat` tells such a paste from the first.
bool pasteShortcutPressed(bool& repeat) {
  const ImGuiIO& io = ImGui::GetIO();
  const bool command =
      io.ConfigMacOSXBehaviors ? (io.KeySuper && !io.KeyCtrl) : (io.KeyCtrl && !io.KeySuper);
  const bool shortcut = command && !io.KeyAlt && !io.KeyShift;
  const bool shiftOnly = io.KeyShift && !io.KeyCtrl && !io.KeyAlt && !io.KeySuper;
  int key = -1;
  if (shortcut && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_V))) {
    key = ImGui::GetKeyIndex(ImGuiKey_V);
  } else if (shiftOnly && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Insert))) {
    key = ImGui::GetKeyIndex(ImGuiKey_Insert);
  }
  if (key < 0) return false;
  repeat = !ImGui::IsKeyPressed(key, false);
  return true;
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
  bool repeat = false;
  if (state == nullptr || ImGui::GetActiveID() != id || !pasteShortcutPressed(repeat)) {
    return Choice::kClipboard;
  }
  const char* clipboard = ImGui::GetClipboardText();
  if (clipboard == nullptr) return Choice::kClipboard;

  // A held shortcut repeats the paste it began with: once the first one went
  // in, the box has less room for the next, and a refusal then would call the
  // paste that went in refused. Repeats go in while they fit and are dropped
  // without a word when not; the first paste's outcome stays what the note
  // says.
  if (!repeat) refusal_.reset();
  const size_t room = pasteRoom(*state, size);
  const size_t length = pastedBytes(clipboard, multiline);
  if (length <= room) return Choice::kClipboard;
  stripped_ = removeWhiteSpace(clipboard);
  const size_t strippedLength = pastedBytes(stripped_.c_str(), multiline);
  if (strippedLength <= room) return Choice::kStripped;
  if (repeat) return Choice::kNothing;

  refusal_ = Refusal{length, strippedLength, room, size - 1};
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
  if (ImGui::IsItemActivated()) refusal_.reset();
}

const std::string& PasteGuard::note(const char* buffer) {
  if (refusal_ && keptText_ != buffer) refusal_.reset();
  note_.clear();
  if (!refusal_) return note_;
  // Written at each call, in the window's language of the moment.
  const Refusal& r = *refusal_;
  char line[200];
  int written = std::snprintf(line, sizeof line, text(Word::kPasteRefused), r.length);
  const auto rest = [&] { return sizeof line - static_cast<size_t>(written); };
  if (r.strippedLength != r.length) {
    written += std::snprintf(line + written, rest(), text(Word::kPasteRefusedStripped),
                             r.strippedLength);
  }
  if (r.room == r.capacity) {
    std::snprintf(line + written, rest(), text(Word::kPasteRefusedLimit), r.room);
  } else {
    std::snprintf(line + written, rest(), text(Word::kPasteRefusedFree), r.room, r.capacity);
  }
  note_ = line;
  return note_;
}

void PasteGuard::clear() {
  stripped_.clear();
  refusal_.reset();
  keptText_.clear();
}
