// The plots on rows and logs no run would give: errors of 0, denormals and
// the largest doubles, exponents of thousands of digits, repeated
// denominators, views zoomed and panned anywhere. No crash; a model extended
// by appended rows is the model made at once; a frame keeps, of each series,
// rows that exist, each once and in order, the same with the blocks as
// without, at pixels a renderer can take; a hit is within its radius; the
// file has one circle per row and per logged cycle.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "plot/error_plot.h"
#include "plot/lock_convergence.h"
#include "plot/svg_plot.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// Mostly the values at the edges of a double, sometimes any bits at all.
double edgyValue(FuzzedDataProvider& input) {
  // The table includes both zeros, infinity and a quiet NaN, so callers also see non-finite and
  // signed-zero values.
  static const double kValues[] = {0.0,
                                   -0.0,
                                   std::numeric_limits<double>::denorm_min(),
                                   2.2250738585072009e-308,
                                   std::numeric_limits<double>::min(),
                                   1e-300,
                                   1e-16,
                                   2.220446049250313e-16,
                                   1e-5,
                                   0.5,
                                   1.0,
                                   1e16,
                                   1e300,
                                   std::numeric_limits<double>::max(),
                                   kInfinity,
                                   std::numeric_limits<double>::quiet_NaN()};
  // Half the time a value comes from the table; otherwise the remaining bytes give any double.
  if (input.ConsumeBool()) return input.PickValueInArray(kValues);
  return input.ConsumeFloatingPoint<double>();
}

// A decimal text for a log: digits, a point, an exponent of any size.
std::string decimalText(FuzzedDataProvider& input) {
  // Half the time the text is arbitrary bytes of up to 24 characters, so it need not be a decimal
  // at all.
  if (input.ConsumeBool()) return input.ConsumeRandomLengthString(24);
  // The integer part is below 1000 and the fraction digits come from a uint64. The exponent can be
  // any int32, as in "7.42e-2147483648".
  std::string text = std::to_string(input.ConsumeIntegral<uint32_t>() % 1000) + ".";
  text += std::to_string(input.ConsumeIntegral<uint64_t>());
  if (input.ConsumeBool()) text += "e" + std::to_string(input.ConsumeIntegral<int32_t>());
  return text;
}

bool sameModel(const SeriesModel& a, const SeriesModel& b) {
  // NaN counts as equal to NaN, so models whose keys are NaN still compare equal.
  const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  const auto sameKeys = [&same](const std::vector<double>& x, const std::vector<double>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
      if (!same(x[i], y[i])) return false;
    }
    return true;
  };
  return a.rows == b.rows && a.blocks.least == b.blocks.least &&
         a.blocks.greatest == b.blocks.greatest && sameKeys(a.blocks.leastKey, b.blocks.leastKey) &&
         sameKeys(a.blocks.greatestKey, b.blocks.greatestKey) &&
         sameKeys(a.blocks.leastOfRest, b.blocks.leastOfRest) && same(a.keys.low, b.keys.low) &&
         same(a.keys.high, b.keys.high);
}

bool drawable(double pixel) {
  // The bounds are ±1e7. A NaN pixel fails both comparisons and so is not drawable.
  return pixel >= -1e7 && pixel <= 1e7;
}

// Each series' rows exist, once each, in rising order, at drawable pixels.
void checkPlaced(const std::vector<PlacedPoint>& points, size_t stage1Rows, size_t exactRows) {
  // Each series starts at -1, so its first row may be row 0.
  int64_t last[2] = {-1, -1};
  for (const PlacedPoint& p : points) {
    // Every series other than kStage1 is checked against the exact stage's row count.
    const int series = p.series == ErrorSeries::kStage1 ? 0 : 1;
    if (p.row >= (series == 0 ? stage1Rows : exactRows)) fail("a placed row that does not exist");
    // Using <= rejects both repeated and falling rows within a series, while the two series may
    // interleave.
    if (static_cast<int64_t>(p.row) <= last[series]) fail("placed rows repeated or out of order");
    last[series] = p.row;
    if (!drawable(p.px) || !drawable(p.py)) fail("a placed pixel out of reach");
  }
}

size_t count(const std::string& text, const std::string& what) {
  size_t n = 0;
  // The search resumes one past each match, so overlapping matches are counted too.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);

  // Stage 1's rows, denominators rising or repeated as a scan yields them.
  std::vector<RangeEntry> rows(input.ConsumeIntegralInRange<size_t>(0, 700));
  // The start lies in 1 to 2^62. At most 700 steps of up to 1000 each stay far below the int64
  // limit.
  int64_t den = input.ConsumeIntegralInRange<int64_t>(1, int64_t{1} << 62);
  for (RangeEntry& row : rows) {
    // When the bool is false the denominator repeats the previous row's.
    if (input.ConsumeBool()) den += input.ConsumeIntegralInRange<int64_t>(0, 1000);
    // Each row's last field is the magnitude of an edge value. fabs leaves NaN as NaN and infinity
    // as infinity.
    row = {den, den, 1.0, std::fabs(edgyValue(input))};
  }
  // The exact stage's points: log10 q rising from anywhere, errors of any
  // exponent, -infinity for an exact hit.
  ExactPlotPoints exact;
  const size_t exactCount = input.ConsumeIntegralInRange<size_t>(0, 700);
  double x = input.ConsumeFloatingPointInRange<double>(0.0, 1e6);
  for (size_t i = 0; i < exactCount; ++i) {
    const double rise = std::fabs(edgyValue(input));
    // NaN rises are skipped, so x never falls. An infinite rise makes every later x infinite.
    if (input.ConsumeBool() && !std::isnan(rise)) x += rise;
    exact.x.push_back(x);
    // y is either -infinity or a value at or below zero, whose magnitude can be anything from zero
    // to the largest double.
    exact.y.push_back(input.ConsumeBool() ? -kInfinity : -std::fabs(edgyValue(input)));
    exact.convergent.push_back(input.ConsumeBool());
    exact.certain.push_back(input.ConsumeBool());
  }

  // The models, made at once and by appending in pieces.
  const SeriesModel stage1Model = stage1SeriesModel(rows);
  const SeriesModel exactModel = exactSeriesModel(exact);
  SeriesModel grown;
  std::vector<RangeEntry> prefix;
  // The prefix grows by pieces of 1 to 200 rows, and the model is extended after each piece.
  while (prefix.size() < rows.size()) {
    const size_t piece = input.ConsumeIntegralInRange<size_t>(1, 200);
    const size_t end = std::min(rows.size(), prefix.size() + piece);
    prefix.insert(prefix.end(), rows.begin() + static_cast<long>(prefix.size()),
                  rows.begin() + static_cast<long>(end));
    extendStage1Model(grown, prefix);
  }
  // One more call with no new rows must change nothing. It is also the only call when there are no
  // rows, since the loop then never runs.
  extendStage1Model(grown, prefix);
  if (!sameModel(grown, stage1Model)) fail("an appended model differs from one made at once");

  ErrorPlotData plain;
  // An empty series is left as a null pointer.
  if (!rows.empty()) plain.stage1 = &rows;
  if (!exact.x.empty()) plain.exact = &exact;
  plain.hasTarget = input.ConsumeBool();
  plain.log10Target = edgyValue(input);
  // The copy differs from `plain` only by the two model pointers, so any difference in view or
  // placement comes from the models.
  ErrorPlotData modelled = plain;
  modelled.stage1Model = &stage1Model;
  modelled.exactModel = &exactModel;

  PlotView view = fittedErrorView(modelled);
  const PlotView scanned = fittedErrorView(plain);
  const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  if (!same(view.x.low, scanned.x.low) || !same(view.x.high, scanned.x.high) ||
      !same(view.y.low, scanned.y.low) || !same(view.y.high, scanned.y.high)) {
    fail("the models fit another view than the rows");
  }
  // The frame starts at 0, 0, and its other two fields lie between 1 and 2000.
  const PlotFrame frame{0.0, 0.0, input.ConsumeFloatingPointInRange<double>(1.0, 2000.0),
                        input.ConsumeFloatingPointInRange<double>(1.0, 2000.0)};
  if (input.ConsumeBool()) {
    // The factor is either 2^-k for k up to 1000, or any value up to 1e6, zero included.
    const double factor = input.ConsumeBool()
                              ? std::ldexp(1.0, -input.ConsumeIntegralInRange(0, 1000))
                              : input.ConsumeFloatingPointInRange<double>(0.0, 1e6);
    view = zoomedView(view, frame, input.ConsumeFloatingPointInRange<double>(-1e4, 1e4),
                      input.ConsumeFloatingPointInRange<double>(-1e4, 1e4), factor);
  }
  if (input.ConsumeBool()) {
    // The pan offsets may be infinite or NaN.
    view = pannedView(view, frame, edgyValue(input), edgyValue(input));
  }

  std::vector<PlacedPoint> withBlocks;
  std::vector<PlacedPoint> withoutBlocks;
  placeVisibleErrorPoints(modelled, view, frame, withBlocks);
  placeVisibleErrorPoints(plain, view, frame, withoutBlocks);
  // Only the points placed with the models are checked for range and order. The scan's points are
  // then compared to them row by row.
  checkPlaced(withBlocks, rows.size(), exact.x.size());
  if (withBlocks.size() != withoutBlocks.size()) fail("the blocks keep other rows than a scan");
  for (size_t i = 0; i < withBlocks.size(); ++i) {
    if (withBlocks[i].row != withoutBlocks[i].row ||
        withBlocks[i].series != withoutBlocks[i].series) {
      fail("the blocks keep other rows than a scan");
    }
  }
  const float mx = static_cast<float>(input.ConsumeFloatingPointInRange<double>(-1e4, 1e4));
  const float my = static_cast<float>(input.ConsumeFloatingPointInRange<double>(-1e4, 1e4));
  const float radius = static_cast<float>(input.ConsumeFloatingPointInRange<double>(0.0, 50.0));
  const int hit = hitTest(withBlocks, mx, my, radius);
  // -1 means no point was hit; any other value must index a placed point.
  if (hit < -1 || hit >= static_cast<int>(withBlocks.size())) fail("a hit outside the points");
  if (hit >= 0) {
    const float dx = withBlocks[static_cast<size_t>(hit)].px - mx;
    const float dy = withBlocks[static_cast<size_t>(hit)].py - my;
    // The distance is compared squared, in float, against the squared radius.
    if (dx * dx + dy * dy > radius * radius) fail("a hit beyond its radius");
  }

  // A log of cycles with any texts, its convergence placed and filed.
  std::vector<RadarStep> log(input.ConsumeIntegralInRange<size_t>(0, 40));
  // The first cycle can be any int32. The count stops at the int32 maximum, so the last cycles may
  // repeat.
  int32_t cycle = input.ConsumeIntegral<int32_t>();
  for (RadarStep& step : log) {
    step.cycle = cycle;
    if (cycle < std::numeric_limits<int32_t>::max()) ++cycle;
    step.numerator = decimalText(input);
    step.denominator = decimalText(input);
    step.ratio = decimalText(input);
    step.numeratorStep = decimalText(input);
    step.denominatorStep = decimalText(input);
  }
  const std::string target = decimalText(input);
  const std::vector<ConvergencePoint> points = lockConvergence(log, target);
  // Every logged cycle must yield a point, even when its texts are not decimals.
  if (points.size() != log.size()) fail("a convergence point per logged cycle");
  const ConvergenceView convergenceView = fittedConvergenceView(points);
  const ConvergencePixels pixels = placeConvergence(points, convergenceView, frame);
  // Only the decimals line must have a pixel per point. The steps line is checked for reach alone.
  if (pixels.decimals.size() != points.size()) fail("a decimals pixel per point");
  for (const std::vector<PlotPixel>* line : {&pixels.decimals, &pixels.steps}) {
    for (const PlotPixel& p : *line) {
      if (!drawable(p.x) || !drawable(p.y)) fail("a convergence pixel out of reach");
    }
  }

  SvgPlot plot;
  // The error plot is filled in only when at least one series is present.
  if (plain.stage1 != nullptr || plain.exact != nullptr) {
    plot.errors = &modelled;
    plot.errorView = view;
    plot.exactTitle = [](uint32_t i) { return "e" + std::to_string(i); };
  }
  if (!log.empty()) {
    plot.convergence = &points;
    plot.radarLog = &log;
    plot.convergenceView = convergenceView;
  }
  const std::string svg = plotSvg(plot);
  // The file needs one circle for each stage 1 row, each exact point and each logged cycle.
  if (count(svg, "<circle ") != rows.size() + exact.x.size() + log.size()) {
    fail("the file has not one circle per row");
  }
  return 0;
}
