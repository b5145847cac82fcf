#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gears/gear_search.h"
#include "pipeline/app_state.h"
#include "pipeline/gear_search_job.h"

// The gear-train window, "TRENI DI INGRANAGGI": "Ingranaggi" after
// "Frazioni Esatte" opens it; "Calcola" starts the search on its own
// thread, "Annulla" stops it, and the window shows the result once it ends.
inline constexpr char kGearsWindowName[] = "TRENI DI INGRANAGGI";
inline constexpr char kGearsButtonLabel[] = "Ingranaggi";

// The texts of one result, made once per search.
struct GearRowCells {
  std::string num, den, teeth, side, total;
};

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

  GearSearchJob job;
  std::optional<GearSearchResult> result;
  std::vector<GearRowCells> cells;
  std::vector<std::string> perStageLines;
  std::string note;  // why the last "Calcola" gave nothing, or that it was cancelled
  int selectedRow = -1;
};
extern GearsPanel gearsPanel;

// "Ingranaggi", drawn after "Frazioni Esatte": opens the window.
void drawGearsButton();
// The window, when open; drawn after the main window, which never comes to
// the front over it. Collects a finished search first.
void drawGearsWindow();

// "Calcola": checks the inputs and the target, then starts the search; on a
// bad input nothing starts and `note` says why.
void startGearsSearch(GearsPanel& panel, const char* targetText);
// Takes a finished search's result into the panel; true when one arrived.
bool collectGearsResult(GearsPanel& panel);
// A search is running: the frame loop keeps polling for its end.
bool gearsSearchRunning();
// A click on row `index`: its p and q go into "Num" and "Den".
void selectGearRow(GearsPanel& panel, AppState& state, int index);
// Back to the initial state, a running search cancelled and waited for.
void resetGearsPanel(GearsPanel& panel);
