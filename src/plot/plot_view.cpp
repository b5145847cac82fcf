/*
 * Maps axis values to frame pixels and back with linear interpolation. The y axis runs from
 * frame.bottom to frame.top, so larger values sit higher on screen. Zooming and panning are built
 * from the pixel-to-value inverse. Tick values come from a 1-2-5 spacing chosen so the range holds
 * at most maxTicks intervals.
 */
#include "plot/plot_view.h"

#include <algorithm>
#include <cmath>

namespace {

double pixelOf(const PlotRange& range, double from, double to, double value) {
  const double width = range.high - range.low;
  // The negated test also catches NaN and inverted ranges, placing them at the frame's middle.
  if (!(width > 0.0)) return (from + to) / 2;
  return from + (value - range.low) / width * (to - from);
}

double valueOf(const PlotRange& range, double from, double to, double pixel) {
  // A frame of zero size has no inverse; the range's low end is returned.
  if (to == from) return range.low;
  return range.low + (pixel - from) / (to - from) * (range.high - range.low);
}

// The fixed value maps to itself, so the pixel under the cursor keeps its value.
PlotRange scaledAbout(const PlotRange& range, double fixed, double factor) {
  return {fixed + (range.low - fixed) * factor, fixed + (range.high - fixed) * factor};
}

PlotRange shifted(const PlotRange& range, double by) {
  return {range.low + by, range.high + by};
}

// The tick spacing: the smallest of 1, 2, 5 x 10^k (a whole number of
// decades at least, on a logarithmic axis) giving at most maxTicks intervals.
double tickStep(double width, bool logarithmic, int maxTicks) {
  const double least = width / maxTicks;
  // Example: width 7 and 8 ticks give least = 0.875 and power = 0.1. Multipliers 1, 2 and 5 fall
  // short, so 10 x 0.1 = 1 is the step.
  double power = std::pow(10.0, std::floor(std::log10(least)));
  // On a logarithmic axis the step is at least one decade.
  if (logarithmic && power < 1.0) power = 1.0;
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= least) return m * power;
  }
  return 10.0 * power;
}

}  // namespace

double clampedPixel(double pixel) {
  constexpr double kFar = 1e7;
  // NaN goes to the low edge instead of propagating to the renderer.
  if (std::isnan(pixel)) return -kFar;
  return std::clamp(pixel, -kFar, kFar);
}

double pixelOfX(const PlotView& view, const PlotFrame& frame, double x) {
  return pixelOf(view.x, frame.left, frame.right, x);
}

double pixelOfY(const PlotView& view, const PlotFrame& frame, double y) {
  return pixelOf(view.y, frame.bottom, frame.top, y);
}

double xOfPixel(const PlotView& view, const PlotFrame& frame, double px) {
  return valueOf(view.x, frame.left, frame.right, px);
}

double yOfPixel(const PlotView& view, const PlotFrame& frame, double py) {
  return valueOf(view.y, frame.bottom, frame.top, py);
}

PlotRange paddedRange(double low, double high) {
  // An equal or inverted pair gets one unit on each side of low.
  if (!(high > low)) return {low - 1.0, low + 1.0};
  const double room = (high - low) * 0.05;
  return {low - room, high + room};
}

PlotView zoomedView(const PlotView& view, const PlotFrame& frame, double px, double py,
                    double factor) {
  return {scaledAbout(view.x, xOfPixel(view, frame, px), factor),
          scaledAbout(view.y, yOfPixel(view, frame, py), factor)};
}

PlotView pannedView(const PlotView& view, const PlotFrame& frame, double dx, double dy) {
  // A drag of dx pixels shifts the range by the value difference between the left edge and dx
  // further along, so content follows the pointer.
  const double x = xOfPixel(view, frame, frame.left) - xOfPixel(view, frame, frame.left + dx);
  const double y = yOfPixel(view, frame, frame.top) - yOfPixel(view, frame, frame.top + dy);
  return {shifted(view.x, x), shifted(view.y, y)};
}

std::vector<double> axisTicks(const PlotRange& range, bool logarithmic, int maxTicks) {
  std::vector<double> ticks;
  const double width = range.high - range.low;
  if (!(width > 0.0) || !std::isfinite(width) || maxTicks < 1) return ticks;
  const double step = tickStep(width, logarithmic, maxTicks);
  for (double k = std::ceil(range.low / step); k * step <= range.high; k += 1.0) {
    // Avoids a -0 tick label.
    ticks.push_back(k * step == 0.0 ? 0.0 : k * step);
    // A cap of maxTicks + 1 values guards against floating-point drift in the loop.
    if (static_cast<int>(ticks.size()) > maxTicks) break;
  }
  return ticks;
}
