#pragma once

#include <imgui.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/language/language.h"
#include "app/log_plot.h"
#include "app/message_line.h"
#include "plot/error_plot.h"
#include "plot/lock_convergence.h"

// The plots of the windows: "GRAFICO ERRORE" beside the Stage 1 table and in
// the exact stage's window, "CONVERGENZA MANO" under the Stage 2 log. They
// read the rows the tables show and change no number: a click on a point
// does what a click on its row does.

// Each plot's "Salva Grafico (.svg)" writes a file of its own, in the folder
// of the export's path (the working folder when the path names none).
inline constexpr char kErrorPlotFileName[] = "grafico_errore.svg";
inline constexpr char kConvergencePlotFileName[] = "grafico_convergenza.svg";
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
};

struct ConvergencePanel {
  bool shown = true;
  LogPlotState plot;
  uint64_t fittedData = 0;
  std::vector<ConvergencePoint> points;  // of the log as it was at fittedData
  int scrollToRow = -1;                  // the log row a click asked for, once
  PlotFrame frame;                       // where the last frame drew it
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

// The area whose message line tells what came of a plot's "Salva Grafico
// (.svg)": the lock area for the main window's plots, the exact window for its own.
enum class PlotSaveArea { kMain, kExact };
enum class SavedPlot { kError, kConvergence, kExact };

// What ends a save's message: the area's next action. A save of the lock
// area ends the export's message, and an export ends the save's.
struct PlotSaveMark {
  uint64_t starts = 0;               // the worker's jobs started (a run, "Calcola")
  uint64_t perpetualGeneration = 0;  // the perpetual range's starts
  std::string exportPath;            // the folder the files go to comes from it
  LockNote exportNote = LockNote::kNone;  // the export's outcome, for the lock area
  bool reportSaved = false;
  std::string reportError;
};

// The last "Salva Grafico" of an area: a replace prompt, or what came of it.
struct PlotSaveMessage {
  enum class Kind { kNone, kReplacePrompt, kSaved, kFailed };
  Kind kind = Kind::kNone;
  SavedPlot plot = SavedPlot::kError;
  std::string path;    // the file's full path
  std::string reason;  // why it was not saved
  PlotSaveMark mark;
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
  PlotSaveMessage mainSave;   // the lock area's line
  PlotSaveMessage exactSave;  // the exact window's line
};
extern PlotPanels plotPanels;

// A checkbox that shows or hides a plot (its label from label(Word)).
void drawPlotToggle(const char* label, bool& shown);

// The error plot of Stage 1's rows and the exact stage's last rows, in a
// child region of `size`; a click on a Stage 1 point runs Stage 2 on it with
// `rowClickCycles`, as a row click does. Its "Salva Grafico (.svg)" writes
// kErrorPlotFileName, or kExactPlotFileName for the exact window's. The two
// series share a plot only when they are of one target: the main window's
// always shows Stage 1, the exact window's its own rows.
void drawErrorPlot(ErrorPlotPanel& panel, const char* id, const ImVec2& size,
                   int32_t rowClickCycles);

// The lock's convergence from the Stage 2 log, in a child region of `size`.
void drawConvergencePlot(const ImVec2& size);

// The data of an error plot this frame (the exact stage's points placed
// when its result changed).
ErrorPlotData errorPlotData(const ErrorPlotPanel& panel);

// Whether Stage 1's rows and the exact stage's last rows are of one target:
// the exact stage ran on the main target (not an expression) and that text
// reads as the one Stage 1's rows were computed for.
bool stage1AndExactShareTarget();

// Where a plot's file goes: `fileName` in the folder of the export's path,
// or in the working folder when the path names none.
std::string plotFilePath(const char* fileName);

// Each plot as it shows, to `path`; false with errno set when it could not
// be written.
bool saveErrorPlot(const char* path);
bool saveConvergencePlot(const char* path);
bool saveExactPlot(const char* path);

// What a plot's "Salva Grafico (.svg)" does: saves its file, or asks first
// when a file is there; the outcome goes to its area's message line.
void requestPlotSave(SavedPlot plot);

// The confirmation, error or replace prompt of the last "Salva Grafico" of
// `area`, drawn on that area's message line; nothing when there is none or
// when the area acted since (a run, "Calcola", an export, an edit of the
// export's path).
void drawPlotSaveMessage(MessageLine& line, PlotSaveArea area);
// Ends the message of `area` at once, for an action the marks do not see.
void endPlotSaveMessage(PlotSaveArea area);
