/*
 * Places Stage 1 rows and exact-stage points on the log–log error plot. Exact rows become
 * ExactPlotPoints of logarithm estimates. Each series may keep a SeriesModel of block extremes and
 * key bounds, extended as rows arrive, and a model is read only when it covers exactly its series'
 * current row count. fittedErrorView fits the view from the model keys or from one pass over the
 * rows. placeVisibleErrorPoints reduces each series to the extremes of each pixel column before
 * turning indices into pixels, placeAllErrorPoints places every row, and hitTest picks among the
 * placed points.
 */
#include "plot/error_plot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "plot/column_decimation.h"
#include "plot/log10_estimate.h"
#include "target_text/target_text.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// log10 of 2^-52, a double's relative spacing at 1.
constexpr double kLog10DoubleEpsilon = -15.653559774527022;
// log10 of sqrt(5), Hurwitz's constant.
constexpr double kLog10Sqrt5 = 0.3494850021680094;

// A denominator of 1000 gives x = 3.
double stage1X(const RangeEntry& row) {
  return std::log10(static_cast<double>(row.denominator));
}

void widen(PlotRange& range, double value) {
  range.low = std::min(range.low, value);
  range.high = std::max(range.high, value);
}

// The extremes of the errors from row `from` on, leaving out exact hits
// (and, for Stage 1, anything not above 0).
void widenStage1Errors(PlotRange& errors, const std::vector<RangeEntry>& rows, size_t from) {
  // Only positive errors count, so an exact hit cannot drag the range toward log10 0 = -infinity.
  for (size_t i = from; i < rows.size(); ++i) {
    if (rows[i].error > 0.0) widen(errors, rows[i].error);
  }
}

void widenExactErrors(PlotRange& errors, const ExactPlotPoints& points, size_t from) {
  for (size_t i = from; i < points.y.size(); ++i) {
    if (points.y[i] != -kInfinity) widen(errors, points.y[i]);
  }
}

// The model of a series when it was made of all its rows, else null.
const SeriesModel* wholeModel(const SeriesModel* model, size_t rows) {
  // A model built from fewer rows is refused. For example, a model of 640 rows against a series of
  // 700 returns null, and callers fall back to reading the rows.
  return model != nullptr && model->rows == rows ? model : nullptr;
}

const RowBlocks* blocksOf(const SeriesModel* model) {
  return model != nullptr ? &model->blocks : nullptr;
}

// Stage 1's rows decimated: the key is the error itself, and an exact hit
// takes the floor's key so that it is the column's least.
void decimateStage1(const std::vector<RangeEntry>& rows, const RowBlocks* blocks,
                    const PlotView& view, const ColumnSpan& span, std::vector<uint32_t>& kept) {
  // Stage 1's keys are raw errors, so the view's log bounds are turned into errors once: y.low =
  // -12 gives floorKey 1e-12. No logarithm is then taken per row.
  const double floorKey = std::pow(10.0, view.y.low);
  const double ceilingKey = std::pow(10.0, view.y.high);
  const auto xAt = [&rows](size_t i) { return stage1X(rows[i]); };
  const auto keyAt = [&rows, floorKey](size_t i) {
    const double error = rows[i].error;
    // An exact hit takes the floor's key, so it lies inside the bounds and is the least key of its
    // column.
    return error == 0.0 ? floorKey : error;
  };
  decimateColumns(rows.size(), xAt, keyAt, span, {floorKey, ceilingKey}, kept, blocks);
}

void decimateExact(const ExactPlotPoints& points, const RowBlocks* blocks, const PlotView& view,
                   const ColumnSpan& span, std::vector<uint32_t>& kept) {
  // The exact series' keys are already logarithms, so the view's own y bounds serve as key bounds.
  const double floor = view.y.low;
  const auto xAt = [&points](size_t i) { return points.x[i]; };
  const auto keyAt = [&points, floor](size_t i) {
    const double y = points.y[i];
    return y == -kInfinity ? floor : y;
  };
  decimateColumns(points.x.size(), xAt, keyAt, span, {floor, view.y.high}, kept, blocks);
}

float pixel(double value) {
  return static_cast<float>(clampedPixel(value));
}

PlacedPoint placed(ErrorSeries series, uint32_t row, double x, double y, const PlotView& view,
                   const PlotFrame& frame) {
  // A point at -infinity is drawn at the view's floor and flagged, so the drawing can mark it
  // apart.
  const bool onFloor = y == -kInfinity;
  return {series, row, pixel(pixelOfX(view, frame, x)),
          pixel(pixelOfY(view, frame, onFloor ? view.y.low : y)), onFloor};
}

void placeRows(const ErrorPlotData& data, const PlotView& view, const PlotFrame& frame,
               const std::vector<uint32_t>& stage1Rows, const std::vector<uint32_t>& exactRows,
               std::vector<PlacedPoint>& out) {
  for (const uint32_t i : stage1Rows) {
    const RangeEntry& row = (*data.stage1)[i];
    // An error of 0 becomes -infinity, which placed() turns into a floor point.
    const double y = row.error == 0.0 ? -kInfinity : std::log10(row.error);
    out.push_back(placed(ErrorSeries::kStage1, i, stage1X(row), y, view, frame));
  }
  for (const uint32_t i : exactRows) {
    out.push_back(placed(ErrorSeries::kExact, i, data.exact->x[i], data.exact->y[i], view, frame));
  }
}

}  // namespace

void appendExactPlotPoint(ExactPlotPoints& points, const ExactRow& row) {
  points.x.push_back(log10OfMagnitude(row.denominator));
  double y = 0.0;
  // A false return from log10OfDecimalText is stored as -infinity, the value the plot treats as an
  // exact hit.
  points.y.push_back(log10OfDecimalText(row.error, y) ? y : -kInfinity);
  points.convergent.push_back(row.kind == ExactRowKind::kConvergent);
  points.certain.push_back(row.certain);
}

ExactPlotPoints exactPlotPoints(const std::vector<ExactRow>& rows) {
  ExactPlotPoints points;
  points.x.reserve(rows.size());
  points.y.reserve(rows.size());
  for (const ExactRow& row : rows) appendExactPlotPoint(points, row);
  return points;
}

void extendStage1Model(SeriesModel& model, const std::vector<RangeEntry>& rows) {
  extendRowBlocks(
      model.blocks, rows.size(), [&rows](size_t i) { return rows[i].error; },
      [&rows](size_t i) { return rows[i].error == 0.0; });
  // Only rows from model.rows on are read, so model.rows must be updated after this call and not
  // before it.
  widenStage1Errors(model.keys, rows, model.rows);
  model.rows = rows.size();
}

SeriesModel stage1SeriesModel(const std::vector<RangeEntry>& rows) {
  SeriesModel model;
  extendStage1Model(model, rows);
  return model;
}

void extendExactModel(SeriesModel& model, const ExactPlotPoints& points) {
  extendRowBlocks(
      model.blocks, points.y.size(), [&points](size_t i) { return points.y[i]; },
      [&points](size_t i) { return points.y[i] == -kInfinity; });
  // The same order as for Stage 1: the keys are widened from the old row count, and the count is
  // raised afterwards.
  widenExactErrors(model.keys, points, model.rows);
  model.rows = points.y.size();
}

SeriesModel exactSeriesModel(const ExactPlotPoints& points) {
  SeriesModel model;
  extendExactModel(model, points);
  return model;
}

bool log10OfStage1Target(std::string_view targetText, double& value) {
  const double t = std::fabs(parseTargetValue(normalizeTargetText(targetText)));
  // !(t > 0) also rejects NaN; isfinite rejects infinity.
  if (!(t > 0.0) || !std::isfinite(t)) return false;
  value = std::log10(t);
  return true;
}

std::vector<ReferenceLine> referenceLines(const ErrorPlotData& data) {
  if (data.unitAxisTitle != nullptr) return {};
  // 1/q² is log10 error = -2·log10 q. Hurwitz's line sits about 0.349 lower: at q = 100 the lines
  // are at -4 and about -4.35.
  std::vector<ReferenceLine> lines = {{-2.0, 0.0, "1/q²", "1/q²"},
                                      {-2.0, -kLog10Sqrt5, "1/(√5·q²)", "1/(sqrt5 q²)"}};
  if (data.stage1 != nullptr && data.hasTarget) {
    // A horizontal line at log10|t| - 15.65; for t = 1000 it lies near -12.65.
    lines.push_back({0.0, kLog10DoubleEpsilon + data.log10Target, "2^-52·|t|", "2^-52 |t|"});
  }
  return lines;
}

PlotView fittedErrorView(const ErrorPlotData& data) {
  PlotRange x{kInfinity, -kInfinity};
  PlotRange y{kInfinity, -kInfinity};
  if (data.stage1 != nullptr && !data.stage1->empty()) {
    // Denominators are non-decreasing, so the first and last rows give the x extremes.
    widen(x, stage1X(data.stage1->front()));
    widen(x, stage1X(data.stage1->back()));
    // The extremes first, then two logarithms: a million logarithms would not
    // fit in a frame.
    PlotRange errors{kInfinity, -kInfinity};
    if (const SeriesModel* model = wholeModel(data.stage1Model, data.stage1->size())) {
      errors = model->keys;
    } else {
      widenStage1Errors(errors, *data.stage1, 0);
    }
    if (errors.low <= errors.high) {
      widen(y, std::log10(errors.low));
      widen(y, std::log10(errors.high));
    }
  }
  if (data.exact != nullptr && !data.exact->x.empty()) {
    widen(x, data.exact->x.front());
    widen(x, data.exact->x.back());
    PlotRange errors{kInfinity, -kInfinity};
    if (const SeriesModel* model = wholeModel(data.exactModel, data.exact->y.size())) {
      errors = model->keys;
    } else {
      widenExactErrors(errors, *data.exact, 0);
    }
    if (errors.low <= errors.high) {
      // The exact keys are already logarithms, so they widen y directly.
      widen(y, errors.low);
      widen(y, errors.high);
    }
  }
  // With no rows at all, x collapses to the single point 0.
  if (x.low > x.high) x = {0.0, 0.0};
  // Only exact hits: the floor one decade below 1/q^2 at the largest q.
  if (y.low > y.high) y = {-2.0 * x.high - 1.0, -2.0 * x.high - 1.0};
  PlotView view{paddedRange(x.low, x.high), paddedRange(y.low, y.high)};
  // Room below the lowest error, so that the floor's exact hits stand apart.
  view.y.low -= (view.y.high - view.y.low) * 0.05;
  return view;
}

void placeVisibleErrorPoints(const ErrorPlotData& data, const PlotView& view,
                             const PlotFrame& frame, std::vector<PlacedPoint>& out) {
  // One column per pixel of the frame's width, and at least one for a frame with no width.
  const int columns = std::max(1, static_cast<int>(frame.right - frame.left));
  const ColumnSpan span{view.x.low, view.x.high, columns};
  std::vector<uint32_t> stage1Rows;
  std::vector<uint32_t> exactRows;
  if (data.stage1 != nullptr) {
    const SeriesModel* model = wholeModel(data.stage1Model, data.stage1->size());
    decimateStage1(*data.stage1, blocksOf(model), view, span, stage1Rows);
  }
  if (data.exact != nullptr) {
    const SeriesModel* model = wholeModel(data.exactModel, data.exact->y.size());
    decimateExact(*data.exact, blocksOf(model), view, span, exactRows);
  }
  placeRows(data, view, frame, stage1Rows, exactRows, out);
}

void placeAllErrorPoints(const ErrorPlotData& data, const PlotView& view, const PlotFrame& frame,
                         std::vector<PlacedPoint>& out) {
  std::vector<uint32_t> stage1Rows;
  std::vector<uint32_t> exactRows;
  if (data.stage1 != nullptr) {
    // Every index in order, so no row is dropped for the file.
    for (uint32_t i = 0; i < data.stage1->size(); ++i) stage1Rows.push_back(i);
  }
  if (data.exact != nullptr) {
    for (uint32_t i = 0; i < data.exact->x.size(); ++i) exactRows.push_back(i);
  }
  placeRows(data, view, frame, stage1Rows, exactRows, out);
}

int hitTest(const std::vector<PlacedPoint>& points, float mx, float my, float radius) {
  int best = -1;
  // Squared distances avoid a square root. Because the test is <=, a later point at the same
  // distance replaces an earlier one.
  float bestDistance = radius * radius;
  for (size_t i = 0; i < points.size(); ++i) {
    const float dx = points[i].px - mx;
    const float dy = points[i].py - my;
    const float distance = dx * dx + dy * dy;
    if (distance <= bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

std::string stage1Fraction(const RangeEntry& row) {
  // Built with std::to_string, so the full integer is written with no grouping.
  return std::to_string(row.numerator) + "/" + std::to_string(row.denominator);
}

std::string exactFraction(const ExactRow& row) {
  return BigInt::toIntegerText(row.numerator) + "/" + BigInt::toIntegerText(row.denominator);
}
