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
  kControlTitle,
  kTargetLabel,
  kTargetDecimalsOne,
  kTargetDecimals,
  kTargetNoteName,
  kConstantDigits,
  kGeneratePi,
  kGenerateE,
  kGeneratePhi,
  kGenerateSqrt2,
  kMaxDen,
  kRangeThreshold,
  kHandCycles,
  kScissorDivisor,
  kRunPipeline,
  kPerpetualStart,
  kPerpetualStop,
  kPerpetualCounter,
  kNum,
  kDen,
  kHandOnly,
  kHelpTarget,
  kHelpConstantDigits,
  kHelpGeneratePi,
  kHelpGenerateE,
  kHelpGeneratePhi,
  kHelpGenerateSqrt2,
  kHelpMaxDen,
  kHelpThreshold,
  kHelpHandCycles,
  kHelpScissorDivisor,
  kHelpPipeline,
  kHelpPerpetualStart,
  kHelpPerpetualStop,
  kHelpNum,
  kHelpDen,
  kHelpHandOnly,
  kHelpExactButton,
  kHelpGearsButton,
  kHelpCancel,
  kCancelButton,
  kProgressCancelling,
  kProgressCycles,
  kProgressRows,
  kProgressRunning,
  kJobPipeline,
  kJobHand,
  kJobExpression,
  kJobExact,
  kJobGears,
  kPerpetualExactHit,
  kPerpetualDoubleZero,
  kPasteRefused,
  kPasteRefusedStripped,
  kPasteRefusedLimit,
  kPasteRefusedFree,
  kTargetNotDecimal,
  kNumAndDenNotNumbers,
  kNumNotNumber,
  kDenNotNumber,

  // The lock area, the Stage 1 table and the Mano panel.

  // The exact stage's window.

  // The gear-train window.

  // The plots.

  // Expression errors.

  kCount
};

inline constexpr int kWordCount = static_cast<int>(Word::kCount);
