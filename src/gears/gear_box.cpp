/*
 * Parses the tooth-count range, the gear set and the stage-ratio limit from user text, and writes
 * a gear box back in the form the parsers accept. Each parser trims blanks and checks the counts
 * against kMinTeeth and kMaxTeeth. On failure it sets error and returns before writing its output,
 * so only success changes the box or the limit.
 */
#include "gears/gear_box.h"

#include <cctype>

namespace {

bool isBlank(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Digits only, no sign, at most 9 of them (leading zeros aside).
bool parseCount(std::string_view s, int64_t& value) {
  // An empty item fails, so "20,,25" or a trailing comma is refused by parseTeethSet.
  if (s.empty()) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
    // Stopping past 10^9 bounds value, so a long run of digits cannot overflow. It also keeps the
    // stage ratio's whole part times 10^6 within uint64_t.
    if (value > 1000000000) return false;
  }
  return true;
}

std::string countRange() {
  return "from " + std::to_string(kMinTeeth) + " to " + std::to_string(kMaxTeeth);
}

}  // namespace

bool parseTeethRange(std::string_view text, GearBox& box, std::string& error) {
  const size_t dots = text.find("..");
  int64_t low = 0, high = 0;
  // Only the first ".." splits the text. In "5..6..7", "6..7" is taken as HI, and it is not a
  // count.
  if (dots == std::string_view::npos || !parseCount(trimmed(text.substr(0, dots)), low) ||
      !parseCount(trimmed(text.substr(dots + 2)), high)) {
    error = "expected LO..HI, two tooth counts " + countRange();
    return false;
  }
  if (low < kMinTeeth || high > kMaxTeeth || low > high) {
    error = "expected LO..HI with " + std::to_string(kMinTeeth) +
            " <= LO <= HI <= " + std::to_string(kMaxTeeth);
    return false;
  }
  // Switching to range mode drops any earlier set.
  box.isSet = false;
  box.low = static_cast<int32_t>(low);
  box.high = static_cast<int32_t>(high);
  box.set.clear();
  return true;
}

bool parseTeethSet(std::string_view text, GearBox& box, std::string& error) {
  std::vector<int32_t> set;
  if (trimmed(text).empty()) {
    error = "the set is empty: expected tooth counts separated by commas, as 20,25,127";
    return false;
  }
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    const std::string_view item =
        trimmed(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    int64_t count = 0;
    if (!parseCount(item, count)) {
      error = "expected tooth counts separated by commas, as 20,25,127; '" + std::string(item) +
              "' is not a count";
      return false;
    }
    if (count < kMinTeeth || count > kMaxTeeth) {
      error = "tooth count " + std::to_string(count) + " out of range: each is " + countRange();
      return false;
    }
    // The check comes before the push, so the count after the kMaxSetGears-th is the one refused.
    if (set.size() == kMaxSetGears) {
      error = "more than " + std::to_string(kMaxSetGears) + " gears";
      return false;
    }
    set.push_back(static_cast<int32_t>(count));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  box.isSet = true;
  box.set = std::move(set);
  return true;
}

std::string gearBoxText(const GearBox& box) {
  if (!box.isSet) return std::to_string(box.low) + ".." + std::to_string(box.high);
  std::string text;
  for (size_t i = 0; i < box.set.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(box.set[i]);
  }
  return text;
}

bool parseStageRatio(std::string_view text, StageRatioLimit& limit, std::string& error) {
  const std::string_view s = trimmed(text);
  const size_t point = s.find('.');
  const std::string_view whole = s.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  int64_t wholeValue = 0, fractionValue = 0;
  // A point needs digits after it, at most 6 of them: "3" and "2.5" pass, while "3." and ".5"
  // fail.
  const bool ok =
      parseCount(whole, wholeValue) && fraction.size() <= 6 &&
      (fraction.empty() ? point == std::string_view::npos : parseCount(fraction, fractionValue));
  uint64_t denominator = 1;
  // The number of fraction digits fixes the scale without reducing: "2.5" gives 25/10 and "2.50"
  // gives 250/100.
  for (size_t i = 0; i < fraction.size(); ++i) denominator *= 10;
  const uint64_t numerator =
      static_cast<uint64_t>(wholeValue) * denominator + static_cast<uint64_t>(fractionValue);
  // numerator < denominator means M < 1. The upper test keeps M <= kMaxTeeth exactly, in integers.
  if (!ok || numerator < denominator ||
      numerator > static_cast<uint64_t>(kMaxTeeth) * denominator) {
    error = "expected a number from 1 to " + std::to_string(kMaxTeeth) +
            " with at most 6 decimals, as 3 or 2.5";
    return false;
  }
  limit.numerator = numerator;
  limit.denominator = denominator;
  limit.text = std::string(s);
  return true;
}
