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

    // The plots.

    // Expression errors.
};

}  // namespace

WordTable englishWords() {
  return WordTable{kEnglish, static_cast<int>(sizeof kEnglish / sizeof kEnglish[0])};
}
