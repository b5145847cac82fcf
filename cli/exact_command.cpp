#include "cli/exact_command.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/exit_codes.h"
#include "cli/output.h"
#include "exact/exact_output.h"
#include "exact/exact_stage.h"
#include "exact/expression_stage.h"
#include "exact/interval_target.h"
#include "expr/precision_loop.h"
#include "report/report_file.h"
#include "target/target_text.h"

namespace {

ExactOptions exactOptions(const CliOptions& options) {
  ExactOptions exact;
  if (options.digitsMeaning) exact.meaning = *options.digitsMeaning;
  if (options.exactMaxDen) exact.maxDen = *options.exactMaxDen;
  if (options.maxRows) exact.maxRows = *options.maxRows;
  exact.convergentsOnly = options.convergentsOnly;
  if (options.side) exact.side = *options.side;
  exact.maxNum = options.maxNum;
  return exact;
}

// The side and the numerator limit appear in the output when they were asked for.
void noteOptions(const CliOptions& options, ExactResult& result) {
  result.side = options.side;
  result.maxNum = options.maxNum;
}

}  // namespace

int runExactCommand(const CliOptions& options, std::string_view targetText) {
  ExactOptions stage = exactOptions(options);
  std::string target(targetText);
  std::optional<ExactResult> whole;  // computed before any output: an expression, a given interval
  if (options.targetSource == TargetSource::kExpression) {
    ExpressionStageOutcome outcome = computeExpressionApproximations(
        options.expression, stage, options.maxPrecisionDigits.value_or(kDefaultMaxPrecisionDigits));
    if (!outcome.result) {
      printError("--expr: " + outcome.error);
      return kExitUsage;
    }
    whole = std::move(outcome.result);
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
  const ExactFormat format = options.format.value_or(ExactFormat::kText);

  // Standard output receives the text piece by piece as the rows come; a
  // report is saved whole, as the export saves it.
  std::string saved;
  std::string writeError;
  ExactWriter writer(format, [&](std::string_view piece) {
    if (options.reportPath) {
      saved += piece;
    } else if (writeError.empty()) {
      writeStandardOutput(piece, writeError);
    }
  });
  if (whole) {
    noteOptions(options, *whole);
    writer.summary(*whole);
    for (const ExactRow& row : whole->rows) writer.row(row);
  } else {
    streamExactApproximations(
        target, stage,
        [&](const ExactResult& r) {
          ExactResult noted = r;
          noteOptions(options, noted);
          writer.summary(noted);
        },
        [&](const ExactRow& row) { writer.row(row); });
  }
  writer.finish();
  // The text says it in its summary; csv rows cannot, so standard error does.
  if (whole && whole->expression && !whole->expression->certified && format != ExactFormat::kText) {
    printError("warning: at the precision cap of " +
               std::to_string(options.maxPrecisionDigits.value_or(kDefaultMaxPrecisionDigits)) +
               " digits not every row is certain; those rows are marked");
  }

  if (!writeError.empty()) {
    printError("standard output: " + writeError);
    return kExitWriteFailed;
  }
  if (options.reportPath) {
    errno = 0;
    if (!saveTextFile(*options.reportPath, saved)) {
      const char* reason = errno != 0 ? std::strerror(errno) : "write error";
      printError("cannot write report " +
                 quoteForMessage(*options.reportPath, options.reportPath->size()) + ": " + reason);
      return kExitWriteFailed;
    }
  }
  return 0;
}
