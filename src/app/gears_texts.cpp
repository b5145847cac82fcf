/*
 * Turns gear-search results and window messages into display text in the window's current
 * language. gearRowCells renders a result's numbers as text once. gearPerStageLine and
 * gearShownRow then join those cells with the result's error, ppm and side. gearsMessageText picks
 * a message kind's word and fills its format with the message's fields. Every word is fetched
 * through text() at call time, so each call follows the language set at that moment; wordWith is
 * the shared helper that measures a printf format and then fills it.
 */
#include "app/gears_texts.h"

#include <cstdio>

#include "app/language/language.h"
#include "gears/gear_box.h"
#include "gears/gear_train.h"

namespace {

// The text of `word`, a printf format, with `values`.
template <typename... Values>
std::string wordWith(Word word, Values... values) {
  // Both language tables take the same values in the same order, so the arguments below fit
  // whichever table is current.
  const char* format = text(word);
  // With a null buffer and size 0, snprintf writes nothing and returns the length the text needs
  // without the terminator; for example "%d" with 272 gives 3.
  const int length = std::snprintf(nullptr, 0, format, values...);
  // A negative return is a formatting error and zero is an empty text; both give an empty string
  // instead of a buffer sized from that value.
  if (length <= 0) return std::string();
  std::string out(static_cast<size_t>(length), '\0');
  // The size is length + 1 because snprintf always ends with a null; the string holds length
  // characters plus its own terminator at out[size()], which snprintf overwrites with the same
  // null.
  std::snprintf(out.data(), out.size() + 1, format, values...);
  return out;
}

}  // namespace

// The cells are filled in GearRowCells' order: num, den, teeth, total. The teeth cell is the
// train's text and total is its totalTeeth.
GearRowCells gearRowCells(const GearResult& r) {
  return {std::to_string(r.numerator), std::to_string(r.denominator), gearTrainText(r.train),
          std::to_string(r.train.totalTeeth)};
}

const char* gearSideText(GearSide side) {
  switch (side) {
    case GearSide::kBelow:
      return text(Word::kGearsSideBelow);
    case GearSide::kAbove:
      return text(Word::kGearsSideAbove);
    // kExact leaves the switch instead of returning, so the single return below also covers any
    // value outside the three listed.
    case GearSide::kExact:
      break;
  }
  return text(Word::kGearsSideExact);
}

// Only exactly 1 takes the singular word; 0 and every larger count take the plural, so 3 fills
// kGearsManyStages with 3.
std::string gearStagesText(size_t stages) {
  return wordWith(stages == 1 ? Word::kGearsOneStage : Word::kGearsManyStages,
                  static_cast<int>(stages));
}

// The eight values follow the order of the format: stage count, numerator, denominator, train,
// error, ppm, side, total teeth. The temporary from gearStagesText lives to the end of the full
// expression, so its c_str() stays valid while formatting.
std::string gearPerStageLine(const GearResult& r, const GearRowCells& cells) {
  return wordWith(Word::kGearsPerStageLine, gearStagesText(r.train.stages.size()).c_str(),
                  cells.num.c_str(), cells.den.c_str(), cells.teeth.c_str(), r.error.c_str(),
                  r.ppm.c_str(), gearSideText(r.side), cells.total.c_str());
}

std::string gearShownRow(const GearResult& r, const GearRowCells& cells) {
  return cells.num + ";" + cells.den + ";" + cells.teeth + ";" + r.error + ";" + r.ppm + ";" +
         gearSideText(r.side) + ";" + cells.total;
}

std::string gearsMessageText(const GearsMessage& m) {
  switch (m.kind) {
    case GearsMessageKind::kNone:
      break;
    case GearsMessageKind::kBadSet:
      return wordWith(Word::kGearsBadSet, kMinTeeth, kMaxTeeth, static_cast<int>(kMaxSetGears));
    case GearsMessageKind::kSetTooSmall:
      // 2 * m.stages is the gear count the stages need, two per stage; for example, 3 stages ask
      // for 6 and the text names the set's m.gears beside it.
      return wordWith(Word::kGearsSetTooSmall,
                      gearStagesText(static_cast<size_t>(m.stages)).c_str(), 2 * m.stages,
                      static_cast<int>(m.gears));
    case GearsMessageKind::kBadLimit:
      return wordWith(Word::kGearsBadLimit, kMaxTeeth);
    case GearsMessageKind::kTooWide:
      return wordWith(Word::kGearsTooWide, gearStagesText(static_cast<size_t>(m.stages)).c_str(),
                      m.detail.c_str());
    case GearsMessageKind::kBadTarget:
      return text(Word::kGearsBadTarget);
    case GearsMessageKind::kNoTrain:
      return text(Word::kGearsNoTrain);
    case GearsMessageKind::kCancelled:
      return text(Word::kCancelled);
    case GearsMessageKind::kRowChosen:
      return wordWith(Word::kGearsRowChosen, m.detail.c_str(), m.detail2.c_str());
    case GearsMessageKind::kRowBusy:
      return text(Word::kGearsRowBusy);
    case GearsMessageKind::kRowCopied:
      return text(Word::kGearsRowCopied);
  }
  // kNone, and any value outside the enum, give the empty string that stands for no message.
  return std::string();
}

bool gearsMessageIsError(GearsMessageKind kind) {
  return kind == GearsMessageKind::kBadSet || kind == GearsMessageKind::kSetTooSmall ||
         kind == GearsMessageKind::kBadLimit || kind == GearsMessageKind::kTooWide ||
         kind == GearsMessageKind::kBadTarget;
}

bool gearsMessageIsConfirmation(GearsMessageKind kind) {
  return kind == GearsMessageKind::kRowChosen || kind == GearsMessageKind::kRowCopied;
}
