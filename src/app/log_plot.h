#pragma once

#include <imgui.h>

#include <string>
#include <vector>

#include "plot/plot_view.h"
#include "plot/svg_plot.h"

// A small log-log scatter and line widget drawn with ImDrawList (Dear ImGui
// 1.86 has no plot but PlotLines). The caller hands it values in axis units
// (log10 on a logarithmic axis) and draws its marks between beginLogPlot and
// endLogPlot; the widget owns the frame, the ticks and the view: the mouse
// wheel zooms about the pointer, a drag pans, a double-click asks the caller
// to fit the view again.

struct LogPlotAxes {
  bool logX = true;
  bool logY = true;
  const char* xTitle = "";
  const char* yTitle = "";
  // A second y axis on the right (its own range, logarithmic), when given.
  const char* rightTitle = nullptr;
  PlotColour rightColour{200, 200, 200};
};

struct LogPlotState {
  PlotView view;
  PlotRange rightRange;
  // The view follows the data until the user zooms or pans; a double-click
  // clears it, and the caller then fits the view to the data.
  bool userMoved = false;
  bool fitted = false;  // false until the first fit, and after a double-click
};

// What the mouse did on the plot this frame.
struct LogPlotMouse {
  bool hovered = false;
  bool clicked = false;  // released without a drag
  float x = 0.0f;
  float y = 0.0f;
};

// Reserves `size` at the cursor as a child region named `id`, draws the
// frame and the ticks of `state`'s view, applies this frame's zoom, pan and
// reset to it, and clips drawing to the frame. Returns the frame in screen
// pixels.
PlotFrame beginLogPlot(const char* id, const ImVec2& size, LogPlotState& state,
                       const LogPlotAxes& axes, LogPlotMouse& mouse);
void endLogPlot();

ImU32 plotColour(PlotColour colour, float alpha = 1.0f);

// The line y = slope x + intercept across the frame, dashed.
void drawPlotReferenceLine(const PlotFrame& frame, const PlotView& view, double slope,
                           double intercept, ImU32 colour);

// A point: filled or hollow, ringed in red with a small triangle under it
// when it stands for an error of 0 on the floor.
void drawPlotMark(float px, float py, float radius, ImU32 colour, bool filled, bool onFloor);

// A legend line at the top right of the frame; `line` counts from 0.
void drawPlotLegend(const PlotFrame& frame, int line, const char* text, ImU32 colour);
