#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

// The real panels in a Dear ImGui context without a window or a GPU: each
// frame runs exactly the per-frame sequence of the window program, and input
// goes in as the GLFW backend would hand it over (mouse position and button,
// characters, key states).
class HeadlessUi {
 public:
  static constexpr float kWidth = 1380.0f;
  static constexpr float kHeight = 860.0f;

  HeadlessUi();
  ~HeadlessUi();
  HeadlessUi(const HeadlessUi&) = delete;
  HeadlessUi& operator=(const HeadlessUi&) = delete;

  // The display the frames are drawn on: kWidth x kHeight unless a test
  // asks for another size (and puts it back). Widget positions found before
  // are forgotten.
  void setDisplaySize(const ImVec2& size);
  ImVec2 displaySize() const { return size_; }

  // One frame: row sync, the main window with both panels, the exact
  // stage's window when open, render.
  // `afterNewFrame` runs where the window program asks its frame pacer.
  void frame(const std::function<void()>& afterNewFrame = nullptr);
  // One frame, returning the text it put on screen (labels, notes, box
  // contents, tooltips, popups), read back from the glyphs of its draw data:
  // runs of glyphs in drawing order, a blank for any gap between two glyphs
  // (several blanks show as one), a line feed where a run starts afresh.
  std::string frameText();

  // Draws frames until the action worker is idle (its results collected);
  // fails the test on a hang.
  void waitForAction();

  // Identifiers of the widgets, as Dear ImGui derives them from the ID stack.
  ImGuiID mainId(const char* label) const;
  // The "-" or "+" step button of an integer or float input.
  ImGuiID stepButtonId(const char* inputLabel, const char* button) const;
  // A Stage 1 row's selectable inside "PannelloBraccia" / "TabellaRange",
  // by its label ("%lld##r%d").
  ImGuiID rangeRowId(const char* label) const;

  // The same inside another top-level window (by its name): a widget, a row
  // of the scrolling table `table` there, and the window's area or that of
  // its child region `inner` (empty when not drawn).
  ImGuiID windowWidgetId(const char* window, const char* label) const;
  ImGuiID windowTableRowId(const char* window, const char* table, const char* label) const;
  ImRect windowArea(const char* window, const char* inner = nullptr) const;

  // True when the child region `name` of the main window was drawn this frame.
  bool childDrawn(const char* name) const;
  // The height of what the child region `name` holds (beyond its scrolling).
  float childContentHeight(const char* name) const;

  // The scrolling region of "TabellaRange", empty when it is not drawn.
  ImRect rangeTableArea() const;
  // The area of the child region `name` of the main window, or of the child
  // `inner` inside it (a scrolling table's region); empty when not drawn.
  ImRect childArea(const char* name, const char* inner = nullptr) const;

  // Where the mouse hovers the widget inside `area`, or nothing when no point
  // of a coarse grid there does (the widget is not drawn).
  std::optional<ImVec2> find(ImGuiID id, const ImRect& area);

  // Moves the mouse over the widget (finding it the first time), then presses
  // and releases the left button over three frames: the action runs in the
  // frame of the release.
  void click(ImGuiID id);
  // The same, seeking the widget within `area` only: quick enough to reach a
  // button that shows only while a short action runs.
  void clickIn(ImGuiID id, const ImRect& area);
  void clickRangeRow(const char* label);
  // A right click at `point`; the ID of the popup it left open, or 0.
  ImGuiID rightClickAt(const ImVec2& point);
  // Clicks the entry `label` of the innermost open popup.
  void clickMenuItem(const char* label);
  // Turns the mouse wheel over the Stage 1 table (negative: down).
  void scrollRangeTable(float wheel);
  // Keyboard: characters as typed, and one key press with optional Ctrl or Shift.
  void type(const char* text);
  void pressKey(ImGuiKey key, bool ctrl = false, bool shift = false);
  // Clicks into a text field, selects everything and types the replacement,
  // then leaves the field with Enter.
  void replaceText(ImGuiID id, const char* text);

 private:
  bool hovers(const ImVec2& point, ImGuiID id);
  // The widget's last found position when it lies inside `area` and the
  // widget is still there; nothing otherwise.
  std::optional<ImVec2> known(ImGuiID id, const ImRect& area);
  void clickAt(const ImVec2& point, int button = 0);

  ImGuiContext* context_;
  ImVec2 size_{kWidth, kHeight};
  // Widget positions found by probing; layouts are deterministic for one
  // display size, so they stay valid across contexts of one process.
  static std::map<ImGuiID, ImVec2> positions_;
};

// Restores every field of appState and the panels' notes to their initial
// values; stops the worker first.
void resetAppState();
