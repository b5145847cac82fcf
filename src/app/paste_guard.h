#pragma once

#include <imgui.h>

#include <cstddef>
#include <optional>
#include <string>

// A text box of fixed capacity that takes a paste whole or not at all.
//
// Dear ImGui 1.86 pastes by deleting the selection first and only then
// checking that the paste fits the buffer; a paste that does not fit is
// dropped, so "select all, paste" of a text that is too long leaves the box
// empty. The guard looks at the paste before the box does:
//   1. a paste that fits goes in as it stands;
//   2. one that does not is stripped of C-locale white space (which the target
//      rules drop anyway, and of which a copied constant carries plenty in its
//      line breaks), and goes in stripped if it then fits;
//   3. otherwise the box is handed an empty paste, which it ignores: it keeps
//      its text and its selection, and the guard keeps a note of the refusal.
// A held shortcut's repeats paste while they fit and are dropped silently
// when not: they are the same paste again, not new ones to refuse.
// In cases 2 and 3 the box reads the chosen text through the clipboard getter,
// swapped for the one call, so that it still pastes by itself (with its undo
// record).
class PasteGuard {
 public:
  // ImGui::InputTextMultiline and ImGui::InputText (no flags, no callback)
  // behind the guard.
  bool inputTextMultiline(const char* label, char* buffer, size_t size, const ImVec2& boxSize);
  bool inputText(const char* label, char* buffer, size_t size);

  // One line about the last refused paste, in the window's language, until
  // the next edit of the box (its text changes, or a click activates it
  // again) or clear(); empty otherwise (and from then on).
  const std::string& note(const char* buffer);

  void clear();

 private:
  // The text the box must be handed for a paste in this frame: the clipboard
  // itself (nothing to swap), the stripped text, or an empty one. Only a
  // multi-line box keeps the line feeds of a paste.
  enum class Choice { kClipboard, kStripped, kNothing };
  Choice choosePaste(const char* label, const char* buffer, size_t size, bool multiline);
  void endNoteOnNewEdit();

  // The numbers of the last refused paste, which note() words.
  struct Refusal {
    size_t length;          // the paste's bytes
    size_t strippedLength;  // without white space
    size_t room;            // free in the box
    size_t capacity;        // the box's whole room
  };

  std::string stripped_;
  std::optional<Refusal> refusal_;
  std::string keptText_;
  std::string note_;
};
