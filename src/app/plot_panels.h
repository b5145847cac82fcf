#pragma once

#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/log_plot.h"
#include "app/message_line.h"
#include "plot/error_plot.h"
#include "plot/lock_convergence.h"

// The plots of the windows: "GRAFICO ERRORE" beside the Stage 1 table and in
// the exact stage's window, "CONVERGENZA MANO" under the Stage 2 log. They
// read the rows the tables show and change no number: a click on a point
// does what a click on its row does.

inline constexpr char kErrorPlotLabel[] = "GRAFICO ERRORE";
inline constexpr char kConvergenceLabel[] = "CONVERGENZA MANO";
inline constexpr char kSavePlotLabel[] = "Salva Grafico (.svg)";
inline constexpr char kMainPlotFileName[] = "grafico_velmora.svg";
inline constexpr char kExactPlotFileName[] = "grafico_esatte.svg";

struct ErrorPlotPanel {
  bool shown = true;
  LogPlotState plot;
  uint64_t fittedData = 0;  // the data the view was last fitted to
  // The points drawn, placed again only when the view, the frame or the
  // data change: a still plot of a million rows costs nothing to place.
  std::vector<PlacedPoint> points;
  PlotView placedView;
  PlotFrame placedFrame;
  uint64_t placedData = 0;
  int hovered = -1;  // index into points, -1 for none
  std::string saveNote;
};

struct ConvergencePanel {
  bool shown = true;
  LogPlotState plot;
  uint64_t fittedData = 0;
  std::vector<ConvergencePoint> points;  // of the log as it was at fittedData
  int scrollToRow = -1;                  // the log row a click asked for, once
  PlotFrame frame;                       // where the last frame drew it
  std::string saveNote;
};

// What tells a table that grew from the one the model read apart from
// another table: the perpetual run's generation and dropped rows, and the
// first row and the last row read, which a new run or target changes.
struct Stage1TableMark {
  uint64_t generation = 0;
  uint64_t dropped = 0;
  RangeEntry first;
  RangeEntry last;
};

struct PlotPanels {
  ErrorPlotPanel main;   // beside the Stage 1 table
  ErrorPlotPanel exact;  // in the exact stage's window
  ConvergencePanel convergence;
  // The model of the exact stage's points (exactPanel.plotPoints), extended
  // as its rows stream in and made again for a new result.
  uint64_t exactData = 0;  // the result and count it was made of; 0 for none
  SeriesModel exactModel;
  // The model of Stage 1's rows, extended by the rows a perpetual run
  // appends and made again for another table.
  uint64_t stage1Data = 0;  // the rows it was made of; 0 for none
  SeriesModel stage1Model;
  Stage1TableMark stage1Table;
};
extern PlotPanels plotPanels;

// A checkbox that shows or hides a plot.
void drawPlotToggle(const char* label, bool& shown);

// The error plot of Stage 1's rows and the exact stage's last rows, in a
// child region of `size`; a click on a Stage 1 point runs Stage 2 on it with
// `rowClickCycles`, as a row click does.
void drawErrorPlot(ErrorPlotPanel& panel, const char* id, const ImVec2& size,
                   int32_t rowClickCycles, const char* fileName);

// The lock's convergence from the Stage 2 log, in a child region of `size`.
void drawConvergencePlot(const ImVec2& size);

// The data of the error plots this frame (the exact stage's points placed
// when its result changed).
ErrorPlotData errorPlotData();

// "Salva Grafico (.svg)" of the main window: its error plot and the lock's
// convergence as they show; of the exact window: its error plot.
bool saveMainPlots(const char* fileName);
bool saveExactPlot(const char* fileName);

// The area whose message line tells what came of a plot's "Salva Grafico
// (.svg)": the lock area for the main window's plots, the exact window for its own.
enum class PlotSaveArea { kMain, kExact };
// The confirmation, error or replace prompt of the last "Salva Grafico" of
// `area`, drawn on that area's message line; nothing when there is none.
void drawPlotSaveMessage(MessageLine& line, PlotSaveArea area);
