#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exact/exact_stage.h"
#include "plot/error_plot.h"
#include "plot/lock_convergence.h"
#include "stage2/radar.h"

// The plots as a plain SVG file, drawn as the window draws them, one panel
// under the other. Every row is one <circle> whose <title> child reads its
// fraction "p/q" (N/D for the lock), so that a script can find it: a file is
// not a frame, and nothing is decimated. Rows outside the view are clipped,
// not left out.
// The words of the file. The defaults are the Italian that velmora-cli has
// always written, so that its files keep their bytes; the window hands in
// its own language's.
struct SvgWords {
  const char* errorTitle = "GRAFICO ERRORE";
  const char* stage1Legend = "● Stadio 1";
  const char* exactLegend = "● esatte certe, ○ non certe; grandi: convergenti";
  const char* floorNote = "fondo: errore 0 (esatta)";
  const char* convergenceTitle = "CONVERGENZA MANO";
  const char* cycle = "ciclo";
  const char* exactDigits = "cifre esatte";
  const char* scissor = "forbice";
};

struct SvgPlot {
  // The error plot, when `errors` is given; `exactTitle` gives point i of
  // errors->exact its "p/q" in full (rows whose whole numbers are not kept
  // are made again one at a time).
  const ErrorPlotData* errors = nullptr;
  std::function<std::string(uint32_t)> exactTitle;
  PlotView errorView;
  // The lock's convergence, when `convergence` is given, with the log whose
  // rows it shows.
  const std::vector<ConvergencePoint>* convergence = nullptr;
  const std::vector<RadarStep>* radarLog = nullptr;
  ConvergenceView convergenceView;
  SvgWords words;
};

std::string plotSvg(const SvgPlot& plot);

// The file of plotSvg, saved with the report's safe replacement; false with
// errno set when it could not be written.
bool savePlotSvg(const std::string& fileName, const SvgPlot& plot);

// The colours of the series, shared by the window and the file.
struct PlotColour {
  unsigned char r, g, b;
};
inline constexpr PlotColour kStage1Colour{56, 189, 248};
inline constexpr PlotColour kExactColour{249, 115, 22};
inline constexpr PlotColour kFloorColour{239, 68, 68};
inline constexpr PlotColour kDecimalsColour{74, 222, 128};
inline constexpr PlotColour kStepColour{250, 204, 21};
inline constexpr PlotColour kReferenceColours[] = {
    {160, 160, 160}, {200, 130, 255}, {248, 113, 113}};
