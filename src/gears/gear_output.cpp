#include "gears/gear_output.h"

#include <array>
#include <vector>

#include "textout/aligned_table.h"
#include "textout/json_string.h"
#include "textout/text_buffer.h"

namespace {

std::string ratioText(const GearResult& r) {
  return std::to_string(r.numerator) + "/" + std::to_string(r.denominator);
}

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

void appendJson(TextBuffer& out, const GearSearchResult& r) {
  out += "{\n  \"target\": ";
  appendJsonString(out, r.target);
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
    out += ", \"error\": \"" + g.error + "\", \"ppm\": \"" + g.ppm + "\", \"side\": \"" +
           gearSideName(g.side) + "\", \"total_teeth\": " + std::to_string(g.train.totalTeeth) +
           "}";
  }
  out += r.results.empty() ? "],\n  \"per_stage\": [" : "\n  ],\n  \"per_stage\": [";
  for (size_t i = 0; i < r.perStage.size(); ++i) {
    const GearResult& g = r.perStage[i];
    out += i > 0 ? ",\n    " : "\n    ";
    out += "{\"stages\": " + std::to_string(g.train.stages.size()) +
           ", \"num\": " + std::to_string(g.numerator) +
           ", \"den\": " + std::to_string(g.denominator) + ", \"teeth\": ";
    appendJsonTeeth(out, g.train);
    out += ", \"error\": \"" + g.error + "\"}";
  }
  out += r.perStage.empty() ? "]\n}\n" : "\n  ]\n}\n";
}

void appendText(TextBuffer& out, const GearSearchResult& r) {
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
  std::vector<Row> perStage{{"Stages", "Ratio", "Teeth", "Error", "PPM", "Side", "Total"}};
  for (const GearResult& g : r.perStage) {
    perStage.push_back({std::to_string(g.train.stages.size()), ratioText(g), gearTrainText(g.train),
                        g.error, g.ppm, gearSideName(g.side), std::to_string(g.train.totalTeeth)});
  }
  out += "Best train by number of stages:\n";
  appendAlignedTable(out, perStage, 2);
  out += '\n';

  std::vector<Row> table{{"Num", "Den", "Teeth", "Error", "PPM", "Side", "Total"}};
  for (const GearResult& g : r.results) {
    table.push_back({std::to_string(g.numerator), std::to_string(g.denominator),
                     gearTrainText(g.train), g.error, g.ppm, gearSideName(g.side),
                     std::to_string(g.train.totalTeeth)});
  }
  appendAlignedTable(out, table, 2);
}

}  // namespace

std::string_view gearCsvHeader() {
  return "num;den;teeth;error;ppm;side;total_teeth";
}

std::string gearCsvLine(const GearResult& g) {
  return std::to_string(g.numerator) + ";" + std::to_string(g.denominator) + ";" +
         gearTrainText(g.train) + ";" + g.error + ";" + g.ppm + ";" + gearSideName(g.side) + ";" +
         std::to_string(g.train.totalTeeth);
}

std::string formatGearResult(const GearSearchResult& result, ExactFormat format) {
  TextBuffer out;
  switch (format) {
    case ExactFormat::kText:
      appendText(out, result);
      break;
    case ExactFormat::kCsv:
      out += gearCsvHeader();
      out += '\n';
      for (const GearResult& g : result.results) {
        out += gearCsvLine(g);
        out += '\n';
      }
      break;
    case ExactFormat::kJson:
      appendJson(out, result);
      break;
  }
  return std::string(out.view());
}
