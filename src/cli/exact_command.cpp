#include "cli/exact_command.h"

#include <cerrno>
#include <string>
#include <vector>

#include "cli/exit_codes.h"
#include "cli/output.h"
#include "cli/plot_file.h"
#include "exact/exact_stage.h"
#include "exact_output/exact_output.h"
#include "expr/precision_loop.h"
#include "real_interval/expression_stage.h"
#include "real_interval/interval_target.h"
#include "real_interval/real_interval_stage.h"
#include "report/safe_file.h"
#include "shapes/shape_choice.h"
#include "target_text/target_text.h"

namespace {

ShapeRequest shapeRequest(const CliOptions& options) {
  ShapeRequest request;
  request.denRange = options.denRange;
  request.denSet = options.denSet;
  if (options.numRange) {
    request.numLow = options.numRange->first;
    request.numHigh = options.numRange->second;
  }
  request.maxNum = options.maxNum;
  return request;
}

}  // namespace

ExactOptions exactOptions(const CliOptions& options) {
  ExactOptions exact;
  if (options.digitsMeaning) exact.meaning = *options.digitsMeaning;
  if (options.exactMaxDen) exact.maxDen = *options.exactMaxDen;
  if (options.maxRows) exact.maxRows = *options.maxRows;
  exact.convergentsOnly = options.convergentsOnly;
  if (options.side) exact.side = *options.side;
  exact.openInterval = options.openInterval;
  applyShapeRequest(shapeRequest(options), exact);
  return exact;
}

// The side and the numerator limit appear in the output when they were asked for.
void noteOptions(const CliOptions& options, ExactResult& result) {
  result.side = options.side;
  // -N..N is --max-num N, and says so.
  result.maxNum = limitsMaxNum(shapeRequest(options));
}

ExactSource exactSourceOf(const CliOptions& options, const ExactOptions& stage,
                          std::string_view target, const std::optional<ExactResult>& whole) {
  return [&options, &stage, target, &whole](const std::function<void(const ExactResult&)>& onSummary,
                                            const ExactRowSink& onRow) {
    if (whole) {
      onSummary(*whole);
      for (const ExactRow& row : whole->rows) {
        if (!onRow(row)) break;
      }
      return true;
    }
    return streamExactApproximations(
        target, stage,
        [&](const ExactResult& r) {
          ExactResult noted = r;
          noteOptions(options, noted);
          onSummary(noted);
        },
        onRow);
  };
}

namespace {

// --plot: the error plot of the rows that the output holds.
int writePlotOf(const CliOptions& options, const std::optional<ExactResult>& whole) {
  if (!options.plotPath) return 0;
  return writeExactPlot(*options.plotPath, whole ? whole->rows : std::vector<ExactRow>{});
}

}  // namespace

int runExactCommand(const CliOptions& options, std::string_view targetText) {
  ExactOptions stage = exactOptions(options);
  std::string target(targetText);
  // The rows held whole, computed before any output: an expression's, a real
  // interval's, and a decimal's when they are plotted.
  std::optional<ExactResult> whole;
  const long maxPrecision = options.maxPrecisionDigits.value_or(kDefaultMaxPrecisionDigits);
  const bool expression = options.targetSource == TargetSource::kExpression;
  // An interval whose ends are decimals, or exact decimals, is made here and
  // its rows stream; one with a real end is enclosed, as an expression is.
  const bool realInterval = options.interval && !(isExactDecimalEnd(options.interval->first) &&
                                                  isExactDecimalEnd(options.interval->second));
  if (expression && options.tolerance && !isToleranceText(*options.tolerance)) {
    printError("--tolerance: the tolerance is not a decimal number from 0");
    return kExitUsage;
  }
  if (expression || realInterval) {
    ExpressionStageOutcome outcome =
        realInterval ? computeIntervalApproximations(options.interval->first,
                                                     options.interval->second, stage, maxPrecision)
        : options.tolerance
            ? computeToleranceApproximations(options.expression, *options.tolerance, stage,
                                             maxPrecision)
            : computeExpressionApproximations(options.expression, stage, maxPrecision);
    if (!outcome.result) {
      printError((realInterval ? "--interval: " : "--expr: ") + outcome.error);
      return kExitUsage;
    }
    whole = std::move(outcome.result);
    noteOptions(options, *whole);
  } else if (options.tolerance || options.interval) {
    std::string error;
    std::optional<IntervalTarget> given =
        options.tolerance
            ? toleranceTarget(targetText, *options.tolerance, error)
            : intervalTarget(options.interval->first, options.interval->second, error);
    if (!given) {
      printError((options.tolerance ? "--tolerance: " : "--interval: ") + error);
      return kExitUsage;
    }
    target = std::move(given->target);
    stage.interval = std::move(given->interval);
    stage.reportInside = true;
  }
  if (!whole && !isPlainDecimal(normalizeTargetText(target))) {
    printError("the target is not a decimal number: " + quoteForMessage(std::string(targetText)) +
               " (expected an optional sign, digits and at most one point; see --help)");
    return kExitUsage;
  }
  // rel and ppm divide by the target, cents take a logarithm of a ratio to
  // it: a target they cannot measure from is refused before any output.
  if (options.errorUnit) {
    UnitTarget value;
    const std::string shown = whole ? whole->target : normalizeTargetText(target);
    if (unitTargetOfText(shown, value)) {
      const std::string problem = errorUnitProblem(*options.errorUnit, value);
      if (!problem.empty()) {
        printError("--error-unit: " + problem);
        return kExitUsage;
      }
    }
  }
  // The plot needs every row at once: the one run of the stage then feeds
  // both the output and the plot.
  if (!whole && options.plotPath) {
    whole = computeExactApproximations(target, stage);
    if (whole) noteOptions(options, *whole);
  }
  const ExactFormat format = options.format.value_or(ExactFormat::kText);
  // Rows held whole are written from memory; otherwise a decimal's come from
  // the stage as they are written.
  const ExactSource source = exactSourceOf(options, stage, target, whole);
  // The text says it in its summary; csv rows cannot, so standard error does.
  const auto warnUncertified = [&] {
    if (whole && whole->expression && !whole->expression->certified &&
        format != ExactFormat::kText) {
      printError("warning: at the precision cap of " + std::to_string(maxPrecision) +
                 (whole->expression->rowsMayBeMissing
                      ? " digits rows of the value may be missing from the list"
                  : whole->reportInside
                      ? " digits not all that the rows say is proven; what is not reads false"
                      : " digits not every row is certain; those rows are marked"));
    }
  };

  // The output goes piece by piece as the rows come, to standard output or
  // into the report's file, which takes its place only once whole; the first
  // piece that cannot be written stops the stage.
  if (options.reportPath) {
    SafeFileWriter report;
    int reason = 0;
    const auto failed = [&] {
      if (reason == 0) reason = errno;
      return reportWriteFailed(*options.reportPath, reason);
    };
    errno = 0;
    if (!report.open(*options.reportPath)) return failed();
    bool written = false;
    streamExactOutput(
        source, format,
        [&](std::string_view piece) {
          if (report.write(piece)) return true;
          reason = errno;
          return false;
        },
        written, options.errorUnit);
    if (!written || !report.commit()) return failed();
    warnUncertified();
    return writePlotOf(options, whole);
  }
  std::string writeError;
  bool written = false;
  streamExactOutput(
      source, format,
      [&](std::string_view piece) { return writeStandardOutput(piece, writeError); }, written,
      options.errorUnit);
  warnUncertified();
  if (!written) {
    printError("standard output: " + writeError);
    return kExitWriteFailed;
  }
  return writePlotOf(options, whole);
}
