#include "cli/targets_file_command.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <variant>

#include "cli/exact_command.h"
#include "cli/exit_codes.h"
#include "cli/output.h"
#include "exact/exact_stage.h"
#include "expr/expression_value.h"
#include "expr/precision_loop.h"
#include "gears/gear_output.h"
#include "gears/gear_search.h"
#include "gears/gear_target.h"
#include "pipeline/expression_target.h"
#include "real_interval/expression_stage.h"
#include "report/safe_file.h"
#include "target_text/target_text.h"
#include "textout/json_string.h"
#include "textout/text_buffer.h"

namespace {

// The output of the whole run, in pieces of about this size.
constexpr size_t kChunk = 1 << 20;
// The longest line read as a target: an expression's limit, or a decimal's.
constexpr size_t kMaxLineBytes = 1 << 16;

// Where the output goes: standard output, or the report file that takes its
// place once whole. Buffered, so that many small targets cost few writes.
class RunOutput {
 public:
  explicit RunOutput(const CliOptions& options) : options_(options) {
    buffer_.reserve(kChunk + kChunk / 4);
  }

  bool open() {
    if (!options_.reportPath) return true;
    errno = 0;
    if (report_.open(*options_.reportPath)) return true;
    reason_ = errno;
    return false;
  }

  TextBuffer& buffer() { return buffer_; }

  bool flushIfFull() { return buffer_.size() < kChunk || flush(); }

  bool flush() {
    if (failed_) return false;
    if (buffer_.size() == 0) return true;
    if (options_.reportPath) {
      failed_ = !report_.write(buffer_.view());
      if (failed_) reason_ = errno;
    } else {
      failed_ = !writeStandardOutput(buffer_.view(), error_);
    }
    buffer_.clear();
    return !failed_;
  }

  // Flushes and, for a report, puts the file in place; the exit status of
  // a failure (its message printed), 0 otherwise.
  int finish() {
    if (flush() && (!options_.reportPath || report_.commit())) return 0;
    if (options_.reportPath) return reportWriteFailed(*options_.reportPath, reason_);
    printError("standard output: " + error_);
    return kExitWriteFailed;
  }

 private:
  const CliOptions& options_;
  TextBuffer buffer_;
  SafeFileWriter report_;
  int reason_ = 0;
  std::string error_;
  bool failed_ = false;
};

// One target's output as the format of the whole run wants it: a csv's own
// header dropped and `line;` put before each row; json's object folded onto
// one line with "line" first (no string in it holds a line feed, so every
// line feed and the indent after it are layout); text as it is.
class TargetPieces {
 public:
  TargetPieces(ExactFormat format, TextBuffer& out, int64_t line)
      : format_(format), out_(out), prefix_(std::to_string(line) + ";"), line_(line) {}

  void operator()(std::string_view piece) {
    for (char c : piece) {
      switch (format_) {
        case ExactFormat::kText:
          out_ += c;
          break;
        case ExactFormat::kCsv:
          if (inHeader_) {
            inHeader_ = c != '\n';
            break;
          }
          if (lineStart_) out_ += prefix_;
          out_ += c;
          lineStart_ = c == '\n';
          break;
        case ExactFormat::kJson:
          if (c == '\n') {
            skipIndent_ = true;
            break;
          }
          if (skipIndent_ && c == ' ') break;
          // "a",\n  "b" reads "a", "b" on the one line.
          if (skipIndent_ && last_ == ',') out_ += ' ';
          skipIndent_ = false;
          out_ += c;
          last_ = c;
          if (c == '{' && !opened_) {
            opened_ = true;
            out_ += "\"line\": ";
            out_ += std::to_string(line_);
            out_ += ", ";
          }
          break;
      }
    }
  }

  void end() {
    if (format_ == ExactFormat::kJson) out_ += '\n';
    if (format_ == ExactFormat::kText) out_ += '\n';
  }

 private:
  ExactFormat format_;
  TextBuffer& out_;
  std::string prefix_;
  int64_t line_;
  bool inHeader_ = true;
  bool lineStart_ = true;
  bool skipIndent_ = false;
  bool opened_ = false;
  char last_ = '\0';
};

// The line without blanks at its ends (and a CR of a CRLF file).
std::string_view trimmed(std::string_view line) {
  const char* blanks = " \t\r\n\v\f";
  const size_t first = line.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

// The unit's objection to a result's target, "" when it has none.
std::string unitProblem(const CliOptions& options, const std::string& target) {
  if (!options.errorUnit) return "";
  UnitTarget value;
  if (!unitTargetOfText(target, value)) return "";
  return errorUnitProblem(*options.errorUnit, value);
}

class TargetsRun {
 public:
  TargetsRun(const CliOptions& options, RunOutput& output)
      : options_(options),
        output_(output),
        format_(options.format.value_or(ExactFormat::kText)),
        stage_(exactOptions(options)),
        maxPrecision_(options.maxPrecisionDigits.value_or(kDefaultMaxPrecisionDigits)) {}

  void header() {
    if (format_ != ExactFormat::kCsv) return;
    output_.buffer() += "line;";
    output_.buffer() += options_.gears ? gearCsvHeaderLine(options_.errorUnit)
                                       : exactCsvHeaderLine(false, options_.errorUnit);
    output_.buffer() += '\n';
  }

  // One target; false when it failed (it is reported). `written` turns false
  // once the output cannot be written.
  bool target(int64_t line, std::string_view text, bool& written) {
    std::string error;
    if (format_ == ExactFormat::kText) {
      output_.buffer() += "Line " + std::to_string(line) + ":\n";
    }
    if (text.size() > kMaxLineBytes) {
      fail(line, text.substr(0, 60), "longer than " + std::to_string(kMaxLineBytes) + " bytes");
      written = output_.flushIfFull();
      return false;
    }
    TargetPieces pieces(format_, output_.buffer(), line);
    const bool ok = options_.gears ? gears(text, pieces, error) : exact(text, pieces, error);
    if (ok) {
      pieces.end();
    } else {
      fail(line, text, error);
    }
    written = output_.flushIfFull();
    return ok;
  }

 private:
  bool exact(std::string_view text, TargetPieces& pieces, std::string& error) {
    const std::string normalized = normalizeTargetText(text);
    std::optional<ExactResult> whole;
    if (!isPlainDecimal(normalized)) {
      ExpressionStageOutcome outcome = computeExpressionApproximations(text, stage_, maxPrecision_);
      if (!outcome.result) {
        error = outcome.error;
        return false;
      }
      whole = std::move(outcome.result);
      noteOptions(options_, *whole);
    }
    error = unitProblem(options_, whole ? whole->target : normalized);
    if (!error.empty()) return false;
    const ExactSource source = exactSourceOf(options_, stage_, normalized, whole);
    bool written = false;
    streamExactOutput(
        source, format_,
        [&](std::string_view piece) {
          pieces(piece);
          return output_.flushIfFull();
        },
        written, options_.errorUnit);
    return true;
  }

  bool gears(std::string_view text, TargetPieces& pieces, std::string& error) {
    GearTarget target;
    const std::string normalized = normalizeTargetText(text);
    if (isPlainDecimal(normalized)) {
      if (!gearTargetFromText(normalized, target, error)) {
        error = "the target " + error;
        return false;
      }
    } else {
      // An exact rational is searched as itself (90/127 must come out
      // exact); any other value by its decimals, as --expr gives them.
      auto prepared = prepareExpression(text);
      auto* value = std::get_if<ExpressionValue>(&prepared);
      if (value && value->rational) {
        if (!gearTargetFromRational(value->exact, target, error)) {
          error = "the target " + error;
          return false;
        }
      } else {
        std::string decimals;
        if (!expressionTargetText(text, kGearExpressionDigits, maxPrecision_, decimals, error)) {
          return false;
        }
        if (!gearTargetFromText(decimals, target, error)) {
          error = "the target " + error;
          return false;
        }
      }
    }
    const GearSearchResult result = searchGearTrains(target, gearQuery(options_));
    std::optional<ExactErrorUnit> unit;
    if (options_.errorUnit && *options_.errorUnit != ErrorUnit::kAbs) {
      unit = ExactErrorUnit{*options_.errorUnit, UnitTarget{target.numerator, target.denominator}};
    }
    pieces(formatGearResult(result, format_, unit));
    return true;
  }

  void fail(int64_t line, std::string_view text, const std::string& error) {
    printError("--targets-file: line " + std::to_string(line) + ": " + error);
    TextBuffer& out = output_.buffer();
    switch (format_) {
      case ExactFormat::kJson:
        out += "{\"line\": " + std::to_string(line) + ", \"target\": ";
        appendJsonString(out, std::string(text));
        out += ", \"error\": ";
        appendJsonString(out, error);
        out += "}\n";
        break;
      case ExactFormat::kText:
        out += "Error: " + error + "\n\n";
        break;
      case ExactFormat::kCsv:
        break;
    }
  }

  // The decimals of an expression that is no exact rational, as --expr
  // gives them to the gear search by default.
  static constexpr int32_t kGearExpressionDigits = 1000;

  const CliOptions& options_;
  RunOutput& output_;
  ExactFormat format_;
  ExactOptions stage_;
  long maxPrecision_;
};

}  // namespace

int runTargetsFileCommand(const CliOptions& options) {
  const std::string& path = *options.targetsFile;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    printError("--targets-file: cannot read " + quoteForMessage(path, path.size()) + ": " +
               std::strerror(errno));
    return kExitUsage;
  }
  RunOutput output(options);
  if (!output.open()) return output.finish();
  TargetsRun run(options, output);
  run.header();
  bool anyFailed = false;
  bool written = true;
  std::string line;
  for (int64_t number = 1; written && std::getline(in, line); ++number) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text[0] == '#') continue;
    if (!run.target(number, text, written)) anyFailed = true;
  }
  if (!in.eof() && written) {
    printError("--targets-file: cannot read " + quoteForMessage(path, path.size()) + ": " +
               std::strerror(errno));
    anyFailed = true;
  }
  const int status = output.finish();
  if (status != 0) return status;
  return anyFailed ? kExitUsage : 0;
}
