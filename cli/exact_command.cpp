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
#include "report/report_file.h"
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

}  // namespace

int runExactCommand(const CliOptions& options, std::string_view targetText) {
  if (!isPlainDecimal(normalizeTargetText(targetText))) {
    printError("the target is not a decimal number: " + quoteForMessage(std::string(targetText)) +
               " (expected an optional sign, digits and at most one point; see --help)");
    return kExitUsage;
  }
  const ExactFormat format = options.format.value_or(ExactFormat::kText);

  // Standard output receives the text piece by piece as the rows come; a
  // report is saved whole, as the export saves it.
  std::string saved;
  std::string writeError;
  std::vector<ExactRow> plotted;  // kept for --plot only
  ExactWriter writer(format, [&](std::string_view piece) {
    if (options.reportPath) {
      saved += piece;
    } else if (writeError.empty()) {
      writeStandardOutput(piece, writeError);
    }
  });
  streamExactApproximations(
      targetText, exactOptions(options), [&](const ExactResult& r) { writer.summary(r); },
      [&](const ExactRow& row) {
        writer.row(row);
        if (options.plotPath) plotted.push_back(row);
      });
  writer.finish();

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
  if (options.plotPath) return writeExactPlot(*options.plotPath, plotted);
  return 0;
}
