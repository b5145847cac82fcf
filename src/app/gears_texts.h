#pragma once

#include <cstdint>
#include <string>

#include "gears/gear_search.h"

// The gear-train window's texts. A search keeps its numbers as text, made
// once on the worker; the words around them are made when drawn, in the
// window's language, so that switching the language changes them at once.
// The search's own words (velmora-cli's "below", its per-stage lines) stay
// the command line's.

// The numbers of one result.
struct GearRowCells {
  std::string num, den, teeth, total;
};
GearRowCells gearRowCells(const GearResult& result);

// "per difetto", "per eccesso", "esatta": the side as the exact window and
// the main window name it.
const char* gearSideText(GearSide side);
// "1 stadio", "3 stadi".
std::string gearStagesText(size_t stages);
// "2 stadi: 127/5 = 100/20 · 127/25, scarto 0 (0 ppm), esatta, 272 denti".
std::string gearPerStageLine(const GearResult& result, const GearRowCells& cells);
// The row as the table shows it, ';' between the cells.
std::string gearShownRow(const GearResult& result, const GearRowCells& cells);

// What the window's message line says: what happened and its values, so
// that it reads in the window's language whenever it is drawn.
enum class GearsMessageKind {
  kNone,
  kBadSet,       // the set field cannot be read
  kSetTooSmall,  // fewer gears in the set than the stages need
  kBadLimit,     // the stage ratio field cannot be read
  kTooWide,      // the search would be too large (`detail`: the search's reason)
  kBadTarget,    // the target is no positive decimal (`detail`: that target text)
  kNoTrain,      // the search ended with no train within the stage ratio
  kCancelled,    // "Annulla" stopped the window's search
  kRowChosen,    // a row went into Num and Den (`detail`, `detail2`: them)
  kRowBusy,      // a row was clicked while an action ran
  kRowCopied,    // a row went to the clipboard
};

struct GearsMessage {
  GearsMessageKind kind = GearsMessageKind::kNone;
  int32_t stages = 0;  // the query's, for the texts that name it
  size_t gears = 0;    // the set's gears (kSetTooSmall)
  std::string detail, detail2;
};

// The message in the window's language ("" for none).
std::string gearsMessageText(const GearsMessage& message);
// Errors stop a search from starting; the rest are notes and confirmations.
bool gearsMessageIsError(GearsMessageKind kind);
bool gearsMessageIsConfirmation(GearsMessageKind kind);
