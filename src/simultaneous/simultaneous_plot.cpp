/*
 * Draws the rows as an SVG plot on log10 axes, with q across and the measure upward, alongside the
 * Dirichlet line q^exponent. One pass collects points and the range of the data. That range is
 * widened to take in the line and y = 0, then rounded out to whole decades, and px and py map log
 * coordinates to pixels. The background, title, grid, line, circles and legend are appended in
 * that order, so later elements draw over earlier ones.
 */
#include "simultaneous/simultaneous_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Canvas size and margins in pixels; the plot area spans x from 70 to 780 and y from 40 to 450.
constexpr double kWidth = 800, kHeight = 500, kLeft = 70, kRight = 20, kTop = 40, kBottom = 50;

// log10 of a positive rational, from an Arb ball: a measure far below the
// doubles' range (a tiny weight) still has its logarithm.
double log10Of(const fmpq* v) {
  ArbBall b;
  arb_set_fmpq(b.get(), v, 64);
  arb_log_base_ui(b.get(), b.get(), 10, 64);
  return arf_get_d(arb_midref(b.get()), ARF_RND_NEAR);
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

}  // namespace

std::string simultaneousPlotSvg(const SimultaneousResult& result, size_t targets,
                                SimultaneousMeasure measure) {
  struct Point {
    double x, y;
    bool zero, certain;
    uint64_t q;
  };
  std::vector<Point> points;
  // xHigh starts at 1, so the q axis spans at least one decade. A zero measure has no logarithm
  // and is kept out of the y range.
  double yLow = INFINITY, yHigh = -INFINITY, xHigh = 1;
  for (const SimultaneousRow& row : result.rows) {
    const bool zero = fmpq_is_zero(row.measure.get());
    const double y = zero ? 0 : log10Of(row.measure.get());
    const double x = std::log10(static_cast<double>(row.den));
    points.push_back({x, y, zero, row.certain, row.den});
    xHigh = std::max(xHigh, x);
    if (!zero) {
      yLow = std::min(yLow, y);
      yHigh = std::max(yHigh, y);
    }
  }
  // Dirichlet's line over the same q.
  const double exponent =
      -(measure == SimultaneousMeasure::kError ? 1.0 : 0.0) - 1.0 / static_cast<double>(targets);
  // The dashed line starts at (0, 0), that is q = 1 and measure 1. Including exponent * xHigh and
  // 0 puts its start and its value at the largest q inside the range.
  yLow = std::min(yLow, exponent * xHigh);
  yHigh = std::max(yHigh, 0.0);
  if (!std::isfinite(yLow)) yLow = -1;
  const double floorY = std::floor(yLow) - 1;  // an exact hit's place
  const double top = std::ceil(yHigh);
  // Both axes are rounded out to whole decades, so every grid line and "1eK" label falls on an
  // integer power of ten.
  const double right = std::max(1.0, std::ceil(xHigh));
  auto px = [&](double x) { return kLeft + x / right * (kWidth - kLeft - kRight); };
  // Maps top to pixel 40 and floorY to pixel 450. With top 0 and floorY -10, y = -5 lands at 40 +
  // 0.5 * 410 = 245.
  auto py = [&](double y) {
    return kTop + (top - y) / (top - floorY) * (kHeight - kTop - kBottom);
  };

  std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"500\" "
      "viewBox=\"0 0 800 500\" font-family=\"sans-serif\" font-size=\"12\">\n"
      "<rect width=\"800\" height=\"500\" fill=\"#15171c\"/>\n"
      "<text x=\"70\" y=\"24\" fill=\"#e5e7eb\" font-size=\"14\">GRAFICO SIMULTANEE: " +
      std::string(measure == SimultaneousMeasure::kError ? "errore" : "distanza") +
      " contro q</text>\n";
  for (double k = 0; k <= right; ++k) {
    svg += "<line x1=\"" + number(px(k)) + "\" y1=\"" + number(py(top)) + "\" x2=\"" +
           number(px(k)) + "\" y2=\"" + number(py(floorY)) + "\" stroke=\"#2a2e36\"/>\n";
    svg += "<text x=\"" + number(px(k)) + "\" y=\"" + number(kHeight - kBottom + 18) +
           "\" fill=\"#9ca3af\" text-anchor=\"middle\">1e" + std::to_string(static_cast<int>(k)) +
           "</text>\n";
  }
  // Keeps the horizontal lines to about ten or eleven. A span of 23 decades gives step 3, with
  // lines at top, top - 3, and so on, none below floorY.
  const double step = std::max(1.0, std::ceil((top - floorY) / 10));
  for (double k = top; k >= floorY; k -= step) {
    svg += "<line x1=\"" + number(px(0)) + "\" y1=\"" + number(py(k)) + "\" x2=\"" +
           number(px(right)) + "\" y2=\"" + number(py(k)) + "\" stroke=\"#2a2e36\"/>\n";
    svg += "<text x=\"" + number(kLeft - 6) + "\" y=\"" + number(py(k) + 4) +
           "\" fill=\"#9ca3af\" text-anchor=\"end\">1e" + std::to_string(static_cast<int>(k)) +
           "</text>\n";
  }
  svg += "<line class=\"dirichlet\" x1=\"" + number(px(0)) + "\" y1=\"" + number(py(0)) +
         "\" x2=\"" + number(px(right)) + "\" y2=\"" + number(py(exponent * right)) +
         "\" stroke=\"#a0a0a0\" stroke-dasharray=\"6 4\"/>\n";
  // Certain rows are filled and the others hollow. A zero measure is drawn at floorY with a red
  // stroke and the errore-zero class, and each circle's title gives its q.
  for (const Point& p : points) {
    const std::string fill = p.certain ? "#f97316" : "none";
    svg += "<circle" + std::string(p.zero ? " class=\"errore-zero\"" : "") + " cx=\"" +
           number(px(p.x)) + "\" cy=\"" + number(py(p.zero ? floorY : p.y)) +
           "\" r=\"3.5\" fill=\"" + fill + "\" stroke=\"" + (p.zero ? "#ef4444" : "#f97316") +
           "\"><title>q = " + std::to_string(p.q) + "</title></circle>\n";
  }
  svg += "<text x=\"500\" y=\"24\" fill=\"#e5e7eb\">● righe (piene: certe)  - - Dirichlet q^" +
         std::string(measure == SimultaneousMeasure::kError ? "(-1-1/d)" : "(-1/d)") + "</text>\n";
  svg += "</svg>\n";
  return svg;
}
