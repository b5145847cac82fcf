/*
 * Turns the typed denominator set and the range ends into DenominatorItem and FractionShapes
 * values, and turns refusals into messages. parseDenominatorSet cuts the text at commas and gives
 * each piece to parseItem. That fills an item for a range or for powers, and appends a bare number
 * to one shared list instead. Once all pieces are read, each pair of items is tested with
 * itemsMeet, and the list is sorted, checked for repeats and checked against each item. The list
 * then joins the set as one kNumbers item at the end. Values move between BigInt and fmpz through
 * decimal text.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "exact/denominator_bound.h"
#include "flint/flint_numbers.h"
#include "flint/flint_text.h"
#include "shapes/denominator_set_error.h"
#include "shapes/fraction_shapes.h"

// How the shapes are typed, and the refusal of a set whose items share a
// number: a denominator listed twice would be a row's candidate twice, and
// the user who types 1..10,8 has most likely mistyped one of them.

namespace {

// Strips only spaces and tabs, not other whitespace.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Empty text is not digits, and a sign is not a digit.
bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void toInteger(fmpz* out, const BigInt& v) {
  fmpz_set_str(out, BigInt::toIntegerText(v).c_str(), 10);
}

// The item as the messages quote it.
std::string quoted(std::string_view item) {
  std::string out(1, '"');
  out.append(item);
  out.push_back('"');
  return out;
}

// Whether two items share a number. Progressions meet where their residues
// agree (a Chinese-remainder step); powers and lists are few enough to test
// one by one against the other item.
class ItemValues {
 public:
  // Holds a reference, so the item must outlive this object.
  explicit ItemValues(const DenominatorItem& item) : item_(item) {}
  bool contains(const fmpz* v) const {
    switch (item_.kind) {
      case DenominatorItem::Kind::kProgression: {
        Integer first, last, step, r;
        toInteger(first.get(), item_.first);
        toInteger(last.get(), item_.last);
        toInteger(step.get(), item_.step);
        // A value belongs when it lies in [first, last] and v - first is a multiple of step; with
        // a positive step the floored remainder is in [0, step). Example: for 3..12/3, v = 9 gives
        // 6 mod 3 = 0, so it is inside.
        if (fmpz_cmp(v, first.get()) < 0 || fmpz_cmp(v, last.get()) > 0) return false;
        fmpz_sub(r.get(), v, first.get());
        fmpz_fdiv_r(r.get(), r.get(), step.get());
        return fmpz_is_zero(r.get());
      }
      case DenominatorItem::Kind::kPowers:
      case DenominatorItem::Kind::kNumbers: {
        bool found = false;
        // Stops at the first match or once x reaches v, which relies on forEach giving values in
        // increasing order: sorted lists, and powers of a base of at least 2. Example: for the
        // list 2, 5, 9 and v = 5, the walk stops at 5.
        forEach([&](const fmpz* x) {
          if (fmpz_equal(x, v)) found = true;
          return !found && fmpz_cmp(x, v) < 0;
        });
        return found;
      }
    }
    return false;
  }
  // Calls f on each value in increasing order until it returns false;
  // progressions are never walked.
  template <class F>
  void forEach(F f) const {
    Integer x;
    if (item_.kind == DenominatorItem::Kind::kNumbers) {
      for (const BigInt& n : item_.numbers) {
        toInteger(x.get(), n);
        if (!f(x.get())) return;
      }
      return;
    }
    Integer base;
    toInteger(base.get(), item_.first);
    // Starts at base^lowExponent and multiplies by the base each step, giving highExponent -
    // lowExponent + 1 values; for 2^3..5 that is 8, 16, 32.
    fmpz_pow_ui(x.get(), base.get(), static_cast<ulong>(item_.lowExponent));
    for (int64_t e = item_.lowExponent; e <= item_.highExponent; ++e) {
      if (!f(x.get())) return;
      fmpz_mul(x.get(), x.get(), base.get());
    }
  }

 private:
  const DenominatorItem& item_;
};

// Two progressions a1 + d1 i and a2 + d2 j share a number only when g = gcd(d1, d2) divides a2 -
// a1. Their common numbers then step by lcm = d1 (d2 / g). Example: 1..100/4 and 2..100/3 give g =
// 1, i = 1, x = 5 and lcm = 12; 5 is at most 100, so they meet.
bool progressionsMeet(const DenominatorItem& a, const DenominatorItem& b) {
  Integer a1, d1, l1, a2, d2, l2, g, diff, r, inv, i, lcm, x, top, bottom;
  toInteger(a1.get(), a.first);
  toInteger(d1.get(), a.step);
  toInteger(l1.get(), a.last);
  toInteger(a2.get(), b.first);
  toInteger(d2.get(), b.step);
  toInteger(l2.get(), b.last);
  fmpz_gcd(g.get(), d1.get(), d2.get());
  fmpz_sub(diff.get(), a2.get(), a1.get());
  // diff may be negative; the floored remainder still lies in [0, g).
  fmpz_fdiv_r(r.get(), diff.get(), g.get());
  if (!fmpz_is_zero(r.get())) return false;
  // a1 + d1 i = a2 (mod d2): i = (diff / g) (d1 / g)^-1 (mod d2 / g).
  Integer d1g, d2g;
  fmpz_divexact(d1g.get(), d1.get(), g.get());
  fmpz_divexact(d2g.get(), d2.get(), g.get());
  fmpz_divexact(diff.get(), diff.get(), g.get());
  // When d2 / g is 1, d2 divides d1, so every term of the first progression already agrees modulo
  // d2 and i = 0 will do; this also keeps invmod from being called with modulus 1.
  if (fmpz_is_one(d2g.get())) {
    fmpz_zero(i.get());
  } else {
    // d1 / g and d2 / g are coprime, so the inverse exists.
    fmpz_invmod(inv.get(), d1g.get(), d2g.get());
    fmpz_mul(i.get(), diff.get(), inv.get());
    fmpz_fdiv_r(i.get(), i.get(), d2g.get());
  }
  fmpz_set(x.get(), a1.get());
  fmpz_addmul(x.get(), d1.get(), i.get());
  fmpz_mul(lcm.get(), d1.get(), d2g.get());
  // The first common number at or after both starts, against both ends.
  fmpz_set(bottom.get(), fmpz_cmp(a1.get(), a2.get()) > 0 ? a1.get() : a2.get());
  fmpz_set(top.get(), fmpz_cmp(l1.get(), l2.get()) < 0 ? l1.get() : l2.get());
  // r = ceil((bottom - x) / lcm) moves x to the least common number at or above bottom, whether x
  // starts below or above it.
  fmpz_sub(r.get(), bottom.get(), x.get());
  fmpz_cdiv_q(r.get(), r.get(), lcm.get());
  fmpz_addmul(x.get(), r.get(), lcm.get());
  // top is the smaller of the two last values actually reached, which parseItem stored.
  return fmpz_cmp(x.get(), top.get()) <= 0;
}

bool itemsMeet(const DenominatorItem& a, const DenominatorItem& b) {
  using Kind = DenominatorItem::Kind;
  if (a.kind == Kind::kProgression && b.kind == Kind::kProgression) return progressionsMeet(a, b);
  // When at least one item is a progression, the other item is walked and each of its values is
  // tested against the progression; when neither is, a is walked and b is probed. The walk stops
  // at the first shared value.
  const DenominatorItem& walked = a.kind == Kind::kProgression ? b : a;
  const DenominatorItem& other = a.kind == Kind::kProgression ? a : b;
  bool meet = false;
  ItemValues probe(other);
  ItemValues(walked).forEach([&](const fmpz* v) {
    meet = probe.contains(v);
    return !meet;
  });
  return meet;
}

// "A..B" split at the first "..".
bool splitRange(std::string_view text, std::string_view& a, std::string_view& b) {
  // Only the first ".." splits, so "1..2..3" leaves "2..3" as B, and the parse of B then refuses
  // it.
  const size_t dots = text.find("..");
  if (dots == std::string_view::npos) return false;
  a = trimmed(text.substr(0, dots));
  b = trimmed(text.substr(dots + 2));
  return true;
}

using SetError = DenominatorSetError::Kind;

// Returns true with `item` filled for a range or powers. It returns false with `error` set on a
// refusal, and false with `error` left as the caller set it when the piece was a bare number,
// which it appends to `numbers`.
bool parseItem(std::string_view text, DenominatorItem& item, std::vector<BigInt>& numbers,
               DenominatorSetError& error) {
  const auto fail = [&](SetError kind) {
    error.kind = kind;
    error.item = std::string(text);
    return false;
  };
  const size_t caret = text.find('^');
  std::string_view a, b;
  // The powers form is chosen whenever both '^' and '..' appear. A '^' without '..' goes on to the
  // single-number path, where parseShapeEnd reads 10^K.
  if (caret != std::string_view::npos && text.find("..") != std::string_view::npos) {
    // b^A..B
    const std::string_view base = trimmed(text.substr(0, caret));
    BigInt baseValue;
    int64_t low = 0, high = 0;
    // When the '..' comes before the caret, a and b stay empty, and the exponent check below
    // refuses them.
    splitRange(text.substr(caret + 1), a, b);
    const auto exponent = [](std::string_view s, int64_t& v) {
      // At most 9 digits keeps stoll inside int64 and keeps high - low + 1 from overflowing.
      if (!allDigits(s) || s.size() > 9) return false;
      v = std::stoll(std::string(s));
      return true;
    };
    if (!allDigits(base) || !parseDenominatorBound(base, baseValue) || !exponent(a, low) ||
        !exponent(b, high)) {
      return fail(SetError::kNotPowers);
    }
    if (BigInt::compareMagnitude(baseValue, BigInt::fromInt64(2)) < 0) {
      return fail(SetError::kBaseBelowTwo);
    }
    if (low > high) {
      return fail(SetError::kExponentsDownward);
    }
    // log10 of the base from its leading digits and their count.
    const std::string baseText = BigInt::toIntegerText(baseValue);
    // An estimate of log10(base): log10 of the first 15 digits as a double, plus the count of the
    // remaining digits. Example: base 2 gives about 0.301, so high = 20 gives about 6.02 digits
    // for the largest power, 2^20 = 1048576.
    const double baseDigits = std::log10(std::stod(baseText.substr(0, 15))) +
                              static_cast<double>(baseText.size() > 15 ? baseText.size() - 15 : 0);
    const double digits = static_cast<double>(high) * baseDigits;
    // Example: 2^0..100000 holds 100001 powers and is refused.
    if (high - low + 1 > kMaxPowersInItem || digits > kMaxPowerDigits) {
      return fail(SetError::kTooManyPowers);
    }
    item.kind = DenominatorItem::Kind::kPowers;
    item.first = baseValue;
    item.lowExponent = low;
    item.highExponent = high;
    return true;
  }
  if (splitRange(text, a, b)) {
    // A..B or A..B/S
    std::string_view stepText = "1";
    // A slash is looked for only in B, so "A/S..B" leaves it in A, where parseShapeEnd refuses it.
    if (const size_t slash = b.find('/'); slash != std::string_view::npos) {
      stepText = trimmed(b.substr(slash + 1));
      b = trimmed(b.substr(0, slash));
    }
    BigInt low, high, step;
    if (!parseShapeEnd(a, false, low) || !parseShapeEnd(b, false, high) ||
        !parseShapeEnd(stepText, false, step)) {
      return fail(SetError::kNotRange);
    }
    // A zero start is reported before a zero step.
    if (BigInt::isZero(low) || BigInt::isZero(step)) {
      return fail(BigInt::isZero(low) ? SetError::kStartsAtZero : SetError::kZeroStep);
    }
    if (BigInt::compareMagnitude(low, high) > 0) {
      return fail(SetError::kRangeEmpty);
    }
    item.kind = DenominatorItem::Kind::kProgression;
    // The last number the steps reach.
    Integer l, h, s, r;
    toInteger(l.get(), low);
    toInteger(h.get(), high);
    toInteger(s.get(), step);
    // last = high - ((high - low) mod step). Example: 1..10/4 gives 9 mod 4 = 1, so last = 9 and
    // the item holds 1, 5, 9.
    fmpz_sub(r.get(), h.get(), l.get());
    fmpz_fdiv_r(r.get(), r.get(), s.get());
    fmpz_sub(h.get(), h.get(), r.get());
    item.first = std::move(low);
    item.last = bigIntOf(h.get());
    item.step = std::move(step);
    return true;
  }
  BigInt value;
  // A bare number, possibly 10^K; zero is refused.
  if (!parseShapeEnd(text, false, value) || BigInt::isZero(value)) {
    return fail(SetError::kNotDenominator);
  }
  // Checked before the push, so the list never holds more than kMaxListedDenominators numbers.
  if (numbers.size() >= kMaxListedDenominators) {
    return fail(SetError::kListTooLong);
  }
  numbers.push_back(std::move(value));
  return false;  // not an item of its own: joins the list
}

}  // namespace

FractionShapes defaultShapes(const BigInt& maxDen, const std::optional<BigInt>& maxNum) {
  FractionShapes shapes;
  // With step 1 the progression reaches maxDen itself, so last needs no adjustment.
  DenominatorItem all;
  all.first = BigInt::fromInt64(1);
  all.step = BigInt::fromInt64(1);
  all.last = maxDen;
  shapes.denominators.push_back(std::move(all));
  if (maxNum) {
    shapes.numHigh = *maxNum;
    shapes.numLow = BigInt::sub(BigInt{}, *maxNum);
  }
  return shapes;
}

BigInt largestDenominator(const FractionShapes& shapes) {
  // Starts at zero, so an empty set of items, or an empty list, gives 0.
  BigInt largest;
  for (const DenominatorItem& item : shapes.denominators) {
    BigInt last;
    if (item.kind == DenominatorItem::Kind::kProgression) {
      last = item.last;
    } else if (item.kind == DenominatorItem::Kind::kNumbers) {
      // Lists are sorted, so their last number is their largest.
      if (!item.numbers.empty()) last = item.numbers.back();
    } else {
      Integer base, power;
      toInteger(base.get(), item.first);
      // Powers are computed in full; parseItem limits their length in digits.
      fmpz_pow_ui(power.get(), base.get(), static_cast<ulong>(item.highExponent));
      last = bigIntOf(power.get());
    }
    if (BigInt::compareMagnitude(last, largest) > 0) largest = std::move(last);
  }
  return largest;
}

bool parseShapeEnd(std::string_view text, bool signedEnd, BigInt& value) {
  text = trimmed(text);
  bool negative = false;
  if (signedEnd && !text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // After trimming, a space here can only follow a removed sign, so "- 5" is refused.
  if (text.empty() || text.front() == ' ') return false;
  // A run of zeros is zero directly, and "-0" becomes zero with no negative sign.
  if (allDigits(text) && text.find_first_not_of('0') == std::string_view::npos) {
    value = BigInt{};
    return true;
  }
  if (!parseDenominatorBound(text, value)) return false;
  if (negative) value.sign = -1;
  return true;
}

bool parseShapeRange(std::string_view text, bool numerators, BigInt& low, BigInt& high,
                     std::string& error) {
  std::string_view a, b;
  if (!splitRange(text, a, b) || !parseShapeEnd(a, numerators, low) ||
      !parseShapeEnd(b, numerators, high)) {
    error = std::string("expected A..B with ") +
            (numerators ? "whole numbers, signs allowed," : "whole numbers") + " or 10^K";
    return false;
  }
  if (!numerators && BigInt::isZero(low)) {
    error = "denominators start at 1";
    return false;
  }
  // A negative difference that is not zero means A > B; equal ends such as 5..5 give one value.
  if (BigInt::sub(high, low).sign < 0 && !BigInt::isZero(BigInt::sub(high, low))) {
    error = "the range is empty: A is past B";
    return false;
  }
  return true;
}

bool parseDenominatorSet(std::string_view text, std::vector<DenominatorItem>& items,
                         std::string& error) {
  DenominatorSetError refusal;
  // `error` is set only when parsing fails.
  if (parseDenominatorSet(text, items, refusal)) return true;
  error = denominatorSetErrorText(refusal);
  return false;
}

std::string denominatorSetErrorText(const DenominatorSetError& error) {
  const std::string item = "the item " + quoted(error.item);
  switch (error.kind) {
    // No refusal gives an empty message.
    case SetError::kNone:
      return std::string();
    case SetError::kEmptyItem:
      return "an item of the list is empty";
    case SetError::kNotPowers:
      return item + " is not b^A..B with whole numbers";
    case SetError::kBaseBelowTwo:
      return item + " needs a base of at least 2";
    case SetError::kExponentsDownward:
      return item + " is empty: its exponents run downwards";
    case SetError::kTooManyPowers:
      return item + " holds too many or too long powers (at most " +
             std::to_string(kMaxPowersInItem) + " powers of at most " +
             std::to_string(static_cast<int64_t>(kMaxPowerDigits)) + " digits)";
    case SetError::kNotRange:
      return item + " is not A..B or A..B/S with whole numbers or 10^K";
    case SetError::kStartsAtZero:
      return item + " starts at 0; denominators start at 1";
    case SetError::kZeroStep:
      return item + " has a step of 0";
    case SetError::kRangeEmpty:
      return item + " is empty: its start is past its end";
    case SetError::kNotDenominator:
      return item + " is not a denominator (a whole number from 1, A..B, A..B/S or b^A..B)";
    case SetError::kListTooLong:
      return "the list holds more than " + std::to_string(kMaxListedDenominators) +
             " numbers; give ranges as A..B";
    case SetError::kItemsShare:
      return "the items " + quoted(error.item) + " and " + quoted(error.other) +
             " share a number";
    case SetError::kListedTwice:
      return item + " is listed twice";
  }
  return std::string();
}

bool parseDenominatorSet(std::string_view text, std::vector<DenominatorItem>& items,
                         DenominatorSetError& error) {
  std::vector<DenominatorItem> parsed;
  std::vector<std::string> names;
  std::vector<BigInt> numbers;
  std::vector<std::string> numberNames;
  while (true) {
    // With no comma left, substr takes the rest of the text. An empty piece anywhere is refused:
    // empty text, a leading or trailing comma, or ",,".
    const size_t comma = text.find(',');
    const std::string_view piece = trimmed(text.substr(0, comma));
    if (piece.empty()) {
      error = DenominatorSetError{SetError::kEmptyItem, std::string(), std::string()};
      return false;
    }
    DenominatorItem item;
    // Reset before each piece, so a false return with kNone still set means the piece was a bare
    // number.
    error = DenominatorSetError{};
    if (parseItem(piece, item, numbers, error)) {
      parsed.push_back(std::move(item));
      // names runs alongside parsed, and numberNames alongside numbers, so messages can quote the
      // typed text.
      names.emplace_back(piece);
    } else if (error.kind != SetError::kNone) {
      return false;
    } else {
      numberNames.emplace_back(piece);
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  for (size_t i = 0; i < parsed.size(); ++i) {
    for (size_t j = i + 1; j < parsed.size(); ++j) {
      if (itemsMeet(parsed[i], parsed[j])) {
        error = DenominatorSetError{SetError::kItemsShare, names[i], names[j]};
        return false;
      }
    }
  }
  if (!numbers.empty()) {
    // Indices are sorted instead of numbers, so each number keeps its typed name; after sorting,
    // equal numbers sit next to each other.
    std::vector<size_t> order(numbers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
      return BigInt::compareMagnitude(numbers[x], numbers[y]) < 0;
    });
    for (size_t i = 1; i < order.size(); ++i) {
      if (BigInt::compareMagnitude(numbers[order[i - 1]], numbers[order[i]]) == 0) {
        error = DenominatorSetError{SetError::kListedTwice, numberNames[order[i]], std::string()};
        return false;
      }
    }
    Integer v;
    // Each listed number is tested against each range or power item, which costs items times
    // numbers membership tests.
    for (size_t i = 0; i < parsed.size(); ++i) {
      const ItemValues values(parsed[i]);
      for (size_t n = 0; n < numbers.size(); ++n) {
        toInteger(v.get(), numbers[n]);
        if (values.contains(v.get())) {
          error = DenominatorSetError{SetError::kItemsShare, names[i], numberNames[n]};
          return false;
        }
      }
    }
    DenominatorItem list;
    list.kind = DenominatorItem::Kind::kNumbers;
    // Appended last and in increasing order, as kNumbers items require; `numbers` is not read
    // after this move.
    for (size_t i : order) list.numbers.push_back(std::move(numbers[i]));
    parsed.push_back(std::move(list));
  }
  // `items` is replaced only on success and is left untouched on any refusal.
  items = std::move(parsed);
  return true;
}
