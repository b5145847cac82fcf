#include "cli/exact_command.h"

#include <cerrno>
#include <string>

#include "cli/exit_codes.h"
#include "cli/output.h"
#include "exact/exact_output.h"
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
      return reportWriteFailed(*options.reportPath, reason);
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
    return 0;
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
  return 0;
}
