#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "bigint/big_int.h"
#include "exact_output/exact_output.h"
#include "gears/gear_box.h"
#include "shapes/fraction_shapes.h"
#include <vector>

// Where the target text comes from.
enum class TargetSource { kInitial, kText, kFile, kGenerate, kExpression };

// The constants of the four generator buttons.
enum class GeneratedConstant { kPi, kE, kPhi, kSqrt2 };

// The command line of velmora-cli, checked and converted. A parameter left
// empty keeps the window's initial value, so the defaults live in AppState.
struct CliOptions {
  TargetSource targetSource = TargetSource::kInitial;
  std::string targetText;  // --target
  std::string targetFile;  // --target-file
  // --targets-file: one target a line, each searched in turn (--exact or --gears).
  std::optional<std::string> targetsFile;
  std::string expression;  // --expr
  GeneratedConstant constant = GeneratedConstant::kPi;

  std::optional<int32_t> digits;
  std::optional<long> maxPrecisionDigits;  // --max-precision, with --expr
  std::optional<int32_t> maxDen;
  std::optional<float> threshold;
  std::optional<int32_t> cycles;
  std::optional<int32_t> divisor;

  // --num and --den, given together: Stage 2 only.
  std::optional<std::string> numText;
  std::optional<std::string> denText;

  bool printTarget = false;
  bool summary = false;
  std::optional<std::string> reportPath;
  // --plot: the plots as an SVG file, besides what is printed or reported.
  std::optional<std::string> plotPath;

  // --exact runs the exact stage instead of the pipeline; these options go
  // with it only. --max-den then fills exactMaxDen (any length, or 10^K).
  bool exact = false;
  std::optional<BigInt> exactMaxDen;
  std::optional<uint64_t> maxRows;
  std::optional<DigitsMeaning> digitsMeaning;
  bool convergentsOnly = false;
  std::optional<ExactFormat> format;                            // --exact or --gears
  std::optional<ErrorUnit> errorUnit;                           // --exact or --gears
  std::optional<std::string> tolerance;                         // --tolerance X
  std::optional<std::pair<std::string, std::string>> interval;  // --interval A B
  std::optional<BigInt> maxNum;
  std::optional<ExactSideChoice> side;
  // The shapes of the fractions: --den-range, --num-range, --den-set; --open
  // leaves the interval's ends out.
  std::optional<std::pair<BigInt, BigInt>> denRange;
  std::optional<std::pair<BigInt, BigInt>> numRange;
  std::optional<std::vector<DenominatorItem>> denSet;
  bool openInterval = false;

  // --gears K runs the gear-train search instead of the pipeline; these
  // options go with it only.
  std::optional<int32_t> gears;
  std::optional<GearBox> teeth;  // --teeth LO..HI or --teeth-set LIST
  std::optional<StageRatioLimit> stageRatio;
  std::optional<uint64_t> top;

  // --simultaneous 'E1; E2; ...' (or --edo 'R1, R2, ...', the logarithms of
  // ratios to the base --period) runs the search for one denominator shared
  // by every target instead of the pipeline; these options go with it only.
  std::optional<std::string> simultaneous;
  std::optional<std::string> edo;
  std::optional<std::string> period;
  std::optional<std::string> weights;
  bool distanceMeasure = false;           // --measure distance
  std::optional<uint64_t> simultaneousMaxDen;  // --max-den there
};

enum class ParseOutcome { kRun, kHelp, kVersion, kError };

// Reads argv[1..argc-1]. On kError, `error` holds one line (without line
// feed) that names the offending option. --help and --version win as soon as
// they are met.
ParseOutcome parseCliOptions(int argc, const char* const* argv, CliOptions& options,
                             std::string& error);

struct GearQuery;
// The gear search that --gears and its options ask for.
GearQuery gearQuery(const CliOptions& options);

// A value as it may appear inside a one-line message: every byte that is not
// part of a printable UTF-8 character escaped as \xNN (controls, C1 bytes,
// invalid UTF-8), and anything past `shownBytes` replaced by "...". Paths are
// shown whole.
std::string quoteForMessage(const std::string& value, size_t shownBytes = 60);
