#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plot/plot_view.h"
#include "stage2/radar.h"

// "CONVERGENZA MANO": how Stage 2's lock gains digits, from the log it
// already keeps. For each logged cycle, the decimals of N / D that agree with
// the target, and the forbice as the log shows it: the largest move of N or
// D since the previous logged cycle (the steps themselves are not logged; a
// move is a whole number of steps, so the line falls as the steps are cut).
struct ConvergencePoint {
  int32_t cycle = 0;
  int32_t exactDecimals = 0;
  bool hasStep = false;    // false for the first logged cycle
  double log10Step = 0.0;  // -infinity when nothing moved
};

// `target` is the lock's target text (LockResult::target).
std::vector<ConvergencePoint> lockConvergence(const std::vector<RadarStep>& log,
                                              const std::string& target);

// The views of the two axes sharing the cycle axis: decimals on the left,
// log10 of the forbice on the right.
struct ConvergenceView {
  PlotView decimals;
  PlotRange step;
};
ConvergenceView fittedConvergenceView(const std::vector<ConvergencePoint>& points);
