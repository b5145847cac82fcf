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
    {Word::kWindowTitle, "Velmora // Arms (Integers) + Hand (BigInt Base 10^9)"},
    {Word::kMainWindowName, "Integrated Pipeline: Integer Matrix -> BigInt Decimal Radar"},
    {Word::kCancelled, "Cancelled: the earlier results remain."},

    // The control panel.

    // The lock area, the Stage 1 table and the Mano panel.

    // The exact stage's window.
    {Word::kExactWindowTitle, "EXACT APPROXIMATIONS (CONTINUED FRACTION)"},
    {Word::kExactMaxDen, "Max Den"},
    {Word::kExactDigits, "Digits"},
    {Word::kExactMeaningTruncated, "truncated"},
    {Word::kExactMeaningRounded, "rounded"},
    {Word::kExactMeaningEither, "truncated or rounded"},
    {Word::kExactMeaningExact, "exact"},
    {Word::kExactCompute, "Compute"},
    {Word::kExactSource, "Source"},
    {Word::kExactSourceTarget, "main target"},
    {Word::kExactExpression, "Expression"},
    {Word::kExactMaxPrecision, "Max precision"},
    {Word::kExactTolerance, "Tolerance ±"},
    {Word::kExactMaxNum, "Max Num"},
    {Word::kExactSide, "Side"},
    {Word::kExactSideBoth, "both"},
    {Word::kExactSideBelow, "below"},
    {Word::kExactSideAbove, "above"},
    {Word::kExactSideExact, "exact"},
    {Word::kExactSideUndecided, "undecided"},
    {Word::kExactHint, "Compute: the target's best fractions, from its continued fraction"},
    {Word::kExactEarlierTarget, "Results for an earlier target"},
    {Word::kExactTargetLine, "Target: "},
    {Word::kExactIntervalLine, "Interval (%s): "},
    {Word::kExactIntervalTolerance, "tolerance"},
    {Word::kExactIntervalBall, "ball"},
    {Word::kExactSimplestLine, "Simplest fraction in the interval: "},
    {Word::kExactSimplestNone, "none"},
    {Word::kExactCertainTermsLine, "Terms of the continued fraction fixed by the digits: %s of %s"},
    {Word::kExactTermsLine, "Continued fraction: "},
    {Word::kExactRowCount,
     "Rows: %s, left out before them: %s. Click a row to copy it into Num and Den"},
    {Word::kExactPrecisionRational, "Precision: exact (a rational)"},
    {Word::kExactPrecisionDigits, "Precision: %s digits"},
    {Word::kExactEveryRowCertain, "; every row is certain"},
    {Word::kExactLimitRowsDimmed,
     "; precision limit reached: the rows that are not certain are dimmed"},
    {Word::kExactProvenEveryRow, "; Certain and Inside are proven for every row"},
    {Word::kExactLimitUnproven, "; precision limit reached: what is not proven reads no"},
    {Word::kExactDigitCount, "... (%s digits)"},
    {Word::kExactHeaderNum, "Num"},
    {Word::kExactHeaderDen, "Den"},
    {Word::kExactHeaderKind, "Kind"},
    {Word::kExactHeaderError, "Error"},
    {Word::kExactHeaderQ2Error, "q²·Error"},
    {Word::kExactHeaderCertain, "Certain"},
    {Word::kExactHeaderInside, "Inside"},
    {Word::kExactYes, "yes"},
    {Word::kExactNo, "no"},
    {Word::kExactKindConvergent, "convergent %s"},
    {Word::kExactKindIntermediate, "intermediate %s,%s"},
    {Word::kExactKindLimit, "limit"},
    {Word::kExactCopyRow, "Copy row"},
    {Word::kExactCopyRowCsv, "Copy row (CSV)"},
    {Word::kExactRowCopied, "Row copied to the clipboard."},
    {Word::kExactRowCopiedCsv, "Row copied to the clipboard as CSV."},
    {Word::kExactBadMaxDen,
     "Max Den not valid: digits are needed (at least 1) or 10^K with K up to %s"},
    {Word::kExactBadMaxNum,
     "Max Num not valid: digits are needed (at least 1) or 10^K with K up to %s"},
    {Word::kExactBadTolerance, "Tolerance not valid: a decimal number from 0 is needed"},
    {Word::kExactTargetNotDecimal,
     "The target is not a decimal number: an optional sign, digits and at most one point are needed"},
    {Word::kExactExpressionError, "Expression: %s"},
    {Word::kExactRowTooLong,
     "Fraction too long for Num and Den (at most %s characters): not copied"},
    {Word::kHelpExactMaxDen,
     "The largest denominator of the fractions listed: digits of any length, or 10^K (for example 10^30)."},
    {Word::kHelpExactMeaning,
     "What the target's digits are: truncated, rounded, either, or exact. The interval where the true number can lie follows from it."},
    {Word::kHelpExactCompute,
     "Computes the best fractions up to \"Max Den\" (at most 100000 rows, the last ones), in the background."},
    {Word::kHelpExactSource,
     "The number to approximate: the main window's target, or an expression (such as log(3)/log(2)) computed to the precision it needs."},
    {Word::kHelpExactExpression,
     "The expression to approximate: numbers, + - * / ^, brackets, constants such as pi, e (Euler's number) and phi, functions such as sqrt, log, exp and sin; up to 8191 characters."},
    {Word::kHelpExactMaxPrecision,
     "The decimal digits past which computing the expression gives up: from %s to %s. The rows that this precision does not prove stay uncertain."},
    {Word::kHelpExactTolerance,
     "The half width of the interval around the target, in the target's unit: the true number lies between target - tolerance and target + tolerance. A decimal from 0 up, also with an exponent (0.0002 or 2e-4). Empty: the digits' interval."},
    {Word::kHelpExactMaxNum,
     "The largest numerator (in absolute value) of the fractions listed: digits of any length, or 10^K with K up to %s. Empty: no limit."},
    {Word::kHelpExactSideChoice,
     "Which fractions to list: both sides, only those below the target, or only those above it."},
    {Word::kHelpCertain,
     "Yes when the row is a best approximation of every number in the interval of the given digits, not only of the target as written: the missing digits would not change it. Uncertain rows are grey."},
    {Word::kHelpCertainTerms,
     "Terms of the continued fraction that are the same for both ends of the interval of the given digits: those the digits truly fix. The terms after them depend on the missing digits."},
    {Word::kHelpExactKind,
     "Convergent k: the fraction of the continued fraction cut at term k. Intermediate k,j: a fraction between two convergents, with j in place of term k."},
    {Word::kHelpExactSide,
     "Below when the fraction lies under the target, above when it lies over it, exact when it equals it."},
    {Word::kHelpExactError, "|p/q - target|, to 7 significant digits, truncated."},
    {Word::kHelpExactQ2Error,
     "q² times the error: under 1 for every convergent; the smaller it is, the better the fraction for its size."},
    {Word::kHelpExactInside, "Yes when the fraction lies inside the interval target ± tolerance."},
    {Word::kHelpExactCopyRow,
     "Copies the row to the clipboard as the table shows it, with the whole numbers, separated by tabs."},
    {Word::kHelpExactCopyRowCsv,
     "Copies the row to the clipboard as a line of velmora-cli's CSV: English words, separated by semicolons."},

    // The gear-train window.

    // The plots.

    // Expression errors.
};

}  // namespace

WordTable englishWords() {
  return WordTable{kEnglish, static_cast<int>(sizeof kEnglish / sizeof kEnglish[0])};
}
