/*
 * Turns Stage 2's radar log into points for the convergence plot and fits the plot's ranges to
 * them. lockConvergence walks the log once, in order. For each cycle it counts the decimals that
 * agree with the target. From the second entry on, it also takes log10 of the larger move of N or
 * D since the previous entry. fittedConvergenceView then scans those points for the cycle span,
 * the highest decimal count and the span of finite steps, and falls back to fixed ranges when a
 * span is empty.
 */
#include "plot/lock_convergence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bigint/big_int.h"
#include "plot/log10_estimate.h"
#include "report/lock_summary.h"
#include "target/target_text.h"

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// log10 |a - b| for two fixed texts of the log, each read at its own decimals.
double log10OfMove(const std::string& a, const std::string& b) {
  // Both texts are read at the wider of their two decimal counts, so the difference is an integer
  // in units of 10^-scale. For example, with scale 3, a move of 50 gives log10(50) - 3, the log10
  // of 0.05.
  const int32_t scale = std::max(placesAfterSeparator(a), placesAfterSeparator(b));
  const BigInt move = BigInt::sub(BigInt::parseFixed(a, scale), BigInt::parseFixed(b, scale));
  return log10OfMagnitude(move) - scale;
}

}  // namespace

std::vector<ConvergencePoint> lockConvergence(const std::vector<RadarStep>& log,
                                              const std::string& target) {
  std::vector<ConvergencePoint> points;
  points.reserve(log.size());
  for (size_t i = 0; i < log.size(); ++i) {
    ConvergencePoint point;
    point.cycle = log[i].cycle;
    point.exactDecimals = countExactDigits(log[i].ratio, target);
    if (i > 0) {
      point.hasStep = true;
      // The larger of the two moves stands for the cycle's step.
      point.log10Step = std::max(log10OfMove(log[i].numerator, log[i - 1].numerator),
                                 log10OfMove(log[i].denominator, log[i - 1].denominator));
    }
    points.push_back(point);
  }
  return points;
}

ConvergenceView fittedConvergenceView(const std::vector<ConvergencePoint>& points) {
  PlotRange cycles{kInfinity, -kInfinity};
  PlotRange decimals{0.0, 0.0};
  PlotRange step{kInfinity, -kInfinity};
  for (const ConvergencePoint& p : points) {
    const double cycle = p.cycle;
    cycles = {std::min(cycles.low, cycle), std::max(cycles.high, cycle)};
    decimals.high = std::max(decimals.high, static_cast<double>(p.exactDecimals));
    // A cycle that moved nothing gives -infinity, which would stretch the range without end. Such
    // points are left out of the range and drawn in the margin added below.
    if (p.hasStep && p.log10Step != -kInfinity) {
      step = {std::min(step.low, p.log10Step), std::max(step.high, p.log10Step)};
    }
  }
  // With no points the range stays inverted (infinity above -infinity), so fixed ranges keep both
  // axes drawable.
  if (cycles.low > cycles.high) cycles = {0.0, 1.0};
  if (step.low > step.high) step = {-1.0, 0.0};
  ConvergenceView view;
  view.decimals = {paddedRange(cycles.low, cycles.high), paddedRange(decimals.low, decimals.high)};
  view.step = paddedRange(step.low, step.high);
  // Room below the least move, where the cycles that moved nothing sit.
  view.step.low -= (view.step.high - view.step.low) * 0.05;
  return view;
}
