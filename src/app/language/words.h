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

  // The exact stage's window.
  kExactWindowTitle,
  kExactMaxDen,
  kExactDigits,
  kExactMeaningTruncated,
  kExactMeaningRounded,
  kExactMeaningEither,
  kExactMeaningExact,
  kExactCompute,
  kExactSource,
  kExactSourceTarget,
  kExactExpression,
  kExactMaxPrecision,
  kExactTolerance,
  kExactMaxNum,
  kExactSide,
  kExactSideBoth,
  kExactSideBelow,
  kExactSideAbove,
  kExactSideExact,
  kExactSideUndecided,
  kExactHint,
  kExactEarlierTarget,
  kExactTargetLine,
  kExactIntervalLine,
  kExactIntervalTolerance,
  kExactIntervalBall,
  kExactSimplestLine,
  kExactSimplestNone,
  kExactCertainTermsLine,
  kExactTermsLine,
  kExactRowCount,
  kExactPrecisionRational,
  kExactPrecisionDigits,
  kExactEveryRowCertain,
  kExactLimitRowsDimmed,
  kExactProvenEveryRow,
  kExactLimitUnproven,
  kExactDigitCount,
  kExactHeaderNum,
  kExactHeaderDen,
  kExactHeaderKind,
  kExactHeaderError,
  kExactHeaderQ2Error,
  kExactHeaderCertain,
  kExactHeaderInside,
  kExactYes,
  kExactNo,
  kExactKindConvergent,
  kExactKindIntermediate,
  kExactKindLimit,
  kExactCopyRow,
  kExactCopyRowCsv,
  kExactRowCopied,
  kExactRowCopiedCsv,
  kExactBadMaxDen,
  kExactBadMaxNum,
  kExactBadTolerance,
  kExactTargetNotDecimal,
  kExactExpressionError,
  kExactRowTooLong,
  kHelpExactMaxDen,
  kHelpExactMeaning,
  kHelpExactCompute,
  kHelpExactSource,
  kHelpExactExpression,
  kHelpExactMaxPrecision,
  kHelpExactTolerance,
  kHelpExactMaxNum,
  kHelpExactSideChoice,
  kHelpCertain,
  kHelpCertainTerms,
  kHelpExactKind,
  kHelpExactSide,
  kHelpExactError,
  kHelpExactQ2Error,
  kHelpExactInside,
  kHelpExactCopyRow,
  kHelpExactCopyRowCsv,

  // The gear-train window.

  // The plots.

  // Expression errors.

  kCount
};

inline constexpr int kWordCount = static_cast<int>(Word::kCount);
