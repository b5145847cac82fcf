#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plot/plot_view.h"
#include "stage2/radar.h"

// "CONVERGENZA MANO": how Stage 2's lock gains digits, from the log it
// already keeps. For each logged cycle, the decimals of N / D that agree with
// the target, and the forbice: the larger of the two steps the search takes
// into the next cycle, which bounds how far N / D can still move.
struct ConvergencePoint {
  int32_t cycle = 0;
  int32_t exactDecimals = 0;
  bool hasStep = false;  // false for a row that logs no steps
  double log10Step = 0.0;
};

// How a point counts its exact decimals: as the lock counts its "cifre
// esatte" (the window: the last point of a finished run is the lock's
// count), or from the row's ratio text alone, which holds the log's decimals
// only (65 for a target of fewer), as velmora-cli's files have always
// counted: they keep their bytes. A row made by hand carries no count of
// its own and is read from its text either way.
enum class ConvergenceDigits { kAsTheLock, kRowText };

// `target` is the lock's target text (LockResult::target).
std::vector<ConvergencePoint> lockConvergence(const std::vector<RadarStep>& log,
                                              const std::string& target, ConvergenceDigits digits);

// The views of the two axes sharing the cycle axis: decimals on the left,
// log10 of the forbice on the right.
struct ConvergenceView {
  PlotView decimals;
  PlotRange step;
};
ConvergenceView fittedConvergenceView(const std::vector<ConvergencePoint>& points);

// The two lines as drawn in `frame`: a decimals pixel for every point, in
// order, and a step pixel for every point with a step (one of -infinity on
// the step axis's floor, one of no value left out). Every pixel is clamped,
// so that no value gives a renderer an absurd coordinate.
struct ConvergencePixels {
  std::vector<PlotPixel> decimals;
  std::vector<PlotPixel> steps;
};
ConvergencePixels placeConvergence(const std::vector<ConvergencePoint>& points,
                                   const ConvergenceView& view, const PlotFrame& frame);
