// velmora-cli: the pipeline of the window, driven from the command line. It
// fills one AppState as the window's fields would be filled, presses the same
// button (the full pipeline or "Solo Mano") and prints the report. With
// --exact it runs the exact stage on the same target instead, and with
// --gears the gear-train search, and with --simultaneous or --edo the rows
// of one denominator for several targets.

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "cli/exact_command.h"
#include "cli/exit_codes.h"
#include "cli/gears_command.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/plot_file.h"
#include "cli/progress.h"
#include "cli/simultaneous_command.h"
#include "cli/target_input.h"
#include "cli/targets_file_command.h"
#include "cli/usage.h"
#include "pipeline/app_state.h"
#include "pipeline/pipeline_actions.h"
#include "report/lock_summary.h"
#include "report/report_file.h"
#include "report/report_text.h"
#include "target_text/target_text.h"

namespace {

// Copies into the state only the parameters given on the line, so the window's defaults stay for
// the rest; the fraction texts go through writeTextBuffer into the state's text buffers.
void applyParameters(const CliOptions& options, AppState& state) {
  if (options.maxDen) state.maxDen = *options.maxDen;
  if (options.threshold) state.rangeThreshold = *options.threshold;
  if (options.cycles) state.handCycles = *options.cycles;
  if (options.divisor) state.scissorDivisor = *options.divisor;
  if (options.numText) writeTextBuffer(state.numText, *options.numText);
  if (options.denText) writeTextBuffer(state.denText, *options.denText);
}

// The --summary text is the lock summary plus one line "cifre esatte: K / P". K is the exact
// digits of the ratio against the target, and P is the places after the target's separator.
std::string summaryText(const LockResult& lock) {
  return lockSummaryText(lock) +
         "\ncifre esatte: " + std::to_string(countExactDigits(lock.ratio, lock.target)) + " / " +
         std::to_string(placesAfterSeparator(lock.target)) + "\n";
}

std::string reportText(const AppState& state) {
  return formatReport(state.lock.target, state.rangeRows, state.lock.numerator,
                      state.lock.denominator, state.lock.ratio, state.radarLog,
                      state.rangeRowsDropped);
}

}  // namespace

int main(int argc, char** argv) {
  CliOptions options;
  std::string error;
  // Help and version are printed without loading a target or running anything; a parse error
  // prints its one line and exits with kExitUsage.
  switch (parseCliOptions(argc, argv, options, error)) {
    case ParseOutcome::kError:
      printError(error);
      return kExitUsage;
    case ParseOutcome::kHelp:
      return emitStandardOutput(usageText());
    case ParseOutcome::kVersion:
      return emitStandardOutput(versionText());
    case ParseOutcome::kRun:
      break;
  }

  // The multi-target modes take their targets from their own options, and the parser refuses
  // --target and its kin with them, so they run before any single target is loaded.
  if (options.targetsFile) return runTargetsFileCommand(options);
  if (options.simultaneous || options.edo) return runSimultaneousCommand(options);
  auto state = std::make_unique<AppState>();
  if (!loadTargetText(options, *state, error)) {
    printError(error);
    return kExitUsage;
  }
  // --print-target, --exact and --gears need only the loaded target text, so they return before
  // the pipeline parameters are applied.
  if (options.printTarget) return emitStandardOutput(std::string(state->targetText) + "\n");
  if (options.exact) return runExactCommand(options, state->targetText);
  if (options.gears) return runGearsCommand(options, state->targetText);
  applyParameters(options, *state);

  // Progress is drawn on standard error so that standard output holds only the report or summary;
  // the line is cleared before anything else is written.
  ProgressLine progress = openProgressLine(STDERR_FILENO);
  // --num with --den runs Stage 2 only; the parser already refuses --max-den and --threshold with
  // them.
  if (options.numText) {
    runHandOnly(*state, progressCallback(progress));
  } else {
    runFullPipeline(*state, progressCallback(progress));
  }
  clearProgressLine(progress);

  if (options.reportPath) {
    const AppState& s = *state;
    // errno is reset so that a failure that sets none is reported as "write error" rather than
    // with a stale reason.
    errno = 0;
    if (!writeReportFile(*options.reportPath, s.lock.target, s.rangeRows, s.lock.numerator,
                         s.lock.denominator, s.lock.ratio, s.radarLog, s.rangeRowsDropped)) {
      const char* reason = errno != 0 ? std::strerror(errno) : "write error";
      printError("cannot write report " +
                 quoteForMessage(*options.reportPath, options.reportPath->size()) + ": " + reason);
      return kExitWriteFailed;
    }
  }
  // A failed plot returns its own status before anything reaches standard output.
  if (options.plotPath) {
    const int status = writePipelinePlot(*options.plotPath, *state);
    if (status != 0) return status;
  }
  if (options.summary) return emitStandardOutput(summaryText(state->lock));
  // With --report and no --summary, the report goes only to the file and standard output stays
  // empty.
  if (!options.reportPath) return emitStandardOutput(reportText(*state));
  return 0;
}
