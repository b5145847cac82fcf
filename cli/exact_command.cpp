#include "cli/exact_command.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/exit_codes.h"
#include "cli/output.h"
#include "cli/plot_file.h"
#include "exact/exact_output.h"
#include "exact/exact_stage.h"
#include "report/safe_file.h"
#include "target/target_text.h"

namespace {

ExactOptions exactOptions(const CliOptions& options) {
  ExactOptions exact;
  if (options.digitsMeaning) exact.meaning = *options.digitsMeaning;
  if (options.exactMaxDen) exact.maxDen = *options.exactMaxDen;
  if (options.maxRows) exact.maxRows = *options.maxRows;
  exact.convergentsOnly = options.convergentsOnly;
  return exact;
}

// --plot: the rows again, held whole this time, since the output above
// streams them and keeps none; only a run that asks for the plot pays.
int writePlotOf(const CliOptions& options, std::string_view targetText) {
  if (!options.plotPath) return 0;
  const auto result = computeExactApproximations(targetText, exactOptions(options));
  return writeExactPlot(*options.plotPath, result ? result->rows : std::vector<ExactRow>{});
}

}  // namespace

int runExactCommand(const CliOptions& options, std::string_view targetText) {
  if (!isPlainDecimal(normalizeTargetText(targetText))) {
    printError("the target is not a decimal number: " + quoteForMessage(std::string(targetText)) +
               " (expected an optional sign, digits and at most one point; see --help)");
    return kExitUsage;
  }
  const ExactFormat format = options.format.value_or(ExactFormat::kText);

  // The output goes piece by piece as the rows come, to standard output or
  // into the report's file, which takes its place only once whole; the first
  // piece that cannot be written stops the stage.
  if (options.reportPath) {
    SafeFileWriter report;
    int reason = 0;
    const auto failed = [&] {
      if (reason == 0) reason = errno;
      printError("cannot write report " +
                 quoteForMessage(*options.reportPath, options.reportPath->size()) + ": " +
                 (reason != 0 ? std::strerror(reason) : "write error"));
      return kExitWriteFailed;
    };
    errno = 0;
    if (!report.open(*options.reportPath)) return failed();
    bool written = false;
    streamExactOutput(
        targetText, exactOptions(options), format,
        [&](std::string_view piece) {
          if (report.write(piece)) return true;
          reason = errno;
          return false;
        },
        written);
    if (!written || !report.commit()) return failed();
    return writePlotOf(options, targetText);
  }
  std::string writeError;
  bool written = false;
  streamExactOutput(
      targetText, exactOptions(options), format,
      [&](std::string_view piece) { return writeStandardOutput(piece, writeError); }, written);
  if (!written) {
    printError("standard output: " + writeError);
    return kExitWriteFailed;
  }
  return writePlotOf(options, targetText);
}
