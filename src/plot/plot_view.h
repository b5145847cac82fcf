#pragma once

#include <vector>

// The plots' coordinates. Values are in axis units: log10 of the quantity on
// a logarithmic axis (so that numbers of thousands of digits are placed by
// their logarithm and never pass through a double of their own), the
// quantity itself on a linear one. A view is the rectangle of axis units on
// screen; a frame is the rectangle of pixels it fills, y growing downwards.

struct PlotRange {
  double low = 0.0;
  double high = 1.0;
};

struct PlotView {
  PlotRange x;
  PlotRange y;
};

struct PlotFrame {
  double left = 0.0;
  double top = 0.0;
  double right = 1.0;
  double bottom = 1.0;
};

// The pixel of an axis value, and back. A range of zero width maps to the
// middle of the frame.
double pixelOfX(const PlotView& view, const PlotFrame& frame, double x);
double pixelOfY(const PlotView& view, const PlotFrame& frame, double y);
double xOfPixel(const PlotView& view, const PlotFrame& frame, double px);
double yOfPixel(const PlotView& view, const PlotFrame& frame, double py);

struct PlotPixel {
  double x = 0.0;
  double y = 0.0;
};

// A pixel as it is handed to a renderer: one far outside any frame is kept
// at 1e7, as far as a float still holds it well (a view zoomed far in can
// put a row 1e300 pixels away, and a value of infinity further), and one
// with no value (NaN) is put there too, on the low side.
double clampedPixel(double pixel);

// The range shown for values from `low` to `high`: 5% of room on each side,
// and one unit on each side when they are equal (one point, equal values).
PlotRange paddedRange(double low, double high);

// The view scaled by `factor` (< 1 zooms in) about the pixel (px, py), which
// keeps its value; and the view moved so that content follows a drag of
// (dx, dy) pixels.
PlotView zoomedView(const PlotView& view, const PlotFrame& frame, double px, double py,
                    double factor);
PlotView pannedView(const PlotView& view, const PlotFrame& frame, double dx, double dy);

// Tick values for an axis: whole decades on a logarithmic axis (every
// second, fifth, tenth... when there are more than `maxTicks`), and 1, 2, 5
// times a power of ten on a linear one. At most maxTicks + 1 values.
std::vector<double> axisTicks(const PlotRange& range, bool logarithmic, int maxTicks);
