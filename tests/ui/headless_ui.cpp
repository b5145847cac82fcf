/*
 * Runs the application's interface in a Dear ImGui context with no real window, for UI tests. The
 * constructor builds the context and font atlas, maps keys and runs one frame, so the main window
 * exists before any ID is looked up. Each input helper spans several frames so that ImGui sees the
 * pointer arrive, then the press and release. Widgets are located by moving the pointer and
 * checking HoveredId, and the points found are cached in the static positions_, which every
 * instance shares. frameText reads the drawn text back from the vertex buffers, and resetAppState
 * returns the global state to its defaults between tests.
 */
#include "headless_ui.h"

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>

#include "app/app.h"
#include "app/exact_panel.h"
#include "app/expression_generator.h"
#include "app/gears_panel.h"
#include "app/language/language.h"
#include "app/plot_panels.h"
#include "hang_guard.h"
#include "pipeline/perpetual_actions.h"
#include "stage1/perpetual_range.h"

// Static, so cached points outlive an instance; a point is only trusted after known() sees the
// widget still hovered there.
std::map<ImGuiID, ImVec2> HeadlessUi::positions_;

namespace {

// Returns null until the main window has been submitted; mainId and stepButtonId dereference it
// unchecked.
ImGuiWindow* mainWindow() {
  return ImGui::FindWindowByName(mainWindowName());
}

// Child windows are named "<parent>/<id>_<ID as 8 hex digits>".
ImGuiWindow* childWindow(ImGuiWindow* parent, const char* name) {
  if (parent == nullptr) return nullptr;
  char title[256];
  // The title buffer is 256 bytes, so a longer name is cut off and finds no window.
  ImFormatString(title, sizeof(title), "%s/%s_%08X", parent->Name, name, parent->GetID(name));
  return ImGui::FindWindowByName(title);
}

}  // namespace

HeadlessUi::HeadlessUi() {
  context_ = ImGui::CreateContext();
  ImGui::StyleColorsDark();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(kWidth, kHeight);
  io.DeltaTime = 1.0f / 60.0f;
  io.IniFilename = nullptr;  // Tests leave no imgui.ini behind.
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // Building the atlas gives every glyph the UV coordinates that frameText matches against, and
  // NewFrame needs a built atlas.
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  // Key indices as a backend maps them; the enum values are free indices here.
  for (int key = 0; key < ImGuiKey_COUNT; ++key) io.KeyMap[key] = key;
  // The pointer starts off the display, so the first frame hovers nothing.
  io.MousePos = ImVec2(-1.0f, -1.0f);
  frame();
}

void HeadlessUi::setDisplaySize(const ImVec2& size) {
  size_ = size;
  ImGui::GetIO().DisplaySize = size;
  // A new size moves widgets, so every cached point is dropped.
  positions_.clear();
}

HeadlessUi::~HeadlessUi() {
  ImGui::DestroyContext(context_);
}

void HeadlessUi::frame(const std::function<void()>& afterNewFrame) {
  ImGui::NewFrame();
  // Runs before the rows are synced and the interface is drawn, so a caller sees this frame's
  // input before any widget handles it.
  if (afterNewFrame) afterNewFrame();
  // Rows from the perpetual worker are copied in before drawing, so they appear in the same frame.
  syncPerpetualRows(appState);
  drawUserInterface(size_);
  ImGui::Render();
}

std::string HeadlessUi::frameText() {
  frame();
  // A glyph is a quad whose corners carry its (U0, V0) and (U1, V1) in the
  // font atlas; a glyph cut by a clip rectangle has other coordinates and is
  // left out. Blanks have no quad.
  const ImFont* font = ImGui::GetIO().Fonts->Fonts[0];
  std::map<std::pair<float, float>, const ImFontGlyph*> glyphs;
  for (const ImFontGlyph& glyph : font->Glyphs) {
    if (glyph.Visible) glyphs[{glyph.U0, glyph.V0}] = &glyph;
  }
  std::string text;
  float lineY = 0.0f;
  float nextX = 0.0f;
  const ImDrawData* data = ImGui::GetDrawData();
  for (int list = 0; list < data->CmdListsCount; ++list) {
    const ImVector<ImDrawVert>& v = data->CmdLists[list]->VtxBuffer;
    // Lists come in draw order, and each glyph takes four vertices; the bound keeps v[i + 2] in
    // range.
    for (int i = 0; i + 3 < v.Size; ++i) {
      const auto found = glyphs.find({v[i].uv.x, v[i].uv.y});
      if (found == glyphs.end()) continue;
      const ImFontGlyph& glyph = *found->second;
      if (v[i + 2].uv.x != glyph.U1 || v[i + 2].uv.y != glyph.V1) continue;
      const float penX = v[i].pos.x - glyph.X0;
      const float penY = v[i].pos.y - glyph.Y0;
      // A new line starts when the pen's Y changes or the pen moves back. A gap adds a space
      // because blanks draw no quad: a glyph at penX 10 with AdvanceX 7 sets nextX to 17, so a
      // glyph at 21 gets a space before it and one at 17 does not.
      if (!text.empty() && (penY != lineY || penX < nextX - 0.5f)) {
        text += '\n';
      } else if (!text.empty() && penX > nextX + 0.5f) {
        text += ' ';
      }
      char utf8[5] = {};
      ImTextCharToUtf8(utf8, glyph.Codepoint);
      text += utf8;
      lineY = penY;
      nextX = penX + glyph.AdvanceX;
      // Skips the quad's other three corners.
      i += 3;
    }
  }
  return text;
}

void HeadlessUi::waitForAction() {
  // Each wait step renders a frame, so a finished action's results reach the panels.
  ASSERT_TRUE(waitUntil([] { return !appState.actions.busy(); }, [this] { frame(); }))
      << "the action did not end";
}

ImGuiID HeadlessUi::mainId(const char* label) const {
  return mainWindow()->GetID(label);
}

ImGuiID HeadlessUi::stepButtonId(const char* inputLabel, const char* button) const {
  // The button label is hashed with the input's ID as seed, the way ImGui scopes IDs.
  return ImHashStr(button, 0, mainWindow()->GetID(inputLabel));
}

ImGuiID HeadlessUi::rangeRowId(const char* label) const {
  ImGuiWindow* panel = childWindow(mainWindow(), "PannelloBraccia");
  if (panel == nullptr) return 0;
  // The scrolling table submits its rows into its own inner child window,
  // under the table's identifier.
  const ImGuiID tableId = panel->GetID("TabellaRange");
  // The row label is hashed under the table's ID, not under the inner child's.
  return ImHashStr(label, 0, tableId);
}

ImGuiID HeadlessUi::windowWidgetId(const char* window, const char* label) const {
  ImGuiWindow* w = ImGui::FindWindowByName(window);
  return w != nullptr ? w->GetID(label) : 0;
}

ImGuiID HeadlessUi::windowTableRowId(const char* window, const char* table,
                                     const char* label) const {
  ImGuiWindow* w = ImGui::FindWindowByName(window);
  return w != nullptr ? ImHashStr(label, 0, w->GetID(table)) : 0;
}

ImRect HeadlessUi::windowArea(const char* window, const char* inner) const {
  ImGuiWindow* w = ImGui::FindWindowByName(window);
  if (inner != nullptr) w = childWindow(w, inner);
  // A window not submitted in the last frame is inactive and gives an empty rectangle, so a zero
  // width means "not shown".
  return w != nullptr && w->Active ? w->Rect() : ImRect();
}

ImRect HeadlessUi::rangeTableArea() const {
  return childArea("PannelloBraccia", "TabellaRange");
}

ImRect HeadlessUi::childArea(const char* name, const char* inner) const {
  ImGuiWindow* child = childWindow(mainWindow(), name);
  if (inner != nullptr) child = childWindow(child, inner);
  return child != nullptr && child->Active ? child->Rect() : ImRect();
}

bool HeadlessUi::childDrawn(const char* name) const {
  ImGuiWindow* child = childWindow(mainWindow(), name);
  return child != nullptr && child->Active;
}

float HeadlessUi::childContentHeight(const char* name) const {
  ImGuiWindow* child = childWindow(mainWindow(), name);
  // The content size comes from the last frame drawn.
  return child != nullptr ? child->ContentSize.y : 0.0f;
}

bool HeadlessUi::hovers(const ImVec2& point, ImGuiID id) {
  ImGui::GetIO().MousePos = point;
  frame();
  return GImGui->HoveredId == id;
}

std::optional<ImVec2> HeadlessUi::known(ImGuiID id, const ImRect& area) {
  auto known = positions_.find(id);
  // Reusing a cached point costs one frame, against one frame for every grid probe in find().
  if (known != positions_.end() && area.Contains(known->second) && hovers(known->second, id)) {
    return known->second;
  }
  return std::nullopt;
}

std::optional<ImVec2> HeadlessUi::find(ImGuiID id, const ImRect& area) {
  if (const std::optional<ImVec2> point = known(id, area)) return point;
  // A coarse grid over the area, row by row (the smallest widgets, the step
  // buttons, are 19 pixels wide and high); at the first hit the row is
  // followed to the widget's right edge and a point in its middle is kept.
  constexpr float kStep = 9.0f;
  // The grid step of 9 is under half of the 19-pixel step buttons, so each widget is hit at least
  // once per row.
  for (float y = area.Min.y + 4.0f; y < area.Max.y; y += kStep) {
    for (float x = area.Min.x + 4.0f; x < area.Max.x; x += kStep) {
      if (!hovers(ImVec2(x, y), id)) continue;
      float right = x;
      while (right + kStep < area.Max.x && hovers(ImVec2(right + kStep, y), id)) right += kStep;
      // For example, a first hit at x=40 that still hovers at 49 and 58 but not at 67 gives
      // right=58 and a middle at x=49, 2 pixels lower. If the middle misses the widget, the first
      // hit is kept.
      const ImVec2 middle((x + right) * 0.5f, y + 2.0f);
      const ImVec2 chosen = hovers(middle, id) ? middle : ImVec2(x, y);
      positions_[id] = chosen;
      return chosen;
    }
  }
  return std::nullopt;
}

void HeadlessUi::click(ImGuiID id) {
  // Where the widget was last found, wherever that is (one frame); else the
  // control panel and the final-lock row, then the whole display (a frame
  // for each point probed).
  std::optional<ImVec2> point = known(id, ImRect(ImVec2(0, 0), size_));
  // The top 280 pixels are probed before the whole display because each probe costs a frame.
  if (!point) point = find(id, ImRect(0, 0, size_.x, 280));
  if (!point) point = find(id, ImRect(ImVec2(0, 0), size_));
  ASSERT_TRUE(point.has_value()) << "no widget with ID " << id;
  clickAt(*point);
}

void HeadlessUi::clickIn(ImGuiID id, const ImRect& area) {
  const std::optional<ImVec2> point = find(id, area);
  ASSERT_TRUE(point.has_value()) << "no widget with ID " << id;
  clickAt(*point);
}

void HeadlessUi::clickRangeRow(const char* label) {
  const std::optional<ImVec2> point = find(rangeRowId(label), rangeTableArea());
  ASSERT_TRUE(point.has_value()) << "no Stage 1 row " << label;
  clickAt(*point);
}

void HeadlessUi::clickAt(const ImVec2& point, int button) {
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = point;
  // Three frames are used: the hover is seen first, then the press, then the release that ImGui
  // counts as the click.
  frame();
  io.MouseDown[button] = true;
  frame();
  io.MouseDown[button] = false;
  frame();
}

ImGuiID HeadlessUi::rightClickAt(const ImVec2& point) {
  clickAt(point, 1);
  const ImVector<ImGuiPopupData>& open = GImGui->OpenPopupStack;
  // Returns the topmost open popup's ID, or 0 when the click opened none.
  return open.empty() ? 0 : open.back().PopupId;
}

void HeadlessUi::clickMenuItem(const char* label) {
  const ImVector<ImGuiPopupData>& open = GImGui->OpenPopupStack;
  ASSERT_FALSE(open.empty()) << "no open popup";
  ImGuiWindow* popup = open.back().Window;
  ASSERT_NE(popup, nullptr);
  // Menu entries are looked up under the popup window's own ID stack and only inside its
  // rectangle.
  const std::optional<ImVec2> point = find(popup->GetID(label), popup->Rect());
  ASSERT_TRUE(point.has_value()) << "no menu entry " << label;
  clickAt(*point);
}

void HeadlessUi::scrollRangeTable(float wheel) {
  ImGuiIO& io = ImGui::GetIO();
  io.MousePos = rangeTableArea().GetCenter();
  frame();
  io.MouseWheel = wheel;
  frame();
  // Without the reset, the same wheel delta would scroll again on every later frame.
  io.MouseWheel = 0.0f;
  frame();
}

void HeadlessUi::type(const char* text) {
  // All characters are queued and consumed in a single frame.
  for (const char* c = text; *c != '\0'; ++c) ImGui::GetIO().AddInputCharacter(*c);
  frame();
}

void HeadlessUi::pressKey(ImGuiKey key, bool ctrl, bool shift) {
  ImGuiIO& io = ImGui::GetIO();
  // The modifiers are held in the same frame as the key, then released together with it.
  io.KeyCtrl = ctrl;
  io.KeyShift = shift;
  io.KeysDown[key] = true;
  frame();
  io.KeysDown[key] = false;
  io.KeyCtrl = false;
  io.KeyShift = false;
  frame();
}

void HeadlessUi::replaceText(ImGuiID id, const char* text) {
  // The click focuses the field, Ctrl+A selects its text, typing replaces the selection and Enter
  // commits it.
  click(id);
  pressKey(ImGuiKey_A, true);
  type(text);
  pressKey(ImGuiKey_Enter);
}

void resetAppState() {
  AppState& s = appState;
  // Pending work is cancelled and awaited first, so no worker writes into the state while it is
  // being reset.
  s.actions.cancelAndWait();
  stopPerpetualRange(s.perpetual);
  {
    // The rows are shared with the perpetual worker under this mutex.
    std::lock_guard<std::mutex> lock(s.perpetual.mutex);
    s.perpetual.rows.clear();
    s.perpetual.generation = 0;
  }
  s.perpetual.currentDen = 0;
  s.perpetual.exactHit = false;
  // A default-built AppState supplies every initial value, and the fixed text buffers are copied
  // whole.
  const AppState initial;
  std::memcpy(s.targetText, initial.targetText, sizeof(s.targetText));
  std::memcpy(s.numText, initial.numText, sizeof(s.numText));
  std::memcpy(s.denText, initial.denText, sizeof(s.denText));
  s.maxDen = initial.maxDen;
  s.rangeThreshold = initial.rangeThreshold;
  s.selectedRow = initial.selectedRow;
  s.constantDigits = initial.constantDigits;
  s.handCycles = initial.handCycles;
  s.scissorDivisor = initial.scissorDivisor;
  s.reportSaved = initial.reportSaved;
  s.rangeRows.clear();
  s.lock = LockResult{};
  s.radarLog.clear();
  s.rangeRowsGeneration = initial.rangeRowsGeneration;
  s.reportError = initial.reportError;
  s.rangeRowsDropped = initial.rangeRowsDropped;
  s.lockTargetText = initial.lockTargetText;
  s.reportErrno = initial.reportErrno;
  exportField = ExportField{};
  panelNotes = PanelNotes{};
  exactPanel = ExactPanel{};
  expressionGenerator = ExpressionGenerator{};
  resetGearsPanel(gearsPanel);
  plotPanels = PlotPanels{};
  // The tests expect Italian text unless they switch language themselves.
  setLanguage(Language::kItalian);
}
