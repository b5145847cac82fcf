/*
 * Renders a gear search as aligned text tables, ';'-separated lines or one JSON object, optionally
 * adding each error in a chosen unit. errorCell converts a result's ratio into that unit against
 * the exact target, and errorHeader names the unit. Both feed the text tables and the csv's error
 * column, while JSON keeps the absolute error and adds error_in_unit beside it. The per-stage
 * table and the main table share one seven-column row layout.
 */
#include "gears/gear_output.h"

#include <array>
#include <vector>

#include "textout/aligned_table.h"
#include "textout/json_string.h"
#include "textout/text_buffer.h"

namespace {

using Unit = std::optional<ExactErrorUnit>;

// The result's error as the tables show it: in the unit, when one is given.
std::string errorCell(const GearResult& g, const Unit& unit) {
  if (!unit) return g.error;
  // The unit's text is computed afresh from the exact ratio numerator/denominator and the target,
  // not from the stored absolute error text.
  return errorInUnitText(unit->unit, BigInt::fromUint64(g.numerator),
                         BigInt::fromUint64(g.denominator), unit->target);
}

// "Error (cents)": the column names its unit.
std::string errorHeader(const Unit& unit) {
  if (!unit) return "Error";
  return std::string("Error (") + errorUnitName(unit->unit) + ")";
}

std::string ratioText(const GearResult& r) {
  return std::to_string(r.numerator) + "/" + std::to_string(r.denominator);
}

// Each stage becomes a two-element array holding its pair's first and second counts, in stage
// order.
void appendJsonTeeth(TextBuffer& out, const GearTrain& train) {
  out += '[';
  for (size_t i = 0; i < train.stages.size(); ++i) {
    if (i > 0) out += ", ";
    out += '[';
    out += std::to_string(train.stages[i].first);
    out += ", ";
    out += std::to_string(train.stages[i].second);
    out += ']';
  }
  out += ']';
}

// The box is written in the mode it was parsed in: low and high for a range, or the counts as
// given for a set.
void appendJsonTeethBox(TextBuffer& out, const GearBox& box) {
  if (!box.isSet) {
    out += "{\"low\": " + std::to_string(box.low) + ", \"high\": " + std::to_string(box.high) + "}";
    return;
  }
  out += "{\"set\": [";
  for (size_t i = 0; i < box.set.size(); ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(box.set[i]);
  }
  out += "]}";
}

void appendJson(TextBuffer& out, const GearSearchResult& r, const Unit& unit) {
  out += "{\n  \"target\": ";
  appendJsonString(out, r.target);
  if (unit) {
    out += ",\n  \"error_unit\": \"";
    out += errorUnitName(unit->unit);
    out += '"';
  }
  out += ",\n  \"stages\": " + std::to_string(r.query.stages);
  out += ",\n  \"teeth\": ";
  appendJsonTeethBox(out, r.query.box);
  if (r.query.stageRatio) {
    out += ",\n  \"stage_ratio\": ";
    appendJsonString(out, r.query.stageRatio->text);
  }
  out += ",\n  \"results\": [";
  for (size_t i = 0; i < r.results.size(); ++i) {
    const GearResult& g = r.results[i];
    out += i > 0 ? ",\n    " : "\n    ";
    out += "{\"num\": " + std::to_string(g.numerator) +
           ", \"den\": " + std::to_string(g.denominator) + ", \"teeth\": ";
    appendJsonTeeth(out, g.train);
    // error stays the absolute text. With a unit, error_in_unit follows it inside the same object.
    out += ", \"error\": \"" + g.error;
    if (unit) out += "\", \"error_in_unit\": \"" + errorCell(g, unit);
    out += "\", \"ppm\": \"" + g.ppm + "\", \"side\": \"" +
           gearSideName(g.side) + "\", \"total_teeth\": " + std::to_string(g.train.totalTeeth) +
           "}";
  }
  // An empty array closes on the same line, while a filled one closes on its own indented line
  // after the last entry.
  out += r.results.empty() ? "],\n  \"per_stage\": [" : "\n  ],\n  \"per_stage\": [";
  for (size_t i = 0; i < r.perStage.size(); ++i) {
    const GearResult& g = r.perStage[i];
    out += i > 0 ? ",\n    " : "\n    ";
    out += "{\"stages\": " + std::to_string(g.train.stages.size()) +
           ", \"num\": " + std::to_string(g.numerator) +
           ", \"den\": " + std::to_string(g.denominator) + ", \"teeth\": ";
    appendJsonTeeth(out, g.train);
    out += ", \"error\": \"" + g.error;
    if (unit) out += "\", \"error_in_unit\": \"" + errorCell(g, unit);
    out += "\"}";
  }
  out += r.perStage.empty() ? "]\n}\n" : "\n  ]\n}\n";
}

void appendText(TextBuffer& out, const GearSearchResult& r, const Unit& unit) {
  constexpr size_t kLabel = 14;
  auto line = [&](std::string label, const std::string& value) {
    appendLabelledLine(out, std::move(label), value, kLabel);
  };
  line("Target:", r.target);
  line("Stages:", std::to_string(r.query.stages));
  line(r.query.box.isSet ? "Gear set:" : "Teeth:", gearBoxText(r.query.box));
  if (r.query.stageRatio) line("Stage ratio:", "at most " + r.query.stageRatio->text);
  out += '\n';

  // Only a stage-ratio limit can leave no train: a set holds 2k gears at least.
  if (r.results.empty()) {
    out += "No train of these gears keeps every stage within the stage-ratio limit.\n";
    return;
  }

  using Row = std::array<std::string, 7>;
  const std::string error = errorHeader(unit);
  // The header is stored as the first row of the same vector as the data rows.
  std::vector<Row> perStage{{"Stages", "Ratio", "Teeth", error, "PPM", "Side", "Total"}};
  // perStage holds the best train for each smaller stage count in turn, then the full count's
  // best, as searchGearTrains fills it.
  for (const GearResult& g : r.perStage) {
    perStage.push_back({std::to_string(g.train.stages.size()), ratioText(g), gearTrainText(g.train),
                        errorCell(g, unit), g.ppm, gearSideName(g.side),
                        std::to_string(g.train.totalTeeth)});
  }
  out += "Best train by number of stages:\n";
  appendAlignedTable(out, perStage, 2);
  out += '\n';

  std::vector<Row> table{{"Num", "Den", "Teeth", error, "PPM", "Side", "Total"}};
  for (const GearResult& g : r.results) {
    table.push_back({std::to_string(g.numerator), std::to_string(g.denominator),
                     gearTrainText(g.train), errorCell(g, unit), g.ppm, gearSideName(g.side),
                     std::to_string(g.train.totalTeeth)});
  }
  appendAlignedTable(out, table, 2);
}

}  // namespace

std::string_view gearCsvHeader() {
  return "num;den;teeth;error;ppm;side;total_teeth";
}

std::string gearCsvHeaderLine(std::optional<ErrorUnit> unit) {
  // abs keeps the plain header, because the error column then needs no unit in its name.
  if (!unit || *unit == ErrorUnit::kAbs) return std::string(gearCsvHeader());
  return std::string("num;den;teeth;error_") + errorUnitName(*unit) + ";ppm;side;total_teeth";
}

std::string gearCsvLine(const GearResult& g) {
  return std::to_string(g.numerator) + ";" + std::to_string(g.denominator) + ";" +
         gearTrainText(g.train) + ";" + g.error + ";" + g.ppm + ";" + gearSideName(g.side) + ";" +
         std::to_string(g.train.totalTeeth);
}

std::string formatGearResult(const GearSearchResult& result, ExactFormat format) {
  // The two-argument form is the unitless case of the three-argument one.
  return formatGearResult(result, format, std::nullopt);
}

std::string formatGearResult(const GearSearchResult& result, ExactFormat format,
                             const Unit& unit) {
  TextBuffer out;
  switch (format) {
    case ExactFormat::kText:
      appendText(out, result, unit);
      break;
    case ExactFormat::kCsv:
      // The header needs only the unit's kind; the target held in unit is used by errorCell for
      // each line.
      out += gearCsvHeaderLine(unit ? std::optional<ErrorUnit>(unit->unit) : std::nullopt);
      out += '\n';
      for (const GearResult& g : result.results) {
        if (unit) {
          // With a unit the line is built here, because gearCsvLine writes the absolute error. The
          // other columns are the same as gearCsvLine's.
          out += std::to_string(g.numerator) + ";" + std::to_string(g.denominator) + ";" +
                 gearTrainText(g.train) + ";" + errorCell(g, unit) + ";" + g.ppm + ";" +
                 gearSideName(g.side) + ";" + std::to_string(g.train.totalTeeth);
        } else {
          out += gearCsvLine(g);
        }
        out += '\n';
      }
      break;
    case ExactFormat::kJson:
      appendJson(out, result, unit);
      break;
  }
  // The buffer's view is copied into the returned string.
  return std::string(out.view());
}
