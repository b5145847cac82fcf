#include "cli/options.h"

#include <bitset>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string_view>

#include "cli/printable_utf8.h"
#include "exact/denominator_bound.h"
#include "expr/expression_parser.h"
#include "expr/precision_loop.h"
#include "gears/gear_search.h"
#include "pipeline/app_state.h"
#include "simultaneous/simultaneous_scan.h"
#include "stage1/range_threshold.h"

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Texts longer than the window's buffers would be cut there; here they are refused.
constexpr size_t kTargetTextLimit = kTargetTextSize - 1;
constexpr size_t kFractionTextLimit = kFractionTextSize - 1;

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

// What a command line runs: the pipeline, nothing but the target's text
// (--print-target), the exact stage (--exact) or the gear search (--gears).
// Each option belongs to some of these modes; in the others it would be left
// without effect, so it is refused.
enum Mode : unsigned {
  kPipeline = 1u << 0,
  kPrintTarget = 1u << 1,
  kExact = 1u << 2,
  kGears = 1u << 3,
  kSimultaneous = 1u << 4,
};
constexpr unsigned kEveryMode = kPipeline | kPrintTarget | kExact | kGears | kSimultaneous;

enum class OptionKind { kFlag, kValue, kPair };

// An option as met on the line: its name and its values, one for kValue and
// two for kPair.
struct OptionValue {
  std::string_view name;
  std::string first;
  std::string second;
};

// Reads the options' values into CliOptions. Each reader returns false, with
// the error set to one line that names the option, on a value it refuses.
class OptionReader {
 public:
  // `exact`: the line holds --exact somewhere, which decides how --max-den
  // is read wherever it stands.
  // `simultaneous`: the line holds --simultaneous or --edo, whose --max-den
  // is a count up to 10^10.
  OptionReader(CliOptions& options, std::string& error, bool exact, bool simultaneous)
      : options(options), simultaneousLine(simultaneous), error_(error) {
    options.exact = exact;
  }

  bool fail(std::string_view name, const std::string& reason) {
    return failLine(std::string(name) + ": " + reason);
  }

  // A whole line of error, for the checks that build it themselves.
  bool failLine(std::string line) {
    error_ = std::move(line);
    return false;
  }

  // "invalid value 'V': TAIL", or "unknown value" for a value out of a list.
  bool invalid(const OptionValue& v, const std::string& tail) {
    return fail(v.name, "invalid value " + quoteForMessage(v.first) + ": " + tail);
  }
  bool unknown(const OptionValue& v, const std::string& tail) {
    return fail(v.name, "unknown value " + quoteForMessage(v.first) + ": " + tail);
  }

  bool tooLong(std::string_view name, size_t limit) {
    return fail(name, "value longer than " + std::to_string(limit) + " bytes");
  }

  bool claimTarget(std::string_view name, TargetSource source) {
    if (options.targetSource != TargetSource::kInitial) {
      return fail(name, "only one of --target, --target-file, --generate and --expr may be given");
    }
    options.targetSource = source;
    return true;
  }

  bool constant(const OptionValue& v) {
    if (v.first == "pi") {
      options.constant = GeneratedConstant::kPi;
    } else if (v.first == "e") {
      options.constant = GeneratedConstant::kE;
    } else if (v.first == "phi") {
      options.constant = GeneratedConstant::kPhi;
    } else if (v.first == "sqrt2") {
      options.constant = GeneratedConstant::kSqrt2;
    } else {
      return fail(v.name, "unknown constant " + quoteForMessage(v.first) +
                              ": expected pi, e, phi or sqrt2");
    }
    return true;
  }

  bool integer(const OptionValue& v, int64_t min, int64_t max,
               std::optional<int32_t> CliOptions::*field) {
    int32_t parsed = 0;
    if (!parseBoundedInt(v.first, min, max, parsed)) {
      return invalid(v, "expected " + rangeText(min, max));
    }
    options.*field = parsed;
    return true;
  }

  // A bound of any length, or 10^K: --max-den with --exact, --max-num.
  bool bound(const OptionValue& v, std::optional<BigInt> CliOptions::*field) {
    BigInt parsed;
    if (!parseDenominatorBound(v.first, parsed)) {
      return invalid(v, "expected a whole number from 1, of any length, or 10^K with K from 0 to " +
                            std::to_string(kMaxBoundExponent));
    }
    options.*field = std::move(parsed);
    return true;
  }

  // --den-range or --num-range: A..B.
  bool shapeRange(const OptionValue& v, bool numerators,
                  std::optional<std::pair<BigInt, BigInt>> CliOptions::*field) {
    BigInt low, high;
    std::string why;
    if (!parseShapeRange(v.first, numerators, low, high, why)) return invalid(v, why);
    options.*field = std::make_pair(std::move(low), std::move(high));
    return true;
  }

  // A text kept as given, at most `limit` bytes.
  bool text(const OptionValue& v, size_t limit, std::optional<std::string> CliOptions::*field) {
    if (v.first.size() > limit) return tooLong(v.name, limit);
    options.*field = v.first;
    return true;
  }

  bool fileName(const OptionValue& v, std::optional<std::string> CliOptions::*field) {
    if (v.first.empty()) return fail(v.name, "missing file name");
    options.*field = v.first;
    return true;
  }

  bool teeth(const OptionValue& v, bool (*parse)(std::string_view, GearBox&, std::string&)) {
    if (options.teeth) return fail(v.name, "only one of --teeth and --teeth-set may be given");
    GearBox box;
    std::string why;
    if (!parse(v.first, box, why)) return invalid(v, why);
    options.teeth = std::move(box);
    return true;
  }

  bool raise(bool CliOptions::*flag) {
    options.*flag = true;
    return true;
  }

  // --help and --version end the reading at once.
  bool stop(ParseOutcome outcome) {
    early = outcome;
    return true;
  }

  // --max-den of --simultaneous: 1 .. 10^10, as digits or 10^K.
  bool simultaneousBound(const OptionValue& v) {
    BigInt parsed;
    const std::string expected = "expected a whole number from 1 to 10^10";
    if (!parseDenominatorBound(v.first, parsed)) return invalid(v, expected);
    const BigInt limit = BigInt::fromInt64(static_cast<int64_t>(kMaxSimultaneousDen));
    if (BigInt::compareMagnitude(parsed, limit) > 0) {
      return invalid(v, expected +
                            "; beyond it no scan lists every row in reasonable time, and a list "
                            "that might miss a row is not given");
    }
    options.simultaneousMaxDen = BigInt::magnitudeWord(parsed).value_or(1);
    return true;
  }

  CliOptions& options;
  const bool simultaneousLine;
  ParseOutcome early = ParseOutcome::kRun;

 private:
  std::string& error_;
};

// The readers' parameters, short for the table below.
using Reader = OptionReader&;
using Value = const OptionValue&;

struct OptionRow {
  std::string_view name;
  OptionKind kind;
  unsigned modes;  // the modes it belongs to
  bool (*read)(Reader, Value);
  // The end of a pipeline option's refusal with --print-target, which runs
  // nothing: what the option would have acted on.
  std::string_view idle = {};
};

constexpr std::string_view kNoPipeline = "there is no pipeline to run";

// Every option, with the modes it belongs to and how its value is read. The
// rows stand in the order in which the mode check names a misplaced option
// when a line holds several.
constexpr OptionRow kOptions[] = {
    {"--help", OptionKind::kFlag, kEveryMode,
     [](Reader r, Value) { return r.stop(ParseOutcome::kHelp); }},
    {"--version", OptionKind::kFlag, kEveryMode,
     [](Reader r, Value) { return r.stop(ParseOutcome::kVersion); }},
    {"--target", OptionKind::kValue, kEveryMode,
     [](Reader r, Value v) {
       if (!r.claimTarget(v.name, TargetSource::kText)) return false;
       if (v.first.size() > kTargetTextLimit) return r.tooLong(v.name, kTargetTextLimit);
       r.options.targetText = v.first;
       return true;
     }},
    {"--target-file", OptionKind::kValue, kEveryMode,
     [](Reader r, Value v) {
       if (!r.claimTarget(v.name, TargetSource::kFile)) return false;
       if (v.first.empty()) return r.fail(v.name, "missing file name");
       r.options.targetFile = v.first;
       return true;
     }},
    {"--generate", OptionKind::kValue, kEveryMode,
     [](Reader r, Value v) {
       return r.claimTarget(v.name, TargetSource::kGenerate) && r.constant(v);
     }},
    {"--expr", OptionKind::kValue, kEveryMode,
     [](Reader r, Value v) {
       if (!r.claimTarget(v.name, TargetSource::kExpression)) return false;
       if (v.first.size() > kMaxExpressionBytes) return r.tooLong(v.name, kMaxExpressionBytes);
       r.options.expression = v.first;
       return true;
     }},
    {"--digits", OptionKind::kValue, kEveryMode,
     [](Reader r, Value v) { return r.integer(v, 10, 8000, &CliOptions::digits); }},
    {"--max-precision", OptionKind::kValue, kEveryMode,
     [](Reader r, Value v) {
       int32_t digits = 0;
       if (!parseBoundedInt(v.first, kMinMaxPrecisionDigits, kMaxMaxPrecisionDigits, digits)) {
         return r.invalid(v,
                          "expected " + rangeText(kMinMaxPrecisionDigits, kMaxMaxPrecisionDigits));
       }
       r.options.maxPrecisionDigits = digits;
       return true;
     }},
    {"--gears", OptionKind::kValue, kGears,
     [](Reader r, Value v) { return r.integer(v, 1, kMaxStages, &CliOptions::gears); }},
    {"--exact", OptionKind::kFlag, kExact,
     [](Reader r, Value) { return r.raise(&CliOptions::exact); }},
    {"--teeth", OptionKind::kValue, kGears,
     [](Reader r, Value v) { return r.teeth(v, parseTeethRange); }},
    {"--teeth-set", OptionKind::kValue, kGears,
     [](Reader r, Value v) { return r.teeth(v, parseTeethSet); }},
    {"--stage-ratio", OptionKind::kValue, kGears,
     [](Reader r, Value v) {
       StageRatioLimit limit;
       std::string why;
       if (!parseStageRatio(v.first, limit, why)) return r.invalid(v, why);
       r.options.stageRatio = std::move(limit);
       return true;
     }},
    {"--top", OptionKind::kValue, kGears,
     [](Reader r, Value v) {
       int32_t top = 0;
       if (!parseBoundedInt(v.first, 1, static_cast<int64_t>(kMaxGearTop), top)) {
         return r.invalid(v, "expected " + rangeText(1, static_cast<int64_t>(kMaxGearTop)));
       }
       r.options.top = static_cast<uint64_t>(top);
       return true;
     }},
    {"--max-den", OptionKind::kValue, kPipeline | kExact | kSimultaneous,
     [](Reader r, Value v) {
       if (r.simultaneousLine && !r.options.exact) return r.simultaneousBound(v);
       if (!r.options.exact) return r.integer(v, 1, kInt32Max, &CliOptions::maxDen);
       return r.bound(v, &CliOptions::exactMaxDen);
     },
     kNoPipeline},
    {"--threshold", OptionKind::kValue, kPipeline,
     [](Reader r, Value v) {
       float threshold = 0.0f;
       if (!parseThreshold(v.first, threshold)) {
         return r.invalid(v, "expected a number above 0 (at most 3.4e38, as in C: 0.05, 1e-7)");
       }
       r.options.threshold = threshold;
       return true;
     },
     kNoPipeline},
    {"--cycles", OptionKind::kValue, kPipeline,
     [](Reader r, Value v) { return r.integer(v, 1, kInt32Max, &CliOptions::cycles); },
     kNoPipeline},
    {"--divisor", OptionKind::kValue, kPipeline,
     [](Reader r, Value v) { return r.integer(v, 2, kInt32Max, &CliOptions::divisor); },
     kNoPipeline},
    {"--num", OptionKind::kValue, kPipeline,
     [](Reader r, Value v) { return r.text(v, kFractionTextLimit, &CliOptions::numText); },
     kNoPipeline},
    {"--den", OptionKind::kValue, kPipeline,
     [](Reader r, Value v) { return r.text(v, kFractionTextLimit, &CliOptions::denText); },
     kNoPipeline},
    {"--summary", OptionKind::kFlag, kPipeline,
     [](Reader r, Value) { return r.raise(&CliOptions::summary); }, "there is no summary to print"},
    {"--print-target", OptionKind::kFlag, kPrintTarget,
     [](Reader r, Value) { return r.raise(&CliOptions::printTarget); }},
    {"--max-rows", OptionKind::kValue, kExact | kSimultaneous,
     [](Reader r, Value v) {
       uint64_t count = 0;
       if (!parseCount(v.first, count)) {
         return r.invalid(v, "expected " + rangeText(1, std::numeric_limits<int64_t>::max()));
       }
       r.options.maxRows = count;
       return true;
     }},
    {"--digits-mean", OptionKind::kValue, kExact,
     [](Reader r, Value v) {
       DigitsMeaning meaning;
       if (!parseDigitsMeaning(v.first, meaning)) {
         return r.unknown(v, "expected truncated, rounded, either or exact");
       }
       r.options.digitsMeaning = meaning;
       return true;
     }},
    {"--convergents-only", OptionKind::kFlag, kExact,
     [](Reader r, Value) { return r.raise(&CliOptions::convergentsOnly); }},
    {"--format", OptionKind::kValue, kExact | kGears | kSimultaneous,
     [](Reader r, Value v) {
       ExactFormat format;
       if (!parseExactFormat(v.first, format)) return r.unknown(v, "expected text, csv or json");
       r.options.format = format;
       return true;
     }},
    {"--tolerance", OptionKind::kValue, kExact,
     [](Reader r, Value v) { return r.text(v, kTargetTextLimit, &CliOptions::tolerance); }},
    {"--interval", OptionKind::kPair, kExact,
     [](Reader r, Value v) {
       if (v.first.size() > kMaxExpressionBytes || v.second.size() > kMaxExpressionBytes) {
         return r.tooLong(v.name, kMaxExpressionBytes);
       }
       r.options.interval = std::make_pair(v.first, v.second);
       return true;
     }},
    {"--max-num", OptionKind::kValue, kExact,
     [](Reader r, Value v) { return r.bound(v, &CliOptions::maxNum); }},
    {"--den-range", OptionKind::kValue, kExact,
     [](Reader r, Value v) { return r.shapeRange(v, false, &CliOptions::denRange); }},
    {"--num-range", OptionKind::kValue, kExact,
     [](Reader r, Value v) { return r.shapeRange(v, true, &CliOptions::numRange); }},
    {"--den-set", OptionKind::kValue, kExact,
     [](Reader r, Value v) {
       std::vector<DenominatorItem> items;
       std::string why;
       if (!parseDenominatorSet(v.first, items, why)) return r.invalid(v, why);
       r.options.denSet = std::move(items);
       return true;
     }},
    {"--open", OptionKind::kFlag, kExact,
     [](Reader r, Value) { return r.raise(&CliOptions::openInterval); }},
    {"--side", OptionKind::kValue, kExact,
     [](Reader r, Value v) {
       ExactSideChoice side;
       if (!parseExactSideChoice(v.first, side)) {
         return r.unknown(v, "expected below, above or both");
       }
       r.options.side = side;
       return true;
     }},
    {"--error-unit", OptionKind::kValue, kExact | kGears,
     [](Reader r, Value v) {
       ErrorUnit unit;
       if (!parseErrorUnit(v.first, unit)) return r.unknown(v, "expected abs, rel, ppm or cents");
       r.options.errorUnit = unit;
       return true;
     }},
    {"--targets-file", OptionKind::kValue, kExact | kGears,
     [](Reader r, Value v) { return r.fileName(v, &CliOptions::targetsFile); }},
    {"--report", OptionKind::kValue, kPipeline | kExact | kGears | kSimultaneous,
     [](Reader r, Value v) { return r.fileName(v, &CliOptions::reportPath); },
     "there is no report to write"},
    {"--plot", OptionKind::kValue, kPipeline | kExact | kSimultaneous,
     [](Reader r, Value v) { return r.fileName(v, &CliOptions::plotPath); },
     "there is nothing to plot"},
    {"--simultaneous", OptionKind::kValue, kSimultaneous,
     [](Reader r, Value v) {
       if (r.options.edo) return r.fail(v.name, "and --edo both give the targets; give one");
       return r.text(v, kMaxExpressionBytes, &CliOptions::simultaneous);
     }},
    {"--edo", OptionKind::kValue, kSimultaneous,
     [](Reader r, Value v) {
       if (r.options.simultaneous) {
         return r.fail(v.name, "and --simultaneous both give the targets; give one");
       }
       return r.text(v, kMaxExpressionBytes, &CliOptions::edo);
     }},
    {"--period", OptionKind::kValue, kSimultaneous,
     [](Reader r, Value v) { return r.text(v, kMaxExpressionBytes, &CliOptions::period); }},
    {"--weights", OptionKind::kValue, kSimultaneous,
     [](Reader r, Value v) { return r.text(v, kMaxExpressionBytes, &CliOptions::weights); }},
    {"--measure", OptionKind::kValue, kSimultaneous,
     [](Reader r, Value v) {
       if (v.first != "error" && v.first != "distance") {
         return r.unknown(v, "expected error or distance");
       }
       r.options.distanceMeasure = v.first == "distance";
       return true;
     }},
};

constexpr size_t kOptionCount = std::size(kOptions);

const OptionRow* findOption(std::string_view name) {
  for (const OptionRow& row : kOptions) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// The mode of a line, once --gears and --exact are known not to stand together.
Mode lineMode(const CliOptions& options) {
  if (options.simultaneous || options.edo) return kSimultaneous;
  if (options.gears) return kGears;
  if (options.exact) return kExact;
  return options.printTarget ? kPrintTarget : kPipeline;
}

// Why the option of `row` is refused in `mode`, which it does not belong to:
// the line of the error.
std::string refusal(const OptionRow& row, Mode mode) {
  const std::string name(row.name);
  if (mode == kExact || mode == kGears) {
    const std::string chosenBy = mode == kExact ? "--exact" : "--gears";
    const std::string search = mode == kExact ? "exact stage" : "gear search";
    if (row.modes == kPrintTarget) {
      return chosenBy + ": --print-target runs nothing, so there is no " + search + " to run";
    }
    const std::string instead = "; " + chosenBy + " runs the " + search + " instead";
    if (row.modes & kPipeline) return name + ": is a pipeline option" + instead;
    if (mode == kGears) return name + ": is an exact-stage option" + instead;
  } else if (mode == kSimultaneous) {
    return name + ": does not go with --simultaneous or --edo";
  } else if (mode == kPrintTarget && (row.modes & kPipeline)) {
    return name + ": --print-target runs nothing, so " + std::string(row.idle);
  }
  // The options that choose the modes it belongs to.
  std::string needs;
  for (const auto& [chosen, option] :
       {std::pair{kExact, "--exact"}, std::pair{kGears, "--gears"}}) {
    if (row.modes & chosen) needs += (needs.empty() ? "" : " or ") + std::string(option);
  }
  if (needs.empty()) needs = "--simultaneous or --edo";
  return name + ": needs " + needs;
}

// The options given, by their rows' places in kOptions.
using GivenOptions = std::bitset<kOptionCount>;

// Every option given belongs to one of the modes `accepted`; one that does
// not is refused as outside `mode`, the line's.
bool checkModes(Reader r, const GivenOptions& given, Mode mode, unsigned accepted) {
  for (size_t i = 0; i < kOptionCount; ++i) {
    if (given[i] && !(kOptions[i].modes & accepted)) {
      return r.failLine(refusal(kOptions[i], mode));
    }
  }
  return true;
}

// The combinations within a mode in which an option would be left without
// effect, or that contradict each other.
bool checkCombinations(Reader r) {
  const CliOptions& options = r.options;
  const Mode mode = lineMode(options);
  const bool expression = options.targetSource == TargetSource::kExpression;
  if (mode == kExact) {
    if (expression && options.digits) {
      return r.fail("--digits",
                    "with --exact, an expression is computed to the precision its rows need");
    }
    if (options.side && options.convergentsOnly) {
      return r.fail("--side", "lists the rows of one side; --convergents-only lists convergents");
    }
    if (options.tolerance && options.interval) {
      return r.fail("--interval", "only one of --tolerance and --interval may be given");
    }
    if (expression && options.interval) {
      return r.fail("--interval", "is the target itself; give the expression as an end");
    }
    // One limit, one form.
    if (options.exactMaxDen && (options.denRange || options.denSet)) {
      return r.fail(options.denRange ? "--den-range" : "--den-set",
                    "and --max-den both limit the denominators; give one");
    }
    if (options.denRange && options.denSet) {
      return r.fail("--den-set", "and --den-range both give the denominators; give one");
    }
    if (options.maxNum && options.numRange) {
      return r.fail("--num-range", "and --max-num both limit the numerators; give one");
    }
    if (options.convergentsOnly &&
        (options.denSet || options.numRange ||
         (options.denRange &&
          BigInt::compareMagnitude(options.denRange->first, BigInt::fromInt64(1)) != 0))) {
      return r.fail("--convergents-only",
                    "lists convergents, which only denominators 1..N with all numerators have");
    }
    if (options.openInterval && !options.tolerance && !options.interval) {
      return r.fail("--open", "needs --tolerance or --interval, whose ends it leaves out");
    }
    if (options.digitsMeaning && (expression || options.tolerance || options.interval)) {
      return r.fail("--digits-mean",
                    expression ? "an expression's interval is the ball that holds its value"
                               : "the interval is given by --tolerance or --interval");
    }
  }
  if (mode == kSimultaneous) {
    if (options.targetSource != TargetSource::kInitial) {
      return r.fail(options.edo ? "--edo" : "--simultaneous",
                    "gives the targets; --target, --target-file, --generate and --expr do not go "
                    "with it");
    }
    if (options.digits) {
      return r.fail("--digits", "each target is computed to the precision its rows need");
    }
    if (options.period && !options.edo) return r.fail("--period", "needs --edo");
  }
  if (options.targetsFile) {
    // Each line is a target of its own, with no interval or plot of one.
    if (options.targetSource != TargetSource::kInitial) {
      return r.fail("--targets-file",
                    "the targets are the file's lines; --target, --target-file, --generate and "
                    "--expr do not go with it");
    }
    if (options.tolerance || options.interval || options.plotPath) {
      return r.fail(options.tolerance  ? "--tolerance"
                    : options.interval ? "--interval"
                                       : "--plot",
                    "is for one target; it does not go with --targets-file");
    }
  }
  if (options.numText && !options.denText) return r.fail("--num", "needs --den as well");
  if (options.denText && !options.numText) return r.fail("--den", "needs --num as well");
  if (options.numText) {
    const char* stage2Only = "is a Stage 1 parameter, and --num with --den runs Stage 2 only";
    if (options.maxDen) return r.fail("--max-den", stage2Only);
    if (options.threshold) return r.fail("--threshold", stage2Only);
  }
  if (options.digits && options.targetSource != TargetSource::kGenerate && !expression) {
    return r.fail("--digits", "needs --generate or --expr");
  }
  // An interval's ends may be expressions too, enclosed as --expr is; the
  // gear search takes no interval.
  if (options.maxPrecisionDigits && !expression && !options.interval && !options.targetsFile &&
      mode != kSimultaneous) {
    return r.fail("--max-precision",
                  mode == kGears ? "needs --expr" : "needs --expr or --interval");
  }
  if (mode == kGears) {
    const std::string problem = gearQueryProblem(gearQuery(options));
    if (!problem.empty()) return r.failLine(problem);
  }
  return true;
}

// The whole line, once read: the first fault found is the one named.
bool checkLine(Reader r, const GivenOptions& given) {
  if ((r.options.simultaneous || r.options.edo) && (r.options.gears || r.options.exact)) {
    return r.fail(r.options.edo ? "--edo" : "--simultaneous",
                  std::string("and ") + (r.options.exact ? "--exact" : "--gears") +
                      " run different searches; give one");
  }
  if (r.options.gears && r.options.exact) {
    return r.fail("--gears", "and --exact run different searches; give one");
  }
  const Mode mode = lineMode(r.options);
  // --print-target is a pipeline line that runs nothing: the options are
  // checked as the pipeline's first, and the pipeline's own, left with
  // nothing to act on, after every other fault.
  if (mode != kPrintTarget) return checkModes(r, given, mode, mode) && checkCombinations(r);
  return checkModes(r, given, mode, kPipeline | kPrintTarget) && checkCombinations(r) &&
         checkModes(r, given, mode, kPrintTarget);
}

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

// Whether `wanted` (or `alsoWanted`) stands among the options of the line, read with the same
// steps as below (a value option takes the next argument whatever it is);
// the scan stops where the real pass will stop with an error.
bool lineHasOption(int argc, const char* const* argv, std::string_view wanted,
                   std::string_view alsoWanted = {}) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with("--")) return false;
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const OptionRow* row = findOption(name);
    if (row == nullptr) return false;
    if (name == wanted || name == alsoWanted) return true;
    if (row->kind == OptionKind::kValue && equals == std::string_view::npos) ++i;
    if (row->kind == OptionKind::kPair) i += equals == std::string_view::npos ? 2 : 1;
  }
  return false;
}

}  // namespace

ParseOutcome parseCliOptions(int argc, const char* const* argv, CliOptions& options,
                             std::string& error) {
  OptionReader reader(options, error, lineHasOption(argc, argv, "--exact"),
                      lineHasOption(argc, argv, "--simultaneous", "--edo"));
  GivenOptions given;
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
    const OptionRow* row = argument.starts_with("--") ? findOption(name) : nullptr;
    if (row == nullptr) {
      error = (argument.starts_with("-") ? "unknown option " : "unexpected argument ") +
              quoteForMessage(std::string(argument)) + " (see --help)";
      return ParseOutcome::kError;
    }

    std::string value, second;
    if (row->kind == OptionKind::kPair) {
      // Two values: joined with "=" the first, the next argument the second.
      if (!inlineValue) {
        if (i + 1 >= argc) {
          reader.fail(name, "missing values (two are needed)");
          return ParseOutcome::kError;
        }
        inlineValue = argv[++i];
      }
      if (i + 1 >= argc) {
        reader.fail(name, "missing second value");
        return ParseOutcome::kError;
      }
      value = *inlineValue;
      second = argv[++i];
    } else if (row->kind == OptionKind::kFlag) {
      if (inlineValue) {
        reader.fail(name, "takes no value");
        return ParseOutcome::kError;
      }
    } else if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < argc) {
      // The next argument is the value whatever it looks like, so that
      // negative numbers such as "--num -3" work.
      value = argv[++i];
    } else {
      reader.fail(name, "missing value");
      return ParseOutcome::kError;
    }

    given.set(static_cast<size_t>(row - kOptions));
    if (!row->read(reader, OptionValue{name, std::move(value), std::move(second)})) {
      return ParseOutcome::kError;
    }
    if (reader.early != ParseOutcome::kRun) return reader.early;
  }
  return checkLine(reader, given) ? ParseOutcome::kRun : ParseOutcome::kError;
}
