#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shapes/fraction_shapes.h"

// Why a denominator set was refused, as a kind and the items it names, so
// that each caller words it in its own language; the command line's English
// is denominatorSetErrorText.
struct DenominatorSetError {
  enum class Kind {
    kNone,
    kEmptyItem,          // "1,,2"
    kNotPowers,          // "2^a..3"
    kBaseBelowTwo,       // "1^0..3"
    kExponentsDownward,  // "2^5..3"
    kTooManyPowers,      // more than kMaxPowersInItem, or too long
    kNotRange,           // "1..x"
    kStartsAtZero,       // "0..5"
    kZeroStep,           // "1..9/0"
    kRangeEmpty,         // "9..1"
    kNotDenominator,     // "x", "0"
    kListTooLong,        // more than kMaxListedDenominators numbers
    kItemsShare,         // "1..10,8": item and other
    kListedTwice,        // "4,4"
  };
  Kind kind = Kind::kNone;
  std::string item;   // the item named, as typed (trimmed)
  std::string other;  // the second item of kItemsShare
};

// parseDenominatorSet with the refusal as a kind.
bool parseDenominatorSet(std::string_view text, std::vector<DenominatorItem>& items,
                         DenominatorSetError& error);

// The refusal in the command line's words, naming its items in quotes.
std::string denominatorSetErrorText(const DenominatorSetError& error);
