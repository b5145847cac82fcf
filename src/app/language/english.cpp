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
