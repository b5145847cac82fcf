#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exact/exact_stage.h"
#include "plot/column_decimation.h"
#include "plot/plot_view.h"
#include "stage1/range_entry.h"

// "GRAFICO ERRORE": every row as a point at (log10 q, log10 |p/q - t|), so
// that the error's fall with the denominator, the unusually good fractions
// (far below 1/q^2) and Stage 1's double floor show at a glance. An error of
// 0 (an exact hit) has no logarithm: it sits on the view's floor, marked.
// The plot reads the rows and changes nothing in them.

// The exact stage's rows placed once per result: their numbers can have
// thousands of digits, so they are placed by estimates of their logarithms.
struct ExactPlotPoints {
  std::vector<double> x;  // log10 q, non-decreasing as the rows are
  std::vector<double> y;  // log10 of the error; -infinity for an exact hit
  std::vector<uint8_t> convergent;
  std::vector<uint8_t> certain;
};
ExactPlotPoints exactPlotPoints(const std::vector<ExactRow>& rows);
// One row's point appended, as the rows stream by: the window keeps the
// points, not the rows.
void appendExactPlotPoint(ExactPlotPoints& points, const ExactRow& row);

// What the plot keeps of a series between frames, read from its rows once:
// the extremes of blocks of rows, so that a frame reads a few rows of each
// block instead of all of them, and the extremes of the raw keys (the error
// itself for Stage 1, its logarithm for the exact stage) of the rows that
// are not exact hits, which fit the view. Rows appended later are read once
// more, alone: a perpetual run appending rows every frame costs a frame the
// new rows only.
struct SeriesModel {
  size_t rows = 0;  // the rows read so far, from the first
  RowBlocks blocks;
  PlotRange keys{HUGE_VAL, -HUGE_VAL};  // empty (low above high) while no row counts
};

// The model of every row, and a model extended by the rows after the
// model.rows it read, which must be the same rows still.
SeriesModel stage1SeriesModel(const std::vector<RangeEntry>& rows);
void extendStage1Model(SeriesModel& model, const std::vector<RangeEntry>& rows);
SeriesModel exactSeriesModel(const ExactPlotPoints& points);
void extendExactModel(SeriesModel& model, const ExactPlotPoints& points);

// What one error plot shows; either series may be absent.
struct ErrorPlotData {
  const std::vector<RangeEntry>* stage1 = nullptr;  // denominators non-decreasing
  const ExactPlotPoints* exact = nullptr;
  // The models of the series, when kept; a model of fewer rows than its
  // series is not read (the view is then fitted from the rows themselves).
  const SeriesModel* stage1Model = nullptr;
  const SeriesModel* exactModel = nullptr;
  // log10 |t|, for Stage 1's resolution line; absent when t is 0 or unknown.
  bool hasTarget = false;
  double log10Target = 0.0;
  // The exact rows' errors in a unit other than the absolute one: the error
  // axis is titled with it, and the reference lines, which are absolute
  // errors, are left out. Null: absolute errors.
  const char* unitAxisTitle = nullptr;
};

// log10 |t| of the target as Stage 1 reads it (a double); false when that is
// 0 or not finite.
bool log10OfStage1Target(std::string_view targetText, double& value);

// The reference lines y = slope x + intercept.
struct ReferenceLine {
  double slope = 0.0;
  double intercept = 0.0;
  const char* label = "";
  const char* plainLabel = "";  // the same for a font of Latin-1 glyphs only
};
// 1/q^2 and Hurwitz's 1/(sqrt5 q^2); with Stage 1's rows and a target, the
// double's resolution 2^-52 |t|, below which Stage 1's errors mean nothing.
// None for errors in another unit.
std::vector<ReferenceLine> referenceLines(const ErrorPlotData& data);

// The view that shows every row: read from the models when they are kept,
// else one pass over the rows.
PlotView fittedErrorView(const ErrorPlotData& data);

enum class ErrorSeries : uint8_t { kStage1, kExact };

// A row as drawn: its series and index, its pixel, and whether it is an
// exact hit on the floor.
struct PlacedPoint {
  ErrorSeries series = ErrorSeries::kStage1;
  uint32_t row = 0;
  float px = 0.0f;
  float py = 0.0f;
  bool onFloor = false;
};

// The rows a frame draws: those inside the view, decimated to the extremes
// of each pixel column of `frame`, Stage 1's first. Appends to `out`.
void placeVisibleErrorPoints(const ErrorPlotData& data, const PlotView& view,
                             const PlotFrame& frame, std::vector<PlacedPoint>& out);

// Every row, not decimated: a file shows each row (and clips those outside
// the view). Appends to `out`.
void placeAllErrorPoints(const ErrorPlotData& data, const PlotView& view, const PlotFrame& frame,
                         std::vector<PlacedPoint>& out);

// The point under (mx, my): the nearest within `radius` pixels, the last
// drawn on a tie; -1 when none.
int hitTest(const std::vector<PlacedPoint>& points, float mx, float my, float radius);

// "p/q" in full, as a file's point is titled.
std::string stage1Fraction(const RangeEntry& row);
std::string exactFraction(const ExactRow& row);
