// The plots' model: the view's mapping, the decimation against brute force,
// hit-testing, the placement of rows (one point, equal values, exact hits on
// the floor), the logarithm estimates against MPFR, the lock's convergence
// from a log worked out by hand, and the file's one circle per row.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bigint_test_support.h"
#include "occurrences.h"
#include "plot/column_decimation.h"
#include "plot/error_plot.h"
#include "plot/lock_convergence.h"
#include "plot/log10_estimate.h"
#include "plot/svg_plot.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
const PlotFrame kFrame{100.0, 50.0, 500.0, 350.0};  // 400 x 300 pixels

}  // namespace

TEST(PlotView, MapsAxisUnitsToPixelsWithYUpAndBack) {
  const PlotView view{{0.0, 4.0}, {-10.0, -4.0}};  // q from 1 to 10^4, errors 1e-10 to 1e-4
  EXPECT_DOUBLE_EQ(pixelOfX(view, kFrame, 0.0), 100.0);
  EXPECT_DOUBLE_EQ(pixelOfX(view, kFrame, 2.0), 300.0);    // q = 100 mid-way on a log axis
  EXPECT_DOUBLE_EQ(pixelOfY(view, kFrame, -10.0), 350.0);  // the floor at the bottom
  EXPECT_DOUBLE_EQ(pixelOfY(view, kFrame, -4.0), 50.0);
  EXPECT_DOUBLE_EQ(xOfPixel(view, kFrame, 300.0), 2.0);
  EXPECT_DOUBLE_EQ(yOfPixel(view, kFrame, 200.0), -7.0);
  // A degenerate range maps to the middle instead of dividing by zero.
  EXPECT_DOUBLE_EQ(pixelOfX({{3.0, 3.0}, {0.0, 1.0}}, kFrame, 3.0), 300.0);

  // Zooming keeps the value under the pointer; panning moves content with the drag.
  const PlotView zoomed = zoomedView(view, kFrame, 180.0, 90.0, 0.5);
  EXPECT_NEAR(xOfPixel(zoomed, kFrame, 180.0), xOfPixel(view, kFrame, 180.0), 1e-12);
  EXPECT_NEAR(yOfPixel(zoomed, kFrame, 90.0), yOfPixel(view, kFrame, 90.0), 1e-12);
  EXPECT_NEAR(zoomed.x.high - zoomed.x.low, 2.0, 1e-12);
  const PlotView panned = pannedView(view, kFrame, 100.0, -50.0);
  EXPECT_NEAR(pixelOfX(panned, kFrame, 2.0), 400.0, 1e-9);
  EXPECT_NEAR(pixelOfY(panned, kFrame, -7.0), 150.0, 1e-9);
}

TEST(PlotView, TicksAreDecadesOnLogAxesAndRoundStepsOnLinearOnes) {
  struct Case {
    PlotRange range;
    bool logarithmic;
    std::vector<double> ticks;
  };
  const Case cases[] = {
      {{-10.3, 0.2}, true, {-10, -8, -6, -4, -2, 0}},  // 10 decades: every second
      {{0.1, 0.9}, true, {}},                          // no whole decade inside
      {{-3.0, -1.0}, true, {-3, -2, -1}},
      {{0.0, 157.0}, false, {0, 20, 40, 60, 80, 100, 120, 140}},
      {{5.0, 5.0}, false, {}},  // empty range
  };
  for (const Case& c : cases) {
    EXPECT_EQ(axisTicks(c.range, c.logarithmic, 8), c.ticks) << c.range.low << " " << c.range.high;
  }
}

// Brute force: in each column, the first row of least key and the first of
// greatest key among the rows inside the bounds. x values sit strictly
// inside their columns (column c + fraction in 0.1..0.9, over C columns per
// unit), so that the column of a row is floor(x C) without doubt.
TEST(ColumnDecimation, KeepsTheExtremesOfEachPixelColumnAsBruteForceDoes) {
  const uint64_t seed = 20261214;
  std::mt19937_64 rng(seed);
  constexpr int kColumns = 37;
  for (int round = 0; round < 40; ++round) {
    std::vector<double> x;
    std::vector<double> key;
    const int rows = 1 + static_cast<int>(rng() % 3000);
    int column = -3;  // some rows left of the view, some right of it
    for (int i = 0; i < rows; ++i) {
      if (rng() % 4 == 0) column += 1 + static_cast<int>(rng() % 3);
      const double fraction = 0.1 + 0.8 * static_cast<double>(rng() % 1000) / 1000.0;
      x.push_back((column + fraction) / kColumns);
      // Few distinct keys, so that ties are common.
      key.push_back(static_cast<double>(rng() % (round % 2 == 0 ? 5 : 100000)));
    }
    const KeyBounds bounds{1.0, round % 3 == 0 ? 1e9 : 3.0};
    std::vector<uint32_t> kept;
    decimateColumns(
        x.size(), [&](size_t i) { return x[i]; }, [&](size_t i) { return key[i]; },
        ColumnSpan{0.0, 1.0, kColumns}, bounds, kept);

    std::vector<uint32_t> expected;
    for (int c = 0; c < kColumns; ++c) {
      int least = -1;
      int greatest = -1;
      for (int i = 0; i < rows; ++i) {
        if (static_cast<int>(std::floor(x[i] * kColumns)) != c) continue;
        if (key[i] < bounds.low || key[i] > bounds.high) continue;
        if (least < 0 || key[i] < key[least]) least = i;
        if (greatest < 0 || key[i] > key[greatest]) greatest = i;
      }
      if (least < 0) continue;
      expected.push_back(static_cast<uint32_t>(std::min(least, greatest)));
      if (least != greatest) expected.push_back(static_cast<uint32_t>(std::max(least, greatest)));
    }
    ASSERT_EQ(kept, expected) << "seed " << seed << " round " << round;
  }
}

TEST(ColumnDecimation, AMillionRowsInOneColumnKeepTwo) {
  const size_t rows = 1000000;
  std::vector<uint32_t> kept;
  decimateColumns(
      rows, [](size_t) { return 0.5; }, [](size_t i) { return static_cast<double>(i % 977); },
      ColumnSpan{0.0, 1.0, 800}, KeyBounds{0.0, 1e9}, kept);
  EXPECT_EQ(kept, (std::vector<uint32_t>{0, 976}));
}

TEST(HitTest, FindsTheNearestPointWithinTheRadiusAndTheLastDrawnOnATie) {
  const std::vector<PlacedPoint> points = {
      {ErrorSeries::kStage1, 0, 10.0f, 10.0f, false},
      {ErrorSeries::kStage1, 1, 20.0f, 10.0f, false},
      {ErrorSeries::kExact, 2, 20.0f, 10.0f, false},  // drawn over row 1
      {ErrorSeries::kExact, 3, 40.0f, 40.0f, true},
  };
  struct Case {
    float x, y;
    int expected;
  };
  const Case cases[] = {{11, 11, 0}, {14, 10, 0},     {16, 10, 2},   {20, 10, 2},
                        {40, 45, 3}, {40, 47.5f, -1}, {100, 100, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(hitTest(points, c.x, c.y, 6.0f), c.expected) << c.x << "," << c.y;
  }
  EXPECT_EQ(hitTest({}, 0, 0, 6.0f), -1);
}

// Rows placed in the fitted view: one point, equal values, exact hits.
TEST(ErrorPlot, FittedViewPlacesOnePointEqualValuesAndExactHitsOnTheFloor) {
  struct Case {
    const char* name;
    std::vector<RangeEntry> rows;
    std::vector<bool> onFloor;
  };
  const Case cases[] = {
      {"one point", {{355, 113, 355.0 / 113, 2.667e-7}}, {false}},
      {"equal values", {{22, 7, 22.0 / 7, 1.26e-3}, {22, 7, 22.0 / 7, 1.26e-3}}, {false, false}},
      {"an exact hit",
       {{3, 2, 1.5, 0.5}, {7, 4, 1.75, 0.0}, {9, 5, 1.8, 0.25}},
       {false, true, false}},
      {"only exact hits", {{1, 2, 0.5, 0.0}, {2, 4, 0.5, 0.0}}, {true, true}},
  };
  for (const Case& c : cases) {
    ErrorPlotData data;
    data.stage1 = &c.rows;
    const PlotView view = fittedErrorView(data);
    ASSERT_TRUE(view.x.high > view.x.low && view.y.high > view.y.low) << c.name;
    std::vector<PlacedPoint> points;
    placeVisibleErrorPoints(data, view, kFrame, points);
    std::vector<PlacedPoint> all;
    placeAllErrorPoints(data, view, kFrame, all);
    ASSERT_EQ(all.size(), c.rows.size()) << c.name;
    for (size_t i = 0; i < all.size(); ++i) {
      EXPECT_EQ(all[i].onFloor, c.onFloor[i]) << c.name << " row " << i;
      EXPECT_GE(all[i].px, kFrame.left) << c.name;
      EXPECT_LE(all[i].px, kFrame.right) << c.name;
      if (c.onFloor[i]) {
        EXPECT_FLOAT_EQ(all[i].py, static_cast<float>(kFrame.bottom)) << c.name;
      } else {
        EXPECT_GT(all[i].py, kFrame.top) << c.name;  // inside, above the floor
        EXPECT_LT(all[i].py, kFrame.bottom) << c.name;
      }
    }
    // The frame shows a subset of the rows, and every floor row that it keeps is marked.
    EXPECT_LE(points.size(), all.size()) << c.name;
    EXPECT_FALSE(points.empty()) << c.name;
    for (const PlacedPoint& p : points) EXPECT_EQ(p.onFloor, c.onFloor[p.row]) << c.name;
  }
}

TEST(ErrorPlot, ReferenceLinesAreTheBoundsAndTheDoublesResolution) {
  ErrorPlotData data;
  double log10Target = 0.0;
  ASSERT_TRUE(log10OfStage1Target("3,14159 ", log10Target));
  EXPECT_NEAR(log10Target, std::log10(3.14159), 1e-12);
  EXPECT_FALSE(log10OfStage1Target("0.000", log10Target));
  const std::vector<RangeEntry> rows = {{355, 113, 355.0 / 113, 2.667e-7}};
  data.stage1 = &rows;
  data.hasTarget = true;
  data.log10Target = std::log10(3.14159);
  const std::vector<ReferenceLine> lines = referenceLines(data);
  ASSERT_EQ(lines.size(), 3u);
  // At q = 113: 1/q^2, 1/(sqrt5 q^2), and 2^-52 |t| whatever q.
  const double x = std::log10(113.0);
  EXPECT_NEAR(lines[0].slope * x + lines[0].intercept, std::log10(1.0 / (113.0 * 113.0)), 1e-12);
  EXPECT_NEAR(lines[1].slope * x + lines[1].intercept,
              std::log10(1.0 / (std::sqrt(5.0) * 113.0 * 113.0)), 1e-12);
  EXPECT_NEAR(lines[2].slope * x + lines[2].intercept, std::log10(std::ldexp(3.14159, -52)), 1e-12);
  data.stage1 = nullptr;  // no Stage 1 rows: no resolution line
  EXPECT_EQ(referenceLines(data).size(), 2u);
}

TEST(Log10Estimate, NumbersOfThousandsOfDigitsAgainstMpfr) {
  const uint64_t seed = 77;
  std::mt19937_64 rng(seed);
  mpz_t z;
  mpz_init(z);
  mpfr_t f;
  mpfr_init2(f, 128);
  for (const size_t limbs : {1, 2, 3, 7, 100, 1000, 2000}) {
    const BigInt x = randomBigInt(rng, limbs);
    toMpz(z, x);
    mpz_abs(z, z);
    if (mpz_sgn(z) == 0) continue;
    mpfr_set_z(f, z, MPFR_RNDN);
    mpfr_log10(f, f, MPFR_RNDN);
    EXPECT_NEAR(log10OfMagnitude(x), mpfr_get_d(f, MPFR_RNDN), 1e-8)
        << "seed " << seed << " limbs " << limbs;
  }
  mpfr_clear(f);
  mpz_clear(z);
  EXPECT_EQ(log10OfMagnitude(BigInt::fromInt64(0)), -kInfinity);
  // 10^18000 has no double of its own, but a logarithm.
  EXPECT_DOUBLE_EQ(log10OfMagnitude(BigInt::mulPow10(BigInt::fromInt64(1), 18000)), 18000.0);
}

TEST(Log10Estimate, DecimalAndScientificTexts) {
  struct Case {
    const char* text;
    bool ok;
    double expected;
  };
  const Case cases[] = {
      {"1.780554e-22", true, std::log10(1.780554) - 22},
      {"2.500000e+03", true, std::log10(2500.0)},
      {"1e-50000", true, -50000.0},
      {"3.14159", true, std::log10(3.14159)},
      {"-0.0001", true, -4.0},
      {"12.5e3", true, std::log10(12500.0)},
      {"0.000000e+00", false, 0},
      {"0", false, 0},
      {"abc", false, 0},
      {"1.5e", false, 0},
      {"1.5x", false, 0},
  };
  for (const Case& c : cases) {
    double value = 0.0;
    EXPECT_EQ(log10OfDecimalText(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(value, c.expected, 1e-9) << c.text;
    }
  }
}

// A log worked out by hand against the target 3.14159: the forbice is the
// larger step, and a row without readable steps has none.
TEST(LockConvergence, DecimalsAndTheLargerStepFromTheLog) {
  const std::vector<RadarStep> log = {
      {1, "1.00", "2.000", "3.1400", "0.001", "0.0005"},
      {2, "1.25", "2.001", "3.1415", "0.0001", "0.00050"},
      {5, "1.25", "2.001", "3.1416", "0.0000", "0.0001"},  // a step of 0 is no step
      {6, "1.25", "2.001", "3.1416", "", ""},
  };
  const std::vector<ConvergencePoint> points =
      lockConvergence(log, "3.14159", ConvergenceDigits::kAsTheLock);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_EQ(points[0].cycle, 1);
  EXPECT_EQ(points[0].exactDecimals, 2);
  ASSERT_TRUE(points[0].hasStep);
  EXPECT_NEAR(points[0].log10Step, -3.0, 1e-9);
  EXPECT_EQ(points[1].exactDecimals, 4);
  ASSERT_TRUE(points[1].hasStep);
  EXPECT_NEAR(points[1].log10Step, std::log10(5e-4), 1e-9);
  EXPECT_EQ(points[2].cycle, 5);
  EXPECT_EQ(points[2].exactDecimals, 3);
  EXPECT_FALSE(points[2].hasStep);
  EXPECT_FALSE(points[3].hasStep);

  const ConvergenceView view = fittedConvergenceView(points);
  EXPECT_LT(view.decimals.x.low, 1.0);
  EXPECT_GT(view.decimals.x.high, 6.0);
  EXPECT_LT(view.step.low, -3.0);
  EXPECT_GT(view.step.high, std::log10(5e-4));
  const ConvergencePixels pixels = placeConvergence(points, view, kFrame);
  EXPECT_EQ(pixels.decimals.size(), 4u);
  EXPECT_EQ(pixels.steps.size(), 2u);
}

// Values no log gives, and views zoomed past what a double keeps apart,
// still give the renderer pixels within 1e7 of the frame: a step of
// -infinity sits on the floor, one of no value is left out of the line.
TEST(LockConvergence, ExtremeValuesAndViewsGiveClampedPixels) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  constexpr int32_t kLeast = std::numeric_limits<int32_t>::min();
  const ConvergenceView plain{{{0.0, 10.0}, {0.0, 100.0}}, {-10.0, 0.0}};
  const ConvergenceView zoomed{{{5.0, 5.0 + 1e-300}, {7.0, 7.0 + 1e-300}}, {-3.0, -3.0 + 1e-300}};
  const ConvergenceView infinite{{{-kInfinity, kInfinity}, {0.0, kInfinity}}, {kNaN, 0.0}};
  struct Case {
    const char* name;
    ConvergencePoint point;
    ConvergenceView view;
    size_t steps;
    double stepY;  // expected step pixel, NaN when not checked
  };
  const Case cases[] = {
      {"huge step", {1, 5, true, 1e308}, plain, 1, -1e7},
      {"infinite step", {1, 5, true, kInfinity}, plain, 1, -1e7},
      {"step of -infinity on the floor", {1, 5, true, -kInfinity}, plain, 1, 350.0},
      {"step of no value", {1, 5, true, kNaN}, plain, 0, kNaN},
      {"denormal step", {1, 5, true, 4.9e-324}, plain, 1, 50.0},
      {"most decimals and cycles", {kMost, kMost, true, -2.0}, plain, 1, kNaN},
      {"least decimals and cycles", {kLeast, kLeast, true, -2.0}, plain, 1, kNaN},
      {"zoomed past a double", {6, 8, true, -2.0}, zoomed, 1, kNaN},
      {"infinite view", {6, 8, true, -2.0}, infinite, 1, kNaN},
      {"no step", {3, 4, false, 0.0}, plain, 0, kNaN},
  };
  for (const Case& c : cases) {
    const ConvergencePixels pixels = placeConvergence({c.point}, c.view, kFrame);
    ASSERT_EQ(pixels.decimals.size(), 1u) << c.name;
    ASSERT_EQ(pixels.steps.size(), c.steps) << c.name;
    std::vector<PlotPixel> all = pixels.decimals;
    all.insert(all.end(), pixels.steps.begin(), pixels.steps.end());
    for (const PlotPixel& p : all) {
      EXPECT_TRUE(p.x >= -1e7 && p.x <= 1e7) << c.name << " x " << p.x;
      EXPECT_TRUE(p.y >= -1e7 && p.y <= 1e7) << c.name << " y " << p.y;
    }
    if (c.steps == 1 && !std::isnan(c.stepY)) {
      EXPECT_NEAR(pixels.steps[0].y, c.stepY, 1e-6) << c.name;
    }
  }
  // The error plot clamps the same way, through the same rule.
  EXPECT_EQ(clampedPixel(kNaN), -1e7);
  EXPECT_EQ(clampedPixel(-kInfinity), -1e7);
  EXPECT_EQ(clampedPixel(1e300), 1e7);
  EXPECT_EQ(clampedPixel(123.25), 123.25);
}

// The file keeps every row where a frame keeps the extremes of each column.
TEST(SvgPlot, OneTitledCirclePerRowWhereAFrameDecimates) {
  std::vector<RangeEntry> rows;
  for (int i = 0; i < 5000; ++i) {
    rows.push_back({1000000 + i, 1000000, 1.0 + i * 1e-6, (i % 50) * 1e-9});
  }
  ErrorPlotData data;
  data.stage1 = &rows;
  const PlotView view = fittedErrorView(data);
  std::vector<PlacedPoint> frame;
  placeVisibleErrorPoints(data, view, kFrame, frame);
  EXPECT_EQ(frame.size(), 2u);  // one denominator: one column, its two extremes

  SvgPlot plot;
  plot.errors = &data;
  plot.errorView = view;
  const std::string svg = plotSvg(plot);
  EXPECT_EQ(countOccurrences(svg, "<circle "), rows.size());
  EXPECT_EQ(countOccurrences(svg, "<title>"), rows.size());
  EXPECT_EQ(countOccurrences(svg, "class=\"errore-zero\""), 100u);  // i % 50 == 0: error 0
  EXPECT_NE(svg.find("<title>1000049/1000000</title>"), std::string::npos);
}

// Blocks of precomputed extremes keep exactly the rows a full scan keeps, in
// any view: zoomed, panned, cutting blocks at the floor and the ceiling.
TEST(ColumnDecimation, BlocksKeepTheRowsOfAFullScan) {
  const uint64_t seed = 4242;
  std::mt19937_64 rng(seed);
  for (int round = 0; round < 30; ++round) {
    std::vector<RangeEntry> rows;
    ExactPlotPoints exact;
    const int count = 1 + static_cast<int>(rng() % 20000);
    int64_t den = 1;
    for (int i = 0; i < count; ++i) {
      if (rng() % 3 == 0) den += 1 + static_cast<int64_t>(rng() % 5);
      // Errors over many decades, a few exact hits.
      const double error =
          rng() % 97 == 0 ? 0.0 : std::pow(10.0, -12.0 * static_cast<double>(rng() % 10000) / 1e4);
      rows.push_back({den * 3, den, 3.0, error});
      exact.x.push_back(std::log10(static_cast<double>(den)));
      exact.y.push_back(error == 0.0 ? -kInfinity : std::log10(error));
      exact.convergent.push_back(0);
      exact.certain.push_back(1);
    }
    ErrorPlotData plain;
    plain.stage1 = &rows;
    plain.exact = &exact;
    const SeriesModel stage1Model = stage1SeriesModel(rows);
    const SeriesModel exactModel = exactSeriesModel(exact);
    ErrorPlotData blocked = plain;
    blocked.stage1Model = &stage1Model;
    blocked.exactModel = &exactModel;
    PlotView view = fittedErrorView(plain);
    const PlotView modelled = fittedErrorView(blocked);
    ASSERT_EQ(view.x.low, modelled.x.low);
    ASSERT_EQ(view.x.high, modelled.x.high);
    ASSERT_EQ(view.y.low, modelled.y.low);
    ASSERT_EQ(view.y.high, modelled.y.high);
    if (round % 3 == 1) view = zoomedView(view, kFrame, 300.0, 200.0, 0.3);
    if (round % 3 == 2) view = pannedView(view, kFrame, 57.0, -31.0);
    std::vector<PlacedPoint> a;
    std::vector<PlacedPoint> b;
    placeVisibleErrorPoints(plain, view, kFrame, a);
    placeVisibleErrorPoints(blocked, view, kFrame, b);
    ASSERT_EQ(a.size(), b.size()) << "seed " << seed << " round " << round;
    for (size_t i = 0; i < a.size(); ++i) {
      ASSERT_EQ(a[i].row, b[i].row) << "seed " << seed << " round " << round << " point " << i;
      ASSERT_EQ(a[i].series, b[i].series);
    }
  }
}

// A row whose error is the floor's very key ties with the exact hits lifted
// to the floor: the first of them in the column is kept, as a scan keeps it,
// though a block's least raw key is the hit's. (Found by plot_fuzz.)
TEST(ColumnDecimation, ARowOnTheFloorsKeyBeforeAnExactHitIsTheOneKept) {
  const double floorKey = std::pow(10.0, -5.0);
  std::vector<RangeEntry> rows(2 * RowBlocks::kRows, {3, 1, 3.0, 1e-3});
  rows[0].error = floorKey;
  rows[1].error = 0.0;
  rows[RowBlocks::kRows + 1].error = 0.0;  // and a hit first, in the second block
  rows[RowBlocks::kRows + 2].error = floorKey;
  const SeriesModel model = stage1SeriesModel(rows);
  ErrorPlotData plain;
  plain.stage1 = &rows;
  ErrorPlotData modelled = plain;
  modelled.stage1Model = &model;
  const PlotView view{{-1.0, 1.0}, {-5.0, -1.0}};
  const PlotFrame oneColumn{0.0, 0.0, 1.0, 100.0};
  for (const ErrorPlotData* data : {&plain, &modelled}) {
    std::vector<PlacedPoint> points;
    placeVisibleErrorPoints(*data, view, oneColumn, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].row, 0u);  // the least key, first
    EXPECT_EQ(points[1].row, 2u);  // the greatest key, first
  }
  const std::vector<RangeEntry> second(rows.begin() + RowBlocks::kRows, rows.end());
  const SeriesModel secondModel = stage1SeriesModel(second);
  plain.stage1 = modelled.stage1 = &second;
  modelled.stage1Model = &secondModel;
  for (const ErrorPlotData* data : {&plain, &modelled}) {
    std::vector<PlacedPoint> points;
    placeVisibleErrorPoints(*data, view, oneColumn, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].row, 0u);  // the greatest key, first
    EXPECT_EQ(points[1].row, 1u);  // the hit, on the floor before the row at its key
    EXPECT_TRUE(points[1].onFloor);
  }
}

namespace {

void expectSameModel(const SeriesModel& a, const SeriesModel& b, const std::string& what) {
  EXPECT_EQ(a.rows, b.rows) << what;
  EXPECT_EQ(a.blocks.least, b.blocks.least) << what;
  EXPECT_EQ(a.blocks.greatest, b.blocks.greatest) << what;
  EXPECT_EQ(a.blocks.leastKey, b.blocks.leastKey) << what;
  EXPECT_EQ(a.blocks.greatestKey, b.blocks.greatestKey) << what;
  EXPECT_EQ(a.blocks.leastOfRest, b.blocks.leastOfRest) << what;
  EXPECT_EQ(a.keys.low, b.keys.low) << what;
  EXPECT_EQ(a.keys.high, b.keys.high) << what;
}

}  // namespace

// A model extended by appended rows, in one piece or row by row, is the
// model made of all of them at once: for tables of 0 and 1 rows, on both
// sides of a block's end, and with exact hits, ties and the extremes arriving
// late. A model of a table that since grew is not read for the view.
TEST(SeriesModel, AppendingRowsGivesTheModelOfAllOfThem) {
  constexpr size_t kBlock = RowBlocks::kRows;
  std::vector<RangeEntry> all;
  ExactPlotPoints exact;
  std::mt19937_64 rng(77);
  for (size_t i = 0; i < 5 * kBlock + 7; ++i) {
    const int64_t den = 1 + static_cast<int64_t>(i / 3);
    double error = std::pow(10.0, -1.0 - static_cast<double>(rng() % 900) / 100.0);
    if (i % 29 == 0) error = 0.0;        // exact hits
    if (i % 17 == 0) error = 1e-5;       // ties
    if (i == 4 * kBlock + 3) error = 5;  // the greatest, late
    if (i == 5 * kBlock + 1) error = 1e-300;
    all.push_back({den * 3, den, 3.0, error});
    exact.x.push_back(std::log10(static_cast<double>(den)));
    exact.y.push_back(error == 0.0 ? -kInfinity : std::log10(error));
    exact.convergent.push_back(0);
    exact.certain.push_back(0);
  }
  const size_t sizes[] = {
      0, 1, 2, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock, 4 * kBlock + 3, all.size()};
  for (const size_t from : sizes) {
    for (const size_t to : sizes) {
      if (to < from) continue;
      const std::string what = std::to_string(from) + " then " + std::to_string(to);
      const std::vector<RangeEntry> first(all.begin(), all.begin() + static_cast<long>(from));
      std::vector<RangeEntry> rows = first;
      SeriesModel model = stage1SeriesModel(rows);
      rows.assign(all.begin(), all.begin() + static_cast<long>(to));
      extendStage1Model(model, rows);
      expectSameModel(model, stage1SeriesModel(rows), "stage 1, " + what);

      ExactPlotPoints points;
      SeriesModel exactModel;
      for (size_t i = 0; i < to; ++i) {
        points.x.push_back(exact.x[i]);
        points.y.push_back(exact.y[i]);
        if (i + 1 == from || i + 1 == to || i % 5 == 0) extendExactModel(exactModel, points);
      }
      extendExactModel(exactModel, points);
      expectSameModel(exactModel, exactSeriesModel(points), "exact, " + what);
    }
  }
  // A model of the first rows only: the view comes from the rows.
  const SeriesModel early = stage1SeriesModel({all.begin(), all.begin() + 10});
  ErrorPlotData data;
  data.stage1 = &all;
  const PlotView plain = fittedErrorView(data);
  data.stage1Model = &early;
  const PlotView stale = fittedErrorView(data);
  EXPECT_EQ(plain.y.low, stale.y.low);
  EXPECT_EQ(plain.y.high, stale.y.high);
  EXPECT_GT(plain.y.high, std::log10(5.0));  // the greatest error, which came late
}
