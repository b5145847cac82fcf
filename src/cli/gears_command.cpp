/*
 * Runs the gear-train search for one target from the command line and writes the formatted result
 * to standard output or to the --report file. An --expr whose value is an exact rational is
 * searched as that fraction; any other target is read from its text. An unreadable target prints
 * one line and returns kExitUsage. Otherwise the search uses the options' gear query and the
 * chosen format and error unit.
 */
#include "cli/gears_command.h"

#include <optional>
#include <string>
#include <variant>

#include "cli/exit_codes.h"
#include "cli/output.h"
#include "expr/expression_value.h"
#include "gears/gear_output.h"
#include "gears/gear_search.h"
#include "gears/gear_target.h"

int runGearsCommand(const CliOptions& options, std::string_view targetText) {
  GearTarget target;
  std::string error;
  // An expression that is an exact rational (18/25.4) is searched as that
  // rational, not as its decimals: 90/127 must come out exact.
  std::optional<ExpressionValue> expression;
  if (options.targetSource == TargetSource::kExpression) {
    auto prepared = prepareExpression(options.expression);
    if (auto* value = std::get_if<ExpressionValue>(&prepared); value && value->rational) {
      expression = std::move(*value);
    }
  }
  if (expression ? !gearTargetFromRational(expression->exact, target, error)
                 : !gearTargetFromText(targetText, target, error)) {
    printError("the target " + quoteForMessage(std::string(targetText)) + " " + error);
    return kExitUsage;
  }
  const GearSearchResult result = searchGearTrains(target, gearQuery(options));
  std::optional<ExactErrorUnit> unit;
  // An absolute error is formatted with no unit; rel, ppm and cents are measured against the
  // target's numerator and denominator.
  if (options.errorUnit && *options.errorUnit != ErrorUnit::kAbs) {
    unit = ExactErrorUnit{*options.errorUnit, UnitTarget{target.numerator, target.denominator}};
  }
  const std::string text =
      formatGearResult(result, options.format.value_or(ExactFormat::kText), unit);

  return emitCommandText(options.reportPath, text);
}
