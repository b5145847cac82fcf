// The window's words in English. Keep the order of words.h.

#include "app/language/language.h"

namespace {

constexpr WordText kEnglish[] = {
    // The language switch and what every area shares.
    {Word::kLanguageLabel, "Language"},
    {Word::kLanguageItalian, "Italiano"},
    {Word::kLanguageEnglish, "English"},
    {Word::kLanguageHelp,
     "The window's language. The report, the clipboard and velmora-cli stay as they are."},
    {Word::kWindowTitle, "Velmora // Braccia (Integers) + Mano (BigInt Base 10^9)"},
    {Word::kMainWindowName, "Integrated Pipeline: Integer Matrix -> BigInt Decimal Radar"},
    {Word::kCancelled, "Cancelled: the earlier results remain."},

    // The control panel.
    {Word::kControlTitle,
     "STAGE 1: BRACCIA (INTEGER MATRIX MAPPING)  --->  STAGE 2: MANO "
     "(BIGINT BASE 10^9 DECIMAL SNIFFING)"},
    {Word::kTargetLabel, "Target (constant or function, up to 8000 digits):"},
    {Word::kTargetDecimalsOne, "1 decimal"},
    {Word::kTargetDecimals, "%d decimals"},
    {Word::kTargetNoteName, "Target"},
    {Word::kConstantDigits, "Constant Digits"},
    {Word::kGeneratePi, "Generate Pi"},
    {Word::kGenerateE, "Generate Euler (e)"},
    {Word::kGeneratePhi, "Generate Phi (Golden)"},
    {Word::kGenerateSqrt2, "Generate Sqrt(2)"},
    {Word::kMaxDen, "Max Den (Braccia)"},
    {Word::kRangeThreshold, "Range Threshold"},
    {Word::kHandCycles, "Cycles (Mano)"},
    {Word::kScissorDivisor, "Scissor Divisor"},
    {Word::kRunPipeline, "1+2. RUN FULL PIPELINE"},
    {Word::kPerpetualStart, "START PERPETUAL RANGE"},
    {Word::kPerpetualStop, "STOP PERPETUAL"},
    {Word::kPerpetualCounter, "Den: %lld"},
    {Word::kNum, "Num"},
    {Word::kDen, "Den"},
    {Word::kHandOnly, "Mano Only"},
    {Word::kHelpTarget,
     "The number to approximate: digits with a decimal point (or comma) and an optional sign, "
     "up to 8000 digits. Spaces and line breaks do not count."},
    {Word::kHelpConstantDigits,
     "How many decimals the Generate buttons write into the target: from 10 to 8000."},
    {Word::kHelpGeneratePi,
     "Writes pi into the target with the digits of \"Constant Digits\". The results stay until "
     "you run a computation again."},
    {Word::kHelpGenerateE,
     "Writes e (Euler's number) into the target with the digits of \"Constant Digits\"."},
    {Word::kHelpGeneratePhi,
     "Writes the golden ratio (1 + square root of 5) / 2 into the target with the digits of "
     "\"Constant Digits\"."},
    {Word::kHelpGenerateSqrt2,
     "Writes the square root of 2 into the target with the digits of \"Constant Digits\"."},
    {Word::kHelpMaxDen,
     "Stage 1 (Braccia) tries every integer denominator from 1 to this value, in double "
     "precision: from 1 to 2147483647."},
    {Word::kHelpThreshold,
     "Largest absolute error |p/q - target| for a fraction to enter the Stage 1 table; above 0 "
     "(0 becomes 0.0001). It is absolute, not relative: for a tiny target, such as 0.00000001, "
     "even 0.05 is larger than the target, and every denominator qualifies."},
    {Word::kHelpHandCycles,
     "How many refining cycles Stage 2 (Mano) runs: at least 1. It runs at least "
     "20 + 1.15 per decimal of the target anyway, and stops earlier once the fraction stops "
     "changing."},
    {Word::kHelpScissorDivisor,
     "How much Stage 2 divides the step of numerator and denominator when a step no longer "
     "improves: from 2 to 2147483647. The larger it is, the fewer values in between it tries."},
    {Word::kHelpPipeline,
     "Stage 1 up to \"Max Den\", then Stage 2 from its best fraction, written into Num and Den. "
     "It runs in the background: \"Cancel\" stops it and keeps the earlier results."},
    {Word::kHelpPerpetualStart,
     "Stage 1 without a denominator limit, in the background: the table grows until you press "
     "STOP or it finds an exact fraction."},
    {Word::kHelpPerpetualStop,
     "Stops the unlimited search; the rows found stay in the table."},
    {Word::kHelpNum,
     "The numerator \"Mano Only\" starts from: an integer or a decimal, up to 511 characters."},
    {Word::kHelpDen,
     "The denominator \"Mano Only\" starts from: an integer or a decimal, up to 511 "
     "characters; 0 counts as 1."},
    {Word::kHelpHandOnly,
     "Stage 2 only, from Num / Den, on the current target; in the background, with \"Cancel\"."},
    {Word::kHelpExactButton,
     "Opens the exact fractions window: the best approximations of the target, from its "
     "continued fraction, of any size."},
    {Word::kHelpGearsButton,
     "Opens the gear-train window: the ratios nearest the target that a few stages of real "
     "gears can make."},
    {Word::kHelpCancel, "Stops the running action; the earlier results stay as they were."},
    {Word::kCancelButton, "Cancel"},
    {Word::kProgressCancelling, "cancelling..."},
    {Word::kProgressCycles, "cycle %lld of %lld, rows %lld"},
    {Word::kProgressRows, "rows %lld"},
    {Word::kProgressRunning, "running..."},
    {Word::kJobPipeline, "Pipeline"},
    {Word::kJobHand, "Mano"},
    {Word::kJobExpression, "Expression"},
    {Word::kJobExact, "Exact Fractions"},
    {Word::kJobGears, "Gears"},
    {Word::kPerpetualExactHit, "Exact hit at Den %lld: no fraction can do better"},
    {Word::kPerpetualDoubleZero,
     "Zero error in double precision at Den %lld: Stage 1 cannot go further; for more digits "
     "use Mano or Exact Fractions"},
    {Word::kPasteRefused, "Not pasted: %zu characters"},
    {Word::kPasteRefusedStripped, " (%zu without spaces)"},
    {Word::kPasteRefusedLimit, ", limit %zu"},
    {Word::kPasteRefusedFree, ", %zu free of %zu"},
    {Word::kTargetNotDecimal, "Target not decimal: Stage 1 reads %s, Stage 2 reads %s"},
    {Word::kNumAndDenNotNumbers, "Num and Den are not numbers: Stage 2 reads %s / %s"},
    {Word::kNumNotNumber, "Num is not a number: Stage 2 reads %s"},
    {Word::kDenNotNumber, "Den is not a number: Stage 2 reads %s"},

    // The lock area, the Stage 1 table and the Mano panel.
    {Word::kFinalLockTitle, "FINAL LOCK:"},
    {Word::kExactDigitsCount, "[%d / %d exact digits]"},
    {Word::kCopyReport, "Copy Full Report"},
    {Word::kExportToFile, "Export to File (.txt / .csv)"},
    {Word::kFileExists, "The file already exists:"},
    {Word::kReplace, "Replace"},
    {Word::kKeep, "No"},
    {Word::kSavedIn, "Saved to %s"},
    {Word::kNotSaved, "Not saved: %s"},
    {Word::kCopiedReport, "Copied to the clipboard: numerator, denominator, ratio and target"},
    {Word::kEarlierTargetMark, " (results for an earlier target)"},
    {Word::kEarlierTargetNote, "Results for an earlier target"},
    {Word::kNumeratorLine, "Numerator:    "},
    {Word::kDenominatorLine, "Denominator:  "},
    {Word::kRatioLine, "Ratio:        "},
    {Word::kTargetLine, "Target:       "},
    {Word::kHelpCopyReport,
     "Copies the lock's four lines to the clipboard: numerator, denominator, ratio and target."},
    {Word::kHelpExport,
     "Writes the full report (Stage 1 and Stage 2, columns separated by ;) to the file named on "
     "the right."},
    {Word::kHelpExportPath,
     "The report's file: a name, written in the folder the program runs in, or a full path."},
    {Word::kHelpReplace, "Writes the report in place of the file that is already there."},
    {Word::kHelpKeep, "Leaves the file as it is and does not export."},
    {Word::kFileNameMissing, "the file name is missing: type it in the field beside the button"},
    {Word::kErrorPermission, "permission denied"},
    {Word::kErrorNoFolder, "the folder does not exist"},
    {Word::kErrorCannotCreate, "this folder does not accept new files"},
    {Word::kErrorNotFolder, "a part of the path is not a folder"},
    {Word::kErrorIsFolder, "a folder is in its place"},
    {Word::kErrorDiskFull, "the disk is full"},
    {Word::kErrorReadOnly, "read-only file system"},
    {Word::kErrorNameTooLong, "the name or the path is too long"},
    {Word::kErrorWrite, "write error"},
    {Word::kRangeTableTitle, "POSITIVE RANGE MATRIX (%d)"},
    {Word::kRangeTableTitleDropped, "POSITIVE RANGE MATRIX (last %d, %llu left out)"},
    {Word::kRangeRowHint, "Click a row to try it in Mano"},
    {Word::kColumnNum, "Num"},
    {Word::kColumnDen, "Den"},
    {Word::kColumnRatio, "Ratio"},
    {Word::kColumnError, "Error"},
    {Word::kRangeRowTooltip, "Ratio: %s\nError: %s"},
    {Word::kCopyRow, "Copy row"},
    {Word::kCopyValue, "Copy value"},
    {Word::kTooltipCut, "... (the whole text: right click, Copy)"},
    {Word::kNoStage1Rows,
     "No Stage 1 row under the threshold %s up to Den %d: raise \"Range Threshold\" or \"Max Den "
     "(Braccia)\"."},
    {Word::kFirstRunHint,
     "Press \"1+2. RUN FULL PIPELINE\" to search the target's fractions, or \"Generate Pi\" for a "
     "sample target."},
    {Word::kHandTitle, "DECIMAL SNIFFING (BIGINT RADAR BASE 10^9)"},
    {Word::kHandStart, "Progressive refinement starting from %s / %s"},
    {Word::kColumnCycle, "Cycle"},
    {Word::kColumnNumeratorVector, "Numerator Vector"},
    {Word::kColumnDenominatorVector, "Denominator Vector"},
    {Word::kColumnRatioNumDen, "Ratio (Num / Den)"},

    // The exact stage's window.

    // The gear-train window.
    {Word::kGearsWindowTitle, "GEAR TRAINS"},
    {Word::kGearsButton, "Gears"},
    {Word::kGearsStages, "Stages"},
    {Word::kGearsModeRange, "Range"},
    {Word::kGearsModeSet, "Gear set"},
    {Word::kGearsLowTeeth, "Min teeth"},
    {Word::kGearsHighTeeth, "Max teeth"},
    {Word::kGearsSet, "Set"},
    {Word::kGearsLimitStages, "Stage ratio at most"},
    {Word::kGearsTop, "N"},
    {Word::kGearsCompute, "Compute"},
    {Word::kGearsHelpStages,
     "How many stages (pairs of gears) the train has: 1 to %d. The result also gives the best "
     "train for each smaller number of stages."},
    {Word::kGearsHelpModeRange,
     "Gears of every tooth count from \"Min teeth\" to \"Max teeth\", each as many times as "
     "needed."},
    {Word::kGearsHelpModeSet,
     "Only the gears written in \"Set\", each at most once: as in a real box of change gears."},
    {Word::kGearsHelpLowTeeth, "The teeth of the smallest gear of the range: %d to %d."},
    {Word::kGearsHelpHighTeeth,
     "The teeth of the largest gear of the range: %d to %d. Below \"Min teeth\", the two swap."},
    {Word::kGearsHelpSet, "Teeth from %d to %d separated by commas; each gear is used once"},
    {Word::kGearsHelpLimitStages,
     "Limits each stage: the ratio of a pair's teeth, the larger over the smaller, stays within "
     "the value on the right."},
    {Word::kGearsHelpLimit,
     "The largest ratio of one stage: a number from 1 to %d with at most 6 decimals (3, 2.5). "
     "Applies only with the box on the left ticked."},
    {Word::kGearsHelpTop,
     "How many different ratios to list, the closest to the target first: 1 to %d."},
    {Word::kGearsHelpCompute,
     "Searches for the trains whose ratio is closest to the target, in the background: \"Cancel\" "
     "stops it and keeps the earlier results."},
    {Word::kGearsHelpNum,
     "The ratio's numerator, in lowest terms. A click on the row writes it into Num."},
    {Word::kGearsHelpDen,
     "The ratio's denominator, in lowest terms. A click on the row writes it into Den."},
    {Word::kGearsHelpTeeth,
     "The train's stages, a/b each (teeth of the driver / of the driven gear): the ratio is the "
     "product of the a's over the product of the b's."},
    {Word::kGearsHelpError, "|p/q - target|, to 7 significant digits, truncated."},
    {Word::kGearsHelpPpm,
     "The error in parts per million of the target: |p/q - target| / target x 10^6, to 7 "
     "significant digits."},
    {Word::kGearsHelpSide,
     "Below: the ratio is under the target; above: over it; exact: equal to the target."},
    {Word::kGearsHelpTotal,
     "The teeth of all the train's gears, added up: for each ratio the train with the smallest "
     "total is shown."},
    {Word::kGearsTarget, "Target: "},
    {Word::kGearsBestPerStages, "Best per number of stages:"},
    {Word::kGearsRowHint, "Click a row to copy its ratio into Num and Den"},
    {Word::kGearsEmptyHint, "Compute: the ratios closest to the target that real gears can make"},
    {Word::kGearsHeaderNum, "Num"},
    {Word::kGearsHeaderDen, "Den"},
    {Word::kGearsHeaderTeeth, "Teeth"},
    {Word::kGearsHeaderError, "Error"},
    {Word::kGearsHeaderPpm, "ppm"},
    {Word::kGearsHeaderSide, "Side"},
    {Word::kGearsHeaderTotal, "Total teeth"},
    {Word::kGearsSideBelow, "below"},
    {Word::kGearsSideAbove, "above"},
    {Word::kGearsSideExact, "exact"},
    {Word::kGearsOneStage, "%d stage"},
    {Word::kGearsManyStages, "%d stages"},
    {Word::kGearsPerStageLine, "%s: %s/%s = %s, error %s (%s ppm), %s, %s teeth"},
    {Word::kGearsCopyRow, "Copy row"},
    {Word::kGearsCopyRowCsv, "Copy row (CSV)"},
    {Word::kGearsRowCopied, "Row copied to the clipboard"},
    {Word::kGearsRowChosen, "In Num and Den: %s/%s"},
    {Word::kGearsRowBusy, "Num and Den stay: an action is running"},
    {Word::kGearsBadSet,
     "Invalid set: tooth counts from %d to %d separated by commas are needed, at most %d"},
    {Word::kGearsSetTooSmall, "%s need at least %d gears: the set has %d"},
    {Word::kGearsBadLimit, "Invalid stage ratio: a number from 1 to %d with at most 6 decimals"},
    {Word::kGearsTooWide,
     "Search too wide for %s with these gears: narrow the range or the stage ratio, or remove "
     "gears (%s)"},
    {Word::kGearsBadTarget, "The target is not a decimal number greater than zero"},
    {Word::kGearsNoTrain, "No train of these gears keeps every stage within the largest ratio"},

    // The plots.

    // Expression errors.
};

}  // namespace

WordTable englishWords() {
  return WordTable{kEnglish, static_cast<int>(sizeof kEnglish / sizeof kEnglish[0])};
}
