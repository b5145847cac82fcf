#include "cli/options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "cli/printable_utf8.h"
#include "exact/denominator_bound.h"
#include "expr/expression_parser.h"
#include "expr/precision_loop.h"
#include "gears/gear_search.h"
#include "pipeline/app_state.h"
#include "stage1/range_threshold.h"

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Texts longer than the window's buffers would be cut there; here they are refused.
constexpr size_t kTargetTextLimit = kTargetTextSize - 1;
constexpr size_t kFractionTextLimit = kFractionTextSize - 1;

enum class OptionKind { kFlag, kValue, kPair };

struct OptionShape {
  std::string_view name;
  OptionKind kind;
};

constexpr OptionShape kOptions[] = {
    {"--help", OptionKind::kFlag},
    {"--version", OptionKind::kFlag},
    {"--target", OptionKind::kValue},
    {"--target-file", OptionKind::kValue},
    {"--generate", OptionKind::kValue},
    {"--expr", OptionKind::kValue},
    {"--max-precision", OptionKind::kValue},
    {"--digits", OptionKind::kValue},
    {"--max-den", OptionKind::kValue},
    {"--threshold", OptionKind::kValue},
    {"--cycles", OptionKind::kValue},
    {"--divisor", OptionKind::kValue},
    {"--num", OptionKind::kValue},
    {"--den", OptionKind::kValue},
    {"--print-target", OptionKind::kFlag},
    {"--summary", OptionKind::kFlag},
    {"--report", OptionKind::kValue},
    {"--exact", OptionKind::kFlag},
    {"--max-rows", OptionKind::kValue},
    {"--digits-mean", OptionKind::kValue},
    {"--convergents-only", OptionKind::kFlag},
    {"--plot", OptionKind::kValue},
    {"--format", OptionKind::kValue},
    {"--tolerance", OptionKind::kValue},
    {"--interval", OptionKind::kPair},
    {"--max-num", OptionKind::kValue},
    {"--side", OptionKind::kValue},
    {"--gears", OptionKind::kValue},
    {"--teeth", OptionKind::kValue},
    {"--teeth-set", OptionKind::kValue},
    {"--stage-ratio", OptionKind::kValue},
    {"--top", OptionKind::kValue},
};

const OptionShape* findOption(std::string_view name) {
  for (const OptionShape& shape : kOptions) {
    if (shape.name == name) return &shape;
  }
  return nullptr;
}

// A whole base-10 integer as strtoll reads it, within [min, max]. Empty text,
// trailing characters and overflow are refused.
bool parseBoundedInt(const std::string& text, int64_t min, int64_t max, int32_t& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || end == text.c_str() || *end != '\0') return false;
  if (value < min || value > max) return false;
  out = static_cast<int32_t>(value);
  return true;
}

// The threshold as strtod reads it, kept in single precision as the window
// keeps it: it must stay above 0 and finite once narrowed to float.
bool parseThreshold(const std::string& text, float& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (errno == ERANGE || end == text.c_str() || *end != '\0') return false;
  if (!isRangeThreshold(value)) return false;
  float narrowed = static_cast<float>(value);
  if (!isRangeThreshold(narrowed)) return false;
  out = narrowed;
  return true;
}

// A count as strtoll reads it, from 1 to the largest signed 64-bit value.
bool parseCount(const std::string& text, uint64_t& out) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno == ERANGE || end == text.c_str() || *end != '\0' || value < 1) return false;
  out = static_cast<uint64_t>(value);
  return true;
}

std::string rangeText(int64_t min, int64_t max) {
  return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

class Parser {
 public:
  // `exact`: the line holds --exact somewhere, which decides how --max-den
  // is read wherever it stands.
  Parser(CliOptions& options, std::string& error, bool exact) : options_(options), error_(error) {
    options_.exact = exact;
  }

  // Applies one option with its value; false with error_ set on a bad value.
  bool apply(std::string_view name, const std::string& value, const std::string& second,
             ParseOutcome& early) {
    if (name == "--help") {
      early = ParseOutcome::kHelp;
    } else if (name == "--version") {
      early = ParseOutcome::kVersion;
    } else if (name == "--print-target") {
      options_.printTarget = true;
    } else if (name == "--summary") {
      options_.summary = true;
    } else if (name == "--exact") {
      options_.exact = true;
    } else if (name == "--target") {
      if (!claimTarget(name, TargetSource::kText)) return false;
      if (value.size() > kTargetTextLimit) return tooLong(name, kTargetTextLimit);
      options_.targetText = value;
    } else if (name == "--target-file") {
      if (!claimTarget(name, TargetSource::kFile)) return false;
      if (value.empty()) return fail(name, "missing file name");
      options_.targetFile = value;
    } else if (name == "--generate") {
      if (!claimTarget(name, TargetSource::kGenerate)) return false;
      return parseConstant(name, value);
    } else if (name == "--expr") {
      if (!claimTarget(name, TargetSource::kExpression)) return false;
      if (value.size() > kMaxExpressionBytes) return tooLong(name, kMaxExpressionBytes);
      options_.expression = value;
    } else if (name == "--max-precision") {
      int32_t digits = 0;
      if (!parseBoundedInt(value, kMinMaxPrecisionDigits, kMaxMaxPrecisionDigits, digits)) {
        return fail(name, "invalid value " + quoteForMessage(value) + ": expected " +
                              rangeText(kMinMaxPrecisionDigits, kMaxMaxPrecisionDigits));
      }
      options_.maxPrecisionDigits = digits;
    } else if (name == "--digits") {
      return integer(name, value, 10, 8000, options_.digits);
    } else if (name == "--max-den") {
      if (!options_.exact) return integer(name, value, 1, kInt32Max, options_.maxDen);
      return bound(name, value, options_.exactMaxDen);
    } else if (name == "--max-rows") {
      uint64_t count = 0;
      if (!parseCount(value, count)) {
        return fail(name, "invalid value " + quoteForMessage(value) + ": expected " +
                              rangeText(1, std::numeric_limits<int64_t>::max()));
      }
      options_.maxRows = count;
    } else if (name == "--digits-mean") {
      DigitsMeaning meaning;
      if (!parseDigitsMeaning(value, meaning)) {
        return fail(name, "unknown value " + quoteForMessage(value) +
                              ": expected truncated, rounded, either or exact");
      }
      options_.digitsMeaning = meaning;
    } else if (name == "--convergents-only") {
      options_.convergentsOnly = true;
    } else if (name == "--format") {
      ExactFormat format;
      if (!parseExactFormat(value, format)) {
        return fail(name,
                    "unknown value " + quoteForMessage(value) + ": expected text, csv or json");
      }
      options_.format = format;
    } else if (name == "--tolerance") {
      if (value.size() > kTargetTextLimit) return tooLong(name, kTargetTextLimit);
      options_.tolerance = value;
    } else if (name == "--interval") {
      if (value.size() > kMaxExpressionBytes || second.size() > kMaxExpressionBytes) {
        return tooLong(name, kMaxExpressionBytes);
      }
      options_.interval = std::make_pair(value, second);
    } else if (name == "--max-num") {
      return bound(name, value, options_.maxNum);
    } else if (name == "--side") {
      ExactSideChoice side;
      if (!parseExactSideChoice(value, side)) {
        return fail(name,
                    "unknown value " + quoteForMessage(value) + ": expected below, above or both");
      }
      options_.side = side;
    } else if (name == "--gears") {
      return integer(name, value, 1, kMaxStages, options_.gears);
    } else if (name == "--teeth" || name == "--teeth-set") {
      if (options_.teeth) return fail(name, "only one of --teeth and --teeth-set may be given");
      GearBox box;
      std::string why;
      const bool parsed =
          name == "--teeth" ? parseTeethRange(value, box, why) : parseTeethSet(value, box, why);
      if (!parsed) return fail(name, "invalid value " + quoteForMessage(value) + ": " + why);
      options_.teeth = std::move(box);
    } else if (name == "--stage-ratio") {
      StageRatioLimit limit;
      std::string why;
      if (!parseStageRatio(value, limit, why)) {
        return fail(name, "invalid value " + quoteForMessage(value) + ": " + why);
      }
      options_.stageRatio = std::move(limit);
    } else if (name == "--top") {
      int32_t top = 0;
      if (!parseBoundedInt(value, 1, static_cast<int64_t>(kMaxGearTop), top)) {
        return fail(name, "invalid value " + quoteForMessage(value) + ": expected " +
                              rangeText(1, static_cast<int64_t>(kMaxGearTop)));
      }
      options_.top = static_cast<uint64_t>(top);
    } else if (name == "--cycles") {
      return integer(name, value, 1, kInt32Max, options_.cycles);
    } else if (name == "--divisor") {
      return integer(name, value, 2, kInt32Max, options_.divisor);
    } else if (name == "--threshold") {
      float threshold = 0.0f;
      if (!parseThreshold(value, threshold)) {
        return fail(name, "invalid value " + quoteForMessage(value) +
                              ": expected a number above 0 (at most 3.4e38, as in C: 0.05, 1e-7)");
      }
      options_.threshold = threshold;
    } else if (name == "--num") {
      if (value.size() > kFractionTextLimit) return tooLong(name, kFractionTextLimit);
      options_.numText = value;
    } else if (name == "--den") {
      if (value.size() > kFractionTextLimit) return tooLong(name, kFractionTextLimit);
      options_.denText = value;
    } else if (name == "--report") {
      if (value.empty()) return fail(name, "missing file name");
      options_.reportPath = value;
    } else if (name == "--plot") {
      if (value.empty()) return fail(name, "missing file name");
      options_.plotPath = value;
    }
    return true;
  }

  // Combinations in which an option would be silently ignored are refused.
  bool finish() {
    if (options_.gears) return finishGears();
    for (const char* gearOnly : {"--teeth", "--teeth-set", "--stage-ratio", "--top"}) {
      if (given(gearOnly)) return fail(gearOnly, "needs --gears");
    }
    if (options_.exact) {
      if (!refusePipelineOptions("--exact runs the exact stage instead")) return false;
      if (options_.printTarget) {
        return fail("--exact", "--print-target runs nothing, so there is no exact stage to run");
      }
      const bool expression = options_.targetSource == TargetSource::kExpression;
      if (expression && options_.digits) {
        return fail("--digits",
                    "with --exact, an expression is computed to the precision its rows need");
      }
      if (options_.side && options_.convergentsOnly) {
        return fail("--side", "lists the rows of one side; --convergents-only lists convergents");
      }
      if (options_.tolerance && options_.interval) {
        return fail("--interval", "only one of --tolerance and --interval may be given");
      }
      if (expression && options_.interval) {
        return fail("--interval", "is the target itself; give the expression as an end");
      }
      if (options_.digitsMeaning && (expression || options_.tolerance || options_.interval)) {
        return fail("--digits-mean",
                    expression ? "an expression's interval is the ball that holds its value"
                               : "the interval is given by --tolerance or --interval");
      }
    } else {
      const char* exactOnly = "needs --exact";
      if (options_.maxRows) return fail("--max-rows", exactOnly);
      if (options_.digitsMeaning) return fail("--digits-mean", exactOnly);
      if (options_.convergentsOnly) return fail("--convergents-only", exactOnly);
      if (options_.format) return fail("--format", "needs --exact or --gears");
      if (options_.tolerance) return fail("--tolerance", exactOnly);
      if (options_.interval) return fail("--interval", exactOnly);
      if (options_.maxNum) return fail("--max-num", exactOnly);
      if (options_.side) return fail("--side", exactOnly);
    }
    if (options_.numText && !options_.denText) return fail("--num", "needs --den as well");
    if (options_.denText && !options_.numText) return fail("--den", "needs --num as well");
    if (options_.numText) {
      const char* stage2Only = "is a Stage 1 parameter, and --num with --den runs Stage 2 only";
      if (options_.maxDen) return fail("--max-den", stage2Only);
      if (options_.threshold) return fail("--threshold", stage2Only);
    }
    const bool expression = options_.targetSource == TargetSource::kExpression;
    if (options_.digits && options_.targetSource != TargetSource::kGenerate && !expression) {
      return fail("--digits", "needs --generate or --expr");
    }
    // An interval's ends may be expressions too, enclosed as --expr is.
    if (options_.maxPrecisionDigits && !expression && !options_.interval) {
      return fail("--max-precision", "needs --expr or --interval");
    }
    if (options_.printTarget && options_.reportPath) {
      return fail("--report", "--print-target runs nothing, so there is no report to write");
    }
    if (options_.printTarget && options_.plotPath) {
      return fail("--plot", "--print-target runs nothing, so there is nothing to plot");
    }
    return true;
  }

  // --gears: the target options, --format and --report go with it; the
  // pipeline's and the exact stage's own options would be left unused.
  bool finishGears() {
    if (options_.exact) return fail("--gears", "and --exact run different searches; give one");
    const std::string instead = "--gears runs the gear search instead";
    if (options_.maxDen) return fail("--max-den", "is a pipeline option; " + instead);
    if (!refusePipelineOptions(instead)) return false;
    if (options_.printTarget) {
      return fail("--gears", "--print-target runs nothing, so there is no gear search to run");
    }
    const char* exactOnly = "is an exact-stage option; --gears runs the gear search instead";
    if (options_.maxRows) return fail("--max-rows", exactOnly);
    if (options_.digitsMeaning) return fail("--digits-mean", exactOnly);
    if (options_.convergentsOnly) return fail("--convergents-only", exactOnly);
    if (options_.tolerance) return fail("--tolerance", exactOnly);
    if (options_.interval) return fail("--interval", exactOnly);
    if (options_.maxNum) return fail("--max-num", exactOnly);
    if (options_.side) return fail("--side", exactOnly);
    if (options_.digits && options_.targetSource != TargetSource::kGenerate &&
        options_.targetSource != TargetSource::kExpression) {
      return fail("--digits", "needs --generate or --expr");
    }
    const std::string problem = gearQueryProblem(gearQuery(options_));
    if (!problem.empty()) {
      error_ = problem;
      return false;
    }
    return true;
  }

  // The options of the pipeline alone, refused when a search runs instead.
  bool refusePipelineOptions(const std::string& instead) {
    const std::string reason = "is a pipeline option; " + instead;
    if (options_.threshold) return fail("--threshold", reason);
    if (options_.cycles) return fail("--cycles", reason);
    if (options_.divisor) return fail("--divisor", reason);
    if (options_.numText) return fail("--num", reason);
    if (options_.denText) return fail("--den", reason);
    if (options_.summary) return fail("--summary", reason);
    return true;
  }

  bool fail(std::string_view name, const std::string& reason) {
    error_ = std::string(name) + ": " + reason;
    return false;
  }

 private:
  bool given(std::string_view name) const {
    if (name == "--teeth") return options_.teeth && !options_.teeth->isSet;
    if (name == "--teeth-set") return options_.teeth && options_.teeth->isSet;
    if (name == "--stage-ratio") return options_.stageRatio.has_value();
    return options_.top.has_value();
  }

  bool claimTarget(std::string_view name, TargetSource source) {
    if (options_.targetSource != TargetSource::kInitial) {
      return fail(name, "only one of --target, --target-file, --generate and --expr may be given");
    }
    options_.targetSource = source;
    return true;
  }

  bool parseConstant(std::string_view name, const std::string& value) {
    if (value == "pi") {
      options_.constant = GeneratedConstant::kPi;
    } else if (value == "e") {
      options_.constant = GeneratedConstant::kE;
    } else if (value == "phi") {
      options_.constant = GeneratedConstant::kPhi;
    } else if (value == "sqrt2") {
      options_.constant = GeneratedConstant::kSqrt2;
    } else {
      return fail(name,
                  "unknown constant " + quoteForMessage(value) + ": expected pi, e, phi or sqrt2");
    }
    return true;
  }

  bool integer(std::string_view name, const std::string& value, int64_t min, int64_t max,
               std::optional<int32_t>& out) {
    int32_t parsed = 0;
    if (!parseBoundedInt(value, min, max, parsed)) {
      return fail(name,
                  "invalid value " + quoteForMessage(value) + ": expected " + rangeText(min, max));
    }
    out = parsed;
    return true;
  }

  // A bound of any length, or 10^K: --max-den with --exact, --max-num.
  bool bound(std::string_view name, const std::string& value, std::optional<BigInt>& out) {
    BigInt parsed;
    if (!parseDenominatorBound(value, parsed)) {
      return fail(name, "invalid value " + quoteForMessage(value) +
                            ": expected a whole number from 1, of any length, or 10^K with K "
                            "from 0 to " +
                            std::to_string(kMaxBoundExponent));
    }
    out = std::move(parsed);
    return true;
  }

  bool tooLong(std::string_view name, size_t limit) {
    return fail(name, "value longer than " + std::to_string(limit) + " bytes");
  }

  CliOptions& options_;
  std::string& error_;
};

}  // namespace

GearQuery gearQuery(const CliOptions& options) {
  GearQuery query;
  query.stages = options.gears.value_or(1);
  if (options.teeth) query.box = *options.teeth;
  query.stageRatio = options.stageRatio;
  query.top = options.top.value_or(kDefaultGearTop);
  return query;
}

std::string quoteForMessage(const std::string& value, size_t shownBytes) {
  std::string quoted = "'";
  // A character cut by the limit is no longer printable: its bytes show
  // escaped.
  const std::string_view shown = std::string_view(value).substr(0, shownBytes);
  for (size_t i = 0; i < shown.size();) {
    const size_t printable = printableUtf8Length(shown.substr(i));
    if (printable > 0) {
      quoted.append(shown.substr(i, printable));
      i += printable;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(shown[i]));
      quoted += escaped;
      ++i;
    }
  }
  if (value.size() > shownBytes) quoted += "...";
  quoted += "'";
  return quoted;
}

namespace {

// Whether --exact stands among the options of the line, read with the same
// steps as below (a value option takes the next argument whatever it is);
// the scan stops where the real pass will stop with an error.
bool lineHasExact(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with("--")) return false;
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const OptionShape* shape = findOption(name);
    if (shape == nullptr) return false;
    if (name == "--exact") return true;
    if (shape->kind == OptionKind::kValue && equals == std::string_view::npos) ++i;
    if (shape->kind == OptionKind::kPair) i += equals == std::string_view::npos ? 2 : 1;
  }
  return false;
}

}  // namespace

ParseOutcome parseCliOptions(int argc, const char* const* argv, CliOptions& options,
                             std::string& error) {
  Parser parser(options, error, lineHasExact(argc, argv));
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    std::string_view name = argument;
    std::optional<std::string> inlineValue;
    if (argument.starts_with("--")) {
      size_t equals = argument.find('=');
      if (equals != std::string_view::npos) {
        name = argument.substr(0, equals);
        inlineValue = std::string(argument.substr(equals + 1));
      }
    }
    const OptionShape* shape = argument.starts_with("--") ? findOption(name) : nullptr;
    if (shape == nullptr) {
      error = (argument.starts_with("-") ? "unknown option " : "unexpected argument ") +
              quoteForMessage(std::string(argument)) + " (see --help)";
      return ParseOutcome::kError;
    }

    std::string value, second;
    if (shape->kind == OptionKind::kPair) {
      // Two values: joined with "=" the first, the next argument the second.
      if (!inlineValue) {
        if (i + 1 >= argc) {
          parser.fail(name, "missing values (two are needed)");
          return ParseOutcome::kError;
        }
        inlineValue = argv[++i];
      }
      if (i + 1 >= argc) {
        parser.fail(name, "missing second value");
        return ParseOutcome::kError;
      }
      value = *inlineValue;
      second = argv[++i];
    } else if (shape->kind == OptionKind::kFlag) {
      if (inlineValue) {
        parser.fail(name, "takes no value");
        return ParseOutcome::kError;
      }
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < argc) {
      // The next argument is the value whatever it looks like, so that
      // negative numbers such as "--num -3" work.
      value = argv[++i];
    } else {
      parser.fail(name, "missing value");
      return ParseOutcome::kError;
    }

    ParseOutcome early = ParseOutcome::kRun;
    if (!parser.apply(name, value, second, early)) return ParseOutcome::kError;
    if (early != ParseOutcome::kRun) return early;
  }
  return parser.finish() ? ParseOutcome::kRun : ParseOutcome::kError;
}
