/*
 * Writes the plots as a standalone SVG string, stacking an error panel above a convergence panel.
 * Only the panels whose data pointers are set are drawn. Each panel gets a frame from frameAt,
 * axes and a clip path from axes, then its marks inside a clipped group. Coordinates come from the
 * plot_view mapping, so the file matches the window's placement. savePlotSvg writes the text
 * through saveTextFile.
 */
#include "plot/svg_plot.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "report/safe_file.h"

namespace {

// The width of the document; panels are stacked vertically at kPanelHeight each.
constexpr double kWidth = 900.0;
constexpr double kPanelHeight = 520.0;
constexpr double kRadius = 2.5;
// The larger radius marks convergent exact rows.
constexpr double kConvergentRadius = 4.0;

std::string number(double value) {
  char text[32];
  // Coordinates are printed with two decimals; clamped pixels of up to 1e7 fit the buffer.
  std::snprintf(text, sizeof(text), "%.2f", value);
  return text;
}

std::string colour(PlotColour c) {
  char text[16];
  std::snprintf(text, sizeof(text), "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// Escapes the characters that would break element text or a double-quoted attribute.
void appendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

void text(std::string& out, double x, double y, std::string_view content, const char* anchor,
          PlotColour fill = {200, 200, 200}) {
  out += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor +
         "\" fill=\"" + colour(fill) + "\">";
  appendEscaped(out, content);
  out += "</text>\n";
}

std::string decadeLabel(double tick) {
  // On a logarithmic axis a tick is an exponent, so it is rounded to a whole number for the label.
  return "1e" + std::to_string(static_cast<long long>(std::llround(tick)));
}

std::string plainLabel(double tick) {
  char label[32];
  std::snprintf(label, sizeof(label), "%g", tick);
  return label;
}

// The frame of the panel whose top is at `top`.
PlotFrame frameAt(double top) {
  // Margins: 90 px on each side for tick labels, 40 px above for the title, and 60 px below for x
  // ticks and the x title.
  return {90.0, top + 40.0, kWidth - 90.0, top + kPanelHeight - 60.0};
}

// The frame's box, its clip path `clipId`, the title and the ticks of x and
// of the left y axis.
void axes(std::string& out, const PlotFrame& f, const PlotView& view, const char* clipId,
          std::string_view title, bool logX, bool logY, std::string_view xTitle,
          std::string_view yTitle) {
  // The clip path is written before the group that refers to it by id.
  out += "<clipPath id=\"" + std::string(clipId) + "\"><rect x=\"" + number(f.left) + "\" y=\"" +
         number(f.top) + "\" width=\"" + number(f.right - f.left) + "\" height=\"" +
         number(f.bottom - f.top) + "\"/></clipPath>\n";
  out += "<rect x=\"" + number(f.left) + "\" y=\"" + number(f.top) + "\" width=\"" +
         number(f.right - f.left) + "\" height=\"" + number(f.bottom - f.top) +
         "\" fill=\"#1e1e24\" stroke=\"#888888\"/>\n";
  text(out, (f.left + f.right) / 2, f.top - 14, title, "middle");
  for (const double tick : axisTicks(view.x, logX, 8)) {
    const double px = pixelOfX(view, f, tick);
    out += "<line x1=\"" + number(px) + "\" y1=\"" + number(f.bottom) + "\" x2=\"" + number(px) +
           "\" y2=\"" + number(f.bottom + 5) + "\" stroke=\"#888888\"/>\n";
    text(out, px, f.bottom + 20, logX ? decadeLabel(tick) : plainLabel(tick), "middle");
  }
  for (const double tick : axisTicks(view.y, logY, 8)) {
    const double py = pixelOfY(view, f, tick);
    out += "<line x1=\"" + number(f.left - 5) + "\" y1=\"" + number(py) + "\" x2=\"" +
           number(f.left) + "\" y2=\"" + number(py) + "\" stroke=\"#888888\"/>\n";
    text(out, f.left - 8, py + 4, logY ? decadeLabel(tick) : plainLabel(tick), "end");
  }
  text(out, (f.left + f.right) / 2, f.bottom + 42, xTitle, "middle");
  text(out, f.left - 8, f.top - 14, yTitle, "end");
}

// A row's mark; an exact hit on the floor is of class "errore-zero".
void circle(std::string& out, double x, double y, double r, const std::string& fill,
            const std::string& stroke, std::string_view title, bool onFloor = false) {
  out += "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"" + number(r) +
         "\" fill=\"" + fill + "\" stroke=\"" + stroke + "\"";
  if (onFloor) out += " class=\"errore-zero\"";
  out += "><title>";
  appendEscaped(out, title);
  out += "</title></circle>\n";
}

void errorPanel(std::string& out, const SvgPlot& plot, double top) {
  const ErrorPlotData& data = *plot.errors;
  const PlotView& view = plot.errorView;
  const PlotFrame f = frameAt(top);
  // Both axes of the error panel are logarithmic.
  axes(out, f, view, "errori", plot.words.errorTitle, true, true, "q",
       data.unitAxisTitle != nullptr ? data.unitAxisTitle : "|p/q − t|");
  out += "<g clip-path=\"url(#errori)\" fill=\"none\">\n";
  const std::vector<ReferenceLine> lines = referenceLines(data);
  for (size_t i = 0; i < lines.size(); ++i) {
    const ReferenceLine& line = lines[i];
    // In log-log axis units a reference line is straight. It is evaluated at the view's x ends and
    // drawn across the frame, and the clip path trims anything outside.
    const double y0 = line.slope * view.x.low + line.intercept;
    const double y1 = line.slope * view.x.high + line.intercept;
    out += "<line x1=\"" + number(f.left) + "\" y1=\"" + number(pixelOfY(view, f, y0)) +
           "\" x2=\"" + number(f.right) + "\" y2=\"" + number(pixelOfY(view, f, y1)) +
           "\" stroke=\"" + colour(kReferenceColours[i]) + "\" stroke-dasharray=\"6 4\"/>\n";
  }
  std::vector<PlacedPoint> points;
  placeAllErrorPoints(data, view, f, points);
  bool anyOnFloor = false;
  for (const PlacedPoint& p : points) {
    anyOnFloor = anyOnFloor || p.onFloor;
    const std::string floorStroke = colour(kFloorColour);
    if (p.series == ErrorSeries::kStage1) {
      const std::string fill = colour(kStage1Colour);
      circle(out, p.px, p.py, kRadius, fill, p.onFloor ? floorStroke : fill,
             stage1Fraction((*data.stage1)[p.row]), p.onFloor);
    } else {
      // Convergent rows get the larger radius. Certain rows are filled, and others are drawn
      // hollow with fill "none".
      const bool convergent = data.exact->convergent[p.row] != 0;
      const std::string c = colour(kExactColour);
      const std::string fill = data.exact->certain[p.row] != 0 ? c : "none";
      circle(out, p.px, p.py, convergent ? kConvergentRadius : kRadius, fill,
             p.onFloor ? floorStroke : c, plot.exactTitle(p.row), p.onFloor);
    }
  }
  out += "</g>\n";
  // The legend, right of the frame's top.
  double y = f.top + 16;
  for (size_t i = 0; i < lines.size(); ++i, y += 16) {
    text(out, f.right - 8, y, std::string("- - ") + lines[i].label, "end", kReferenceColours[i]);
  }
  if (data.stage1 != nullptr) {
    text(out, f.right - 8, y, plot.words.stage1Legend, "end", kStage1Colour);
    y += 16;
  }
  if (data.exact != nullptr) {
    text(out, f.right - 8, y, plot.words.exactLegend, "end", kExactColour);
    y += 16;
  }
  // The floor note appears only when at least one mark sits on the floor.
  if (anyOnFloor) text(out, f.left + 6, f.bottom - 6, plot.words.floorNote, "start", kFloorColour);
}

void convergencePanel(std::string& out, const SvgPlot& plot, double top) {
  const std::vector<ConvergencePoint>& points = *plot.convergence;
  const PlotView& view = plot.convergenceView.decimals;
  // The forbice axis shares the cycle range and uses the fitted step range for y.
  const PlotView stepView{view.x, plot.convergenceView.step};
  const PlotFrame f = frameAt(top);
  axes(out, f, view, "mano", plot.words.convergenceTitle, false, false, plot.words.cycle,
       plot.words.exactDigits);
  // The right-hand axis holds the forbice ticks, always labelled as decades.
  for (const double tick : axisTicks(stepView.y, true, 8)) {
    const double py = pixelOfY(stepView, f, tick);
    out += "<line x1=\"" + number(f.right) + "\" y1=\"" + number(py) + "\" x2=\"" +
           number(f.right + 5) + "\" y2=\"" + number(py) + "\" stroke=\"#888888\"/>\n";
    text(out, f.right + 8, py + 4, decadeLabel(tick), "start", kStepColour);
  }
  text(out, f.right + 8, f.top - 14, plot.words.scissor, "start", kStepColour);
  out += "<g clip-path=\"url(#mano)\">\n";
  const ConvergencePixels pixels = placeConvergence(points, plot.convergenceView, f);
  std::string decimalsLine;
  std::string stepLine;
  for (const PlotPixel& p : pixels.decimals) decimalsLine += number(p.x) + "," + number(p.y) + " ";
  for (const PlotPixel& p : pixels.steps) stepLine += number(p.x) + "," + number(p.y) + " ";
  // The step line is written first, so the decimals line and its circles draw over it.
  out += "<polyline fill=\"none\" stroke=\"" + colour(kStepColour) + "\" points=\"" + stepLine +
         "\"/>\n";
  out += "<polyline fill=\"none\" stroke=\"" + colour(kDecimalsColour) + "\" points=\"" +
         decimalsLine + "\"/>\n";
  const std::string c = colour(kDecimalsColour);
  // Row i of radarLog is taken as the row of point i, so radarLog must be the log the points were
  // made from, with at least as many rows.
  for (size_t i = 0; i < points.size(); ++i) {
    const RadarStep& step = (*plot.radarLog)[i];
    circle(out, pixels.decimals[i].x, pixels.decimals[i].y, kRadius, c, c,
           step.numerator + "/" + step.denominator);
  }
  out += "</g>\n";
}

}  // namespace

std::string plotSvg(const SvgPlot& plot) {
  // The height is one panel per data set, so with neither set the SVG has height 0.
  const int panels = (plot.errors != nullptr ? 1 : 0) + (plot.convergence != nullptr ? 1 : 0);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) + "\" height=\"" +
         number(kPanelHeight * panels) + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#0f0f14\"/>\n";
  double top = 0.0;
  if (plot.errors != nullptr) {
    errorPanel(out, plot, top);
    top += kPanelHeight;
  }
  // When both panels are present, the convergence panel sits below the error panel.
  if (plot.convergence != nullptr) convergencePanel(out, plot, top);
  out += "</svg>\n";
  return out;
}

bool savePlotSvg(const std::string& fileName, const SvgPlot& plot) {
  return saveTextFile(fileName, plotSvg(plot));
}
