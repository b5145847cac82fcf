#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/exact_panel.h"
#include "app/gears_texts.h"
#include "gears/gear_search.h"
#include "pipeline/app_state.h"

// The gear-train window, "TRENI DI INGRANAGGI": "Ingranaggi" after
// "Frazioni Esatte" opens it; "Calcola" runs the search on the action
// worker, one action at a time, with the common progress line and "Annulla",
// and the window shows the result once it ends.
inline constexpr char kGearsJobName[] = "Ingranaggi";

// The window's name: its title in the window's language, with one identity
// per language (see label() in language.h).
const char* gearsWindowName();

struct GearsPanel {
  bool open = false;
  int32_t stages = 3;
  int mode = 0;  // 0: a range of tooth counts, 1: a set of gears
  int32_t low = kDefaultLowTeeth;
  int32_t high = kDefaultHighTeeth;
  char setText[512] = "20,25,30,40,50,60,100,127";
  bool limitStages = false;
  char limitText[32] = "3";
  int32_t top = static_cast<int32_t>(kDefaultGearTop);

  std::optional<GearSearchResult> result;
  std::vector<GearRowCells> cells;
  std::vector<GearRowCells> perStageCells;  // of result->perStage
  GearsMessage message;
  uint64_t searchStart = 0;  // the worker's start number of the last search
  int selectedRow = -1;
};
extern GearsPanel gearsPanel;

// "Ingranaggi", drawn after "Frazioni Esatte": opens the window.
void drawGearsButton();
// The window, when open; drawn after the main window, which never comes to
// the front over it. Closing it stops its running search.
void drawGearsWindow();

// "Calcola": checks the inputs and the target, then starts the search as the
// action worker's job; its finish moves the result into the panel. On a bad
// input nothing starts and `message` says why; false also while another
// action runs.
bool startGearsSearch(GearsPanel& panel, AppState& state);
// A click on row `index`: its p and q go into "Num" and "Den".
void selectGearRow(GearsPanel& panel, AppState& state, int index);
// Ends the messages whose cause is gone (a field edited since, the running
// action ended) and says so when the worker ended the panel's search by a
// cancel; once a frame, also while the window is closed.
void updateGearsMessage(GearsPanel& panel, const AppState& state);
// Where the window first opens (before imgui.ini knows it): over the exact
// window's first place, a step down and to the right, inside the display.
WindowPlace gearsWindowFirstPlace(const ImVec2& display, float resultsTop);

// Back to the initial state; a running search is the action worker's to stop.
void resetGearsPanel(GearsPanel& panel);
