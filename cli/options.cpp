/*
 * Turns the command line into CliOptions in two passes: a first scan only learns whether --exact
 * appears anywhere, since that changes how --max-den is read, then each argument is looked up in a
 * fixed table and handed with its value to Parser::apply. A value follows '=' or is the whole next
 * argument. --help or --version ends the pass at once with that outcome, and an unknown argument
 * or bad value ends it with an error text. After the last argument, Parser::finish refuses
 * combinations in which an option would have no effect, and quoteForMessage shows user text in
 * messages with non-printable bytes escaped.
 */
#include "cli/options.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "cli/printable_utf8.h"
#include "exact/denominator_bound.h"
#include "pipeline/app_state.h"
#include "stage1/range_threshold.h"

namespace {

// Upper bound for options stored as int32_t, widened so it compares directly with the strtoll
// result.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Texts longer than the window's buffers would be cut there; here they are refused.
constexpr size_t kTargetTextLimit = kTargetTextSize - 1;
constexpr size_t kFractionTextLimit = kFractionTextSize - 1;

// A flag takes no value; a value option takes one, after '=' or as the next argument.
enum class OptionKind { kFlag, kValue };

struct OptionShape {
  std::string_view name;
  OptionKind kind;
};

// Both passes consult this table, and a name must match exactly, so abbreviations and single-dash
// forms are unknown; an entry with no branch in Parser::apply would be accepted and do nothing.
constexpr OptionShape kOptions[] = {
    {"--help", OptionKind::kFlag},         {"--version", OptionKind::kFlag},
    {"--target", OptionKind::kValue},      {"--target-file", OptionKind::kValue},
    {"--generate", OptionKind::kValue},    {"--digits", OptionKind::kValue},
    {"--max-den", OptionKind::kValue},     {"--threshold", OptionKind::kValue},
    {"--cycles", OptionKind::kValue},      {"--divisor", OptionKind::kValue},
    {"--num", OptionKind::kValue},         {"--den", OptionKind::kValue},
    {"--print-target", OptionKind::kFlag}, {"--summary", OptionKind::kFlag},
    {"--report", OptionKind::kValue},      {"--plot", OptionKind::kValue},
    {"--exact", OptionKind::kFlag},        {"--max-rows", OptionKind::kValue},
    {"--digits-mean", OptionKind::kValue}, {"--convergents-only", OptionKind::kFlag},
    {"--format", OptionKind::kValue},
};

// Linear search over the 21 entries; null for any name not listed.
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
  // Cleared first because strtoll sets errno only on overflow, so a stale ERANGE would refuse a
  // good value.
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  // end == text.c_str() catches text with no digits and *end != '\0' catches trailing text such as
  // "12x"; strtoll still skips leading whitespace and accepts a '+' sign.
  if (errno == ERANGE || end == text.c_str() || *end != '\0') return false;
  if (value < min || value > max) return false;
  // The cast is exact because every caller passes a max of at most kInt32Max.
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
  // Checked before and after narrowing: 1e39 passes as a double but becomes infinite as a float,
  // and 1e-50 becomes 0, so the second check refuses both.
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
  // Refusing values below 1 also keeps the cast to unsigned from wrapping a negative number.
  if (errno == ERANGE || end == text.c_str() || *end != '\0' || value < 1) return false;
  out = static_cast<uint64_t>(value);
  return true;
}

// For example rangeText(1, 5) gives "a whole number from 1 to 5".
std::string rangeText(int64_t min, int64_t max) {
  return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

// Writes straight into the caller's CliOptions and error string, which it holds by reference.
class Parser {
 public:
  // `exact`: the line holds --exact somewhere, which decides how --max-den
  // is read wherever it stands.
  Parser(CliOptions& options, std::string& error, bool exact) : options_(options), error_(error) {
    // Set before any option is applied, so --max-den is read as a big bound even when --exact
    // stands after it.
    options_.exact = exact;
  }

  // Applies one option with its value; false with error_ set on a bad value.
  bool apply(std::string_view name, const std::string& value, ParseOutcome& early) {
    if (name == "--help") {
      // The caller returns this outcome at once, so later arguments are never read or checked.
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
      // The duplicate check comes before the length check, so a second target option is refused as
      // a duplicate whatever its length.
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
    } else if (name == "--digits") {
      return integer(name, value, 10, 8000, options_.digits);
    } else if (name == "--max-den") {
      // Without --exact the bound is an int32 in maxDen; with it parseDenominatorBound takes a
      // bound of any length, or 10^K, into exactMaxDen and maxDen stays unset.
      if (!options_.exact) return integer(name, value, 1, kInt32Max, options_.maxDen);
      BigInt bound;
      if (!parseDenominatorBound(value, bound)) {
        return fail(name, "invalid value " + quoteForMessage(value) +
                              ": expected a whole number from 1, of any length, or 10^K with K "
                              "from 0 to " +
                              std::to_string(kMaxBoundExponent));
      }
      options_.exactMaxDen = std::move(bound);
    } else if (name == "--max-rows") {
      uint64_t count = 0;
      // Up to the largest int64 even though maxRows is unsigned, matching the range the message
      // gives.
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
      // Only the length is checked here; finish requires --num and --den to come together.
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
    // Every check returns on the first conflict, so one error is reported per run and the order of
    // checks decides which.
    if (options_.exact) {
      const char* pipelineOnly = "is a pipeline option; --exact runs the exact stage instead";
      if (options_.threshold) return fail("--threshold", pipelineOnly);
      if (options_.cycles) return fail("--cycles", pipelineOnly);
      if (options_.divisor) return fail("--divisor", pipelineOnly);
      if (options_.numText) return fail("--num", pipelineOnly);
      if (options_.denText) return fail("--den", pipelineOnly);
      if (options_.summary) return fail("--summary", pipelineOnly);
      if (options_.printTarget) {
        return fail("--exact", "--print-target runs nothing, so there is no exact stage to run");
      }
    } else {
      const char* exactOnly = "needs --exact";
      if (options_.maxRows) return fail("--max-rows", exactOnly);
      if (options_.digitsMeaning) return fail("--digits-mean", exactOnly);
      if (options_.convergentsOnly) return fail("--convergents-only", exactOnly);
      if (options_.format) return fail("--format", exactOnly);
    }
    // A value counts as given once set, even when its text is empty.
    if (options_.numText && !options_.denText) return fail("--num", "needs --den as well");
    if (options_.denText && !options_.numText) return fail("--den", "needs --num as well");
    if (options_.numText) {
      const char* stage2Only = "is a Stage 1 parameter, and --num with --den runs Stage 2 only";
      if (options_.maxDen) return fail("--max-den", stage2Only);
      if (options_.threshold) return fail("--threshold", stage2Only);
    }
    // Checked after all arguments, so --digits may stand before or after --generate.
    if (options_.digits && options_.targetSource != TargetSource::kGenerate) {
      return fail("--digits", "needs --generate");
    }
    // Only reachable without --exact, since --print-target with --exact was refused above.
    if (options_.printTarget && options_.reportPath) {
      return fail("--report", "--print-target runs nothing, so there is no report to write");
    }
    if (options_.printTarget && options_.plotPath) {
      return fail("--plot", "--print-target runs nothing, so there is nothing to plot");
    }
    return true;
  }

  // Public so the parse loop reports flag and missing-value errors in the same "name: reason"
  // form; always false, so callers return its result directly.
  bool fail(std::string_view name, const std::string& reason) {
    error_ = std::string(name) + ": " + reason;
    return false;
  }

 private:
  // The first of the three target options sets the source; any later one, even the same option
  // repeated, is refused.
  bool claimTarget(std::string_view name, TargetSource source) {
    if (options_.targetSource != TargetSource::kInitial) {
      return fail(name, "only one of --target, --target-file and --generate may be given");
    }
    options_.targetSource = source;
    return true;
  }

  // Names are compared exactly, so "Pi" or "PI" is refused.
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

  // Stores into an optional, so finish can tell an option that was given from one left unset.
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

  // The limit counts bytes of the raw value, not characters.
  bool tooLong(std::string_view name, size_t limit) {
    return fail(name, "value longer than " + std::to_string(limit) + " bytes");
  }

  CliOptions& options_;
  std::string& error_;
};

}  // namespace

// Copies at most shownBytes bytes of value between single quotes, printable UTF-8 sequences as
// they are and any other byte as \xNN, then adds "..." when the value was longer; bytes 'a', 0x01
// give 'a\x01'.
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
      // The four characters of \xNN plus the terminator fit the eight-byte buffer.
      std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(shown[i]));
      quoted += escaped;
      ++i;
    }
  }
  // Compares the full length, so the mark also shows a cut that fell inside a character.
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
    // A plain argument or unknown name stops the scan where the real pass stops with an error, so
    // any --exact past it never matters.
    if (!argument.starts_with("--")) return false;
    const size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const OptionShape* shape = findOption(name);
    if (shape == nullptr) return false;
    if (name == "--exact") return true;
    // Skips a separate value the way the real pass takes it: in "--target --exact", "--exact" is
    // the target text and does not count.
    if (shape->kind == OptionKind::kValue && equals == std::string_view::npos) ++i;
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
    // Only the first '=' splits, so a value may itself contain '='; arguments not starting with
    // "--" are never split.
    if (argument.starts_with("--")) {
      size_t equals = argument.find('=');
      if (equals != std::string_view::npos) {
        name = argument.substr(0, equals);
        inlineValue = std::string(argument.substr(equals + 1));
      }
    }
    // Anything not starting with "--" is refused: "-h" is reported as an unknown option, "foo" as
    // an unexpected argument.
    const OptionShape* shape = argument.starts_with("--") ? findOption(name) : nullptr;
    if (shape == nullptr) {
      error = (argument.starts_with("-") ? "unknown option " : "unexpected argument ") +
              quoteForMessage(std::string(argument)) + " (see --help)";
      return ParseOutcome::kError;
    }

    std::string value;
    if (shape->kind == OptionKind::kFlag) {
      if (inlineValue) {
        // "--exact=1" is refused rather than read as the flag.
        parser.fail(name, "takes no value");
        return ParseOutcome::kError;
      }
    } else if (inlineValue) {
      // "--target=" gives an empty value, which apply then judges for each option.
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
    if (!parser.apply(name, value, early)) return ParseOutcome::kError;
    // Returns before finish, so --help or --version skips the combination checks.
    if (early != ParseOutcome::kRun) return early;
  }
  // Reached only when every argument applied cleanly.
  return parser.finish() ? ParseOutcome::kRun : ParseOutcome::kError;
}
