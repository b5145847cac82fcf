/*
 * Turns the --simultaneous or --edo options into a SimultaneousRequest for solveSimultaneous and a
 * SimultaneousHeading for formatSimultaneous, then writes the optional SVG plot before the text.
 * Because the plot comes first, a plot that cannot be saved ends the command with kExitWriteFailed
 * before any text is printed or saved.
 */
#include "cli/simultaneous_command.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cli/exit_codes.h"
#include "cli/output.h"
#include "expr/precision_loop.h"
#include "report/safe_file.h"
#include "simultaneous/simultaneous_output.h"
#include "simultaneous/simultaneous_plot.h"
#include "simultaneous/simultaneous_targets.h"

int runSimultaneousCommand(const CliOptions& options) {
  SimultaneousRequest request;
  SimultaneousHeading heading;
  std::string error;
  const std::string option = options.edo ? "--edo" : "--simultaneous";
  if (options.edo) {
    heading.targets = splitTargetList(*options.edo, ',');
    const std::string period = options.period.value_or("2");
    // The count is checked before the ratios are converted, so 17 ratios fail here with kExitUsage
    // whatever they hold.
    if (heading.targets.size() > kMaxSimultaneousTargets) {
      printError("--edo: expected 1 to 16 ratios, separated by ','; got " +
                 std::to_string(heading.targets.size()));
      return kExitUsage;
    }
    if (!edoTargetExpressions(heading.targets, period, request.targets, error)) {
      printError(error);
      return kExitUsage;
    }
    heading.centsPerUnit = centsPerPeriod(period);
  } else {
    heading.targets = splitTargetList(*options.simultaneous, ';');
    request.targets = heading.targets;
  }
  if (options.weights) request.weights = splitTargetList(*options.weights, ';');
  heading.weights = request.weights;
  // Without --weights the heading shows "1" for every target, while the request keeps an empty
  // weight list.
  if (heading.weights.empty()) heading.weights.assign(heading.targets.size(), "1");
  request.measure =
      options.distanceMeasure ? SimultaneousMeasure::kDistance : SimultaneousMeasure::kError;
  heading.measure = request.measure;
  request.maxDen = options.simultaneousMaxDen.value_or(1000);
  request.capDigits = options.maxPrecisionDigits.value_or(kDefaultMaxPrecisionDigits);
  heading.maxRows = options.maxRows.value_or(0);

  SimultaneousResult result;
  if (!solveSimultaneous(request, result, error)) {
    // An error that already names an option is printed as it is; any other gets this command's
    // option in front, for example "--edo: " and the error.
    printError(error.starts_with("--") ? error : option + ": " + error);
    return kExitUsage;
  }
  if (options.plotPath) {
    errno = 0;
    const std::string svg = simultaneousPlotSvg(result, request.targets.size(), request.measure);
    if (!saveTextFile(*options.plotPath, svg)) {
      const char* reason = errno != 0 ? std::strerror(errno) : "write error";
      printError("cannot write plot " +
                 quoteForMessage(*options.plotPath, options.plotPath->size()) + ": " + reason);
      return kExitWriteFailed;
    }
  }
  const std::string text =
      formatSimultaneous(result, heading, options.format.value_or(ExactFormat::kText));
  return emitCommandText(options.reportPath, text);
}
