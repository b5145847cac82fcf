/*
 * Turns the Stage 2 radar log into one point per logged cycle, fits the two views of the
 * convergence panel to those points, and places them as pixels in a frame. Callers run
 * lockConvergence first, then fittedConvergenceView on its points, then placeConvergence with both
 * and a frame. The step axis borrows the decimals view's x range, so both lines share the cycle
 * axis.
 */
#include "plot/lock_convergence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/log10_estimate.h"
#include "target_text/target_text.h"

namespace {

// Empty ranges start as (+infinity, -infinity), so the first value taken replaces both ends.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

std::vector<ConvergencePoint> lockConvergence(const std::vector<RadarStep>& log,
                                              const std::string& target, ConvergenceDigits digits) {
  std::vector<ConvergencePoint> points;
  points.reserve(log.size());
  for (const RadarStep& row : log) {
    ConvergencePoint point;
    point.cycle = row.cycle;
    // The lock's own count is used only when the row has one (a value of 0 or more); a negative
    // count, or kRowText, falls back to counting the digits of the ratio text against the target.
    point.exactDecimals = digits == ConvergenceDigits::kAsTheLock && row.exactDecimals >= 0
                              ? row.exactDecimals
                              : countExactDigits(row.ratio, target);
    double numeratorStep = 0.0;
    double denominatorStep = 0.0;
    // Both step texts must parse. A zero or non-numeric text in either one leaves the point
    // without a step.
    if (log10OfDecimalText(row.numeratorStep, numeratorStep) &&
        log10OfDecimalText(row.denominatorStep, denominatorStep)) {
      point.hasStep = true;
      // The larger logarithm is the wider step: steps of 1e-20 and 1e-22 give -20.
      point.log10Step = std::max(numeratorStep, denominatorStep);
    }
    points.push_back(point);
  }
  return points;
}

ConvergenceView fittedConvergenceView(const std::vector<ConvergencePoint>& points) {
  PlotRange cycles{kInfinity, -kInfinity};
  // The decimals axis always starts at zero digits; only its top grows.
  PlotRange decimals{0.0, 0.0};
  PlotRange step{kInfinity, -kInfinity};
  for (const ConvergencePoint& p : points) {
    const double cycle = p.cycle;
    cycles = {std::min(cycles.low, cycle), std::max(cycles.high, cycle)};
    decimals.high = std::max(decimals.high, static_cast<double>(p.exactDecimals));
    // A step of -infinity or NaN is kept out of the fit, so it cannot stretch the range to
    // infinity.
    if (p.hasStep && std::isfinite(p.log10Step)) {
      step = {std::min(step.low, p.log10Step), std::max(step.high, p.log10Step)};
    }
  }
  // With no points the range stays inverted and falls back to 0 to 1.
  if (cycles.low > cycles.high) cycles = {0.0, 1.0};
  // With no finite step, a one-decade range from -1 to 0 is used instead.
  if (step.low > step.high) step = {-1.0, 0.0};
  ConvergenceView view;
  view.decimals = {paddedRange(cycles.low, cycles.high), paddedRange(decimals.low, decimals.high)};
  view.step = paddedRange(step.low, step.high);
  return view;
}

ConvergencePixels placeConvergence(const std::vector<ConvergencePoint>& points,
                                   const ConvergenceView& view, const PlotFrame& frame) {
  const PlotView stepView{view.decimals.x, view.step};
  ConvergencePixels pixels;
  pixels.decimals.reserve(points.size());
  for (const ConvergencePoint& p : points) {
    const double x = clampedPixel(pixelOfX(view.decimals, frame, p.cycle));
    pixels.decimals.push_back({x, clampedPixel(pixelOfY(view.decimals, frame, p.exactDecimals))});
    if (!p.hasStep || std::isnan(p.log10Step)) continue;
    // A step of -infinity cannot be mapped, so it sits on the floor of the step view.
    const double step = p.log10Step == -kInfinity ? stepView.y.low : p.log10Step;
    pixels.steps.push_back({x, clampedPixel(pixelOfY(stepView, frame, step))});
  }
  return pixels;
}
