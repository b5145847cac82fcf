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

    // The exact stage's window.

    // The gear-train window.

    // The plots.

    // Expression errors.
};

}  // namespace

WordTable englishWords() {
  return WordTable{kEnglish, static_cast<int>(sizeof kEnglish / sizeof kEnglish[0])};
}
