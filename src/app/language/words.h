#pragma once

// Every word the window shows, by key. The texts live in one table per
// language (italian.cpp, english.cpp); a panel asks for them through
// language.h and never writes a user-facing text of its own, so that the
// whole window changes language at once.
//
// A text that takes values is a printf format, and both languages take the
// same values in the same order. The keys are grouped by the area that
// shows them; keep each table in the same order as this list.
enum class Word : int {
  // The language switch and what every area shares.
  kLanguageLabel,
  kLanguageItalian,
  kLanguageEnglish,
  kLanguageHelp,
  kWindowTitle,
  kMainWindowName,
  kCancelled,

  // The control panel.

  // The lock area, the Stage 1 table and the Mano panel.
  kFinalLockTitle,
  kExactDigitsCount,
  kCopyReport,
  kExportToFile,
  kFileExists,
  kReplace,
  kKeep,
  kSavedIn,
  kNotSaved,
  kCopiedReport,
  kEarlierTargetMark,
  kEarlierTargetNote,
  kNumeratorLine,
  kDenominatorLine,
  kRatioLine,
  kTargetLine,
  kHelpCopyReport,
  kHelpExport,
  kHelpExportPath,
  kHelpReplace,
  kHelpKeep,
  kFileNameMissing,
  kErrorPermission,
  kErrorNoFolder,
  kErrorCannotCreate,
  kErrorNotFolder,
  kErrorIsFolder,
  kErrorDiskFull,
  kErrorReadOnly,
  kErrorNameTooLong,
  kErrorWrite,
  kRangeTableTitle,
  kRangeTableTitleDropped,
  kRangeRowHint,
  kColumnNum,
  kColumnDen,
  kColumnRatio,
  kColumnError,
  kRangeRowTooltip,
  kCopyRow,
  kCopyValue,
  kTooltipCut,
  kNoStage1Rows,
  kFirstRunHint,
  kHandTitle,
  kHandStart,
  kColumnCycle,
  kColumnNumeratorVector,
  kColumnDenominatorVector,
  kColumnRatioNumDen,

  // The exact stage's window.

  // The gear-train window.
  kGearsWindowTitle,
  kGearsButton,
  kGearsStages,
  kGearsModeRange,
  kGearsModeSet,
  kGearsLowTeeth,
  kGearsHighTeeth,
  kGearsSet,
  kGearsLimitStages,
  kGearsTop,
  kGearsCompute,
  kGearsHelpStages,
  kGearsHelpModeRange,
  kGearsHelpModeSet,
  kGearsHelpLowTeeth,
  kGearsHelpHighTeeth,
  kGearsHelpSet,
  kGearsHelpLimitStages,
  kGearsHelpLimit,
  kGearsHelpTop,
  kGearsHelpCompute,
  kGearsHelpNum,
  kGearsHelpDen,
  kGearsHelpTeeth,
  kGearsHelpError,
  kGearsHelpPpm,
  kGearsHelpSide,
  kGearsHelpTotal,
  kGearsTarget,
  kGearsBestPerStages,
  kGearsRowHint,
  kGearsEmptyHint,
  kGearsHeaderNum,
  kGearsHeaderDen,
  kGearsHeaderTeeth,
  kGearsHeaderError,
  kGearsHeaderPpm,
  kGearsHeaderSide,
  kGearsHeaderTotal,
  kGearsSideBelow,
  kGearsSideAbove,
  kGearsSideExact,
  kGearsOneStage,
  kGearsManyStages,
  kGearsPerStageLine,
  kGearsCopyRow,
  kGearsCopyRowCsv,
  kGearsRowCopied,
  kGearsRowChosen,
  kGearsRowBusy,
  kGearsBadSet,
  kGearsSetTooSmall,
  kGearsBadLimit,
  kGearsTooWide,
  kGearsBadTarget,
  kGearsNoTrain,

  // The plots.

  // Expression errors.

  kCount
};

inline constexpr int kWordCount = static_cast<int>(Word::kCount);
