/*
 * Builds an SvgPlot that only points at local data and hands it to savePlotSvg; a failed save
 * becomes one line on standard error and kExitWriteFailed. The pointed-to errors, convergence,
 * points and rows must outlive the save call, which is why each is a local of the same function
 * that calls save.
 */
#include "cli/plot_file.h"

#include <cerrno>
#include <cstring>

#include "cli/exit_codes.h"
#include "cli/options.h"
#include "cli/output.h"
#include "plot/svg_plot.h"

namespace {

int save(const std::string& path, const SvgPlot& plot) {
  errno = 0;
  if (savePlotSvg(path, plot)) return 0;
  const char* reason = errno != 0 ? std::strerror(errno) : "write error";
  printError("cannot write plot " + quoteForMessage(path, path.size()) + ": " + reason);
  return kExitWriteFailed;
}

}  // namespace

int writePipelinePlot(const std::string& path, const AppState& state) {
  ErrorPlotData errors;
  errors.stage1 = &state.rangeRows;
  errors.hasTarget = log10OfStage1Target(state.targetText, errors.log10Target);
  // The file keeps the bytes it has always had: its points count the
  // decimals the log's rows hold, where the window counts as the lock does.
  const std::vector<ConvergencePoint> convergence =
      lockConvergence(state.radarLog, state.lock.target, ConvergenceDigits::kRowText);
  SvgPlot plot;
  plot.errors = &errors;
  // Fitted only after errors is filled, since the view is computed from it.
  plot.errorView = fittedErrorView(errors);
  plot.convergence = &convergence;
  plot.radarLog = &state.radarLog;
  plot.convergenceView = fittedConvergenceView(convergence);
  return save(path, plot);
}

int writeExactPlot(const std::string& path, const std::vector<ExactRow>& rows) {
  const ExactPlotPoints points = exactPlotPoints(rows);
  ErrorPlotData errors;
  errors.exact = &points;
  SvgPlot plot;
  plot.errors = &errors;
  // The title lambda holds rows by reference, so it is valid only while save runs; i indexes rows.
  plot.exactTitle = [&rows](uint32_t i) { return exactFraction(rows[i]); };
  plot.errorView = fittedErrorView(errors);
  return save(path, plot);
}
