#pragma once

#include <imgui.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/fraction_warning.h"
#include "app/paste_guard.h"
#include "app/target_warning.h"
#include "pipeline/app_state.h"

// The one state record of the window program.
extern AppState appState;

// Text colours shared by the panels (ImVec4 has no constexpr constructor in 1.86).
inline const ImVec4 kTextBlue{0.22f, 0.74f, 0.97f, 1.0f};
inline const ImVec4 kTextAmber{0.98f, 0.75f, 0.14f, 1.0f};
inline const ImVec4 kTextGreen{0.29f, 0.87f, 0.50f, 1.0f};
inline const ImVec4 kTextRed{0.97f, 0.35f, 0.33f, 1.0f};

// Both result tables: alternating row backgrounds, all borders, vertical
// scrolling; no sizing flag, so the columns share the width.
inline constexpr ImGuiTableFlags kResultTableFlags =
    ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollY;

// The one user-interface window, which always covers the system window. In a
// narrow system window its horizontal scroll bar keeps the rows of controls
// reachable. It never comes to the front when clicked, so that the exact
// stage's window stays above it.
// Its name, the title in the window's language.
const char* mainWindowName();
inline constexpr ImGuiWindowFlags kMainWindowFlags =
    ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
    ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoBringToFrontOnFocus;

// Every window of one frame: the main window at the origin with `size` (the
// framebuffer's), holding the control panel and the results area, then the
// exact stage's window and the gear-train window above it when they are open.
void drawUserInterface(const ImVec2& size);

// The two halves of the main window, drawn in this order. The control panel
// returns the Stage 2 cycle count of this frame's target text and "Cicli
// (Mano)", which a click on a Stage 1 row hands to Stage 2.
int32_t drawControlPanel();
void drawResultsPanels(int32_t rowClickCycles);

// The final-lock area and the Mano panel, drawn by drawResultsPanels.
void drawFinalLock();
void drawHandPanel();

// What the panels keep from one frame to the next besides AppState: the
// state behind the notes of the control panel's message line.
struct PanelNotes {
  TargetWarning targetWarning;
  PasteGuard targetPaste;
  PasteGuard numPaste;
  PasteGuard denPaste;
  FractionWarning fractionWarning;
  // The perpetual range's target, as its last start read it, is a double
  // exactly: only then does its zero error mean no fraction can do better.
  bool perpetualTargetIsDouble = false;
  // The worker's start count at the control panel's last action that
  // started no job (or at its first frame): a job cancelled up to then is old
  // news.
  std::optional<uint64_t> startsAtLastAction;
};
extern PanelNotes panelNotes;

// What the lock area keeps from one frame to the next: the export's path
// field beside "Esporta su File (.txt / .csv)", the message on the area's
// reserved line and what that message was true of, and the outcome of the
// last full run's Stage 1 (the results area says when it found no row).
enum class LockNote {
  kNone,
  kSaved,
  kNotSaved,
  kFileMissingName,
  kFileExists,
  kCopied,
  kCancelled
};
struct ExportField {
  char path[1024] = "report_velmora.txt";
  LockNote note = LockNote::kNone;
  std::string savedPath;       // kSaved: the full path of the file written
  std::string failedPath;      // kNotSaved: the path as typed
  int failure = 0;             // kNotSaved: the errno of the step that failed
  bool earlierTarget = false;  // kSaved, kCopied: the lock is of another target text
  // The note ends when a run starts or the target text changes after it came.
  uint64_t noteStarts = 0;
  bool notePerpetual = false;
  std::string noteTarget;
  // The Stage 2 job that a click on a Stage 1 row started, whose cancel the
  // line reports, and the last cancel it reported.
  uint64_t rowClickStart = 0;
  uint64_t cancelShown = 0;
  // The last full run that ended, and the inputs of the job seen starting
  // (the inputs are locked while it runs).
  uint64_t seenStart = 0;
  float seenThreshold = 0.0f;
  int32_t seenMaxDen = 0;
  uint64_t stage1Start = 0;  // 0 before the first full run
  float stage1Threshold = 0.0f;
  int32_t stage1MaxDen = 0;
};
extern ExportField exportField;

// A framed child region on every Dear ImGui release: before child-region flags
// (1.90) the border was a bool; 1.90 calls the flag ImGuiChildFlags_Border and
// 1.91.1 renames it ImGuiChildFlags_Borders.
bool beginFramedChild(const char* id, const ImVec2& size);

// A label followed by a text of any length, as TextWrapped / TextColored with
// "<label>%s" would draw it. Dear ImGui 1.86 formats any format other than a
// bare "%s" through a 3 KB buffer, which would cut the thousands of digits of
// a long lock text after its label.
void textWrappedLine(std::string_view prefix, std::string_view value);
void textColoredLine(const ImVec4& colour, std::string_view prefix, std::string_view value);
