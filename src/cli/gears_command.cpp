#include "cli/gears_command.h"

#include <string>

#include "cli/exit_codes.h"
#include "cli/output.h"
#include "gears/gear_output.h"
#include "gears/gear_search.h"
#include "gears/gear_target.h"

int runGearsCommand(const CliOptions& options, std::string_view targetText) {
  GearTarget target;
  std::string error;
  if (!gearTargetFromText(targetText, target, error)) {
    printError("the target " + quoteForMessage(std::string(targetText)) + " " + error);
    return kExitUsage;
  }
  const GearSearchResult result = searchGearTrains(target, gearQuery(options));
  const std::string text = formatGearResult(result, options.format.value_or(ExactFormat::kText));

  if (options.reportPath) return saveReportText(*options.reportPath, text);
  std::string writeError;
  if (!writeStandardOutput(text, writeError)) {
    printError("standard output: " + writeError);
    return kExitWriteFailed;
  }
  return 0;
}
