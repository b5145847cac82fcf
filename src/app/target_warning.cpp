/*
 * Builds the message-line note shown when a target text is not a plain decimal number.
 * TargetWarning::line keeps the last text with its two stage readings and works them out again
 * only when the text changes. It rewords the cached readings through the current language's
 * template at every call. shortDecimalText fits the second stage's decimal reading onto one line.
 */
#include "app/target_warning.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/language/language.h"
#include "app/number_text.h"
#include "target_text/target_readings.h"

namespace {

// The double as the shortest text that reads back the same: in fixed
// notation while that stays short ("100000", "0.25"), else in scientific.
std::string doubleText(double value) {
  std::string text = fixedDoubleText(value);
  return text.size() <= 24 ? text : scientificDoubleText(value);
}

}  // namespace

// Fixed-length result: the plain text if it fits, else scientific. For example, "0." followed by
// 21 zeros and "314" is 26 characters: first = 22, exponent = 1 - 1 - 22 = -22, giving "3.14e-22".
// Leading integer zeros stay in the plain text.
std::string shortDecimalText(const std::string& decimal) {
  std::string_view rest = decimal;
  const bool negative = !rest.empty() && rest.front() == '-';
  if (negative) rest.remove_prefix(1);
  const size_t point = rest.find('.');
  const std::string_view integer = rest.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? "" : rest.substr(point + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);

  std::string plain(negative ? "-" : "");
  plain.append(integer);
  if (!fraction.empty()) plain.append(".").append(fraction);
  if (plain.size() <= 24) return plain;

  const std::string digits = std::string(integer) + std::string(fraction);
  const size_t first = digits.find_first_not_of('0');
  // An all-zero text too long for the plain form gives "0" and drops any minus sign.
  if (first == std::string::npos) return "0";
  std::string significant = digits.substr(first, 17);
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
  const long exponent = static_cast<long>(integer.size()) - 1 - static_cast<long>(first);

  std::string text(negative ? "-" : "");
  text.push_back(significant[0]);
  if (significant.size() > 1) text.append(".").append(significant, 1);
  text.append(exponent < 0 ? "e-" : "e+").append(std::to_string(std::labs(exponent)));
  return text;
}

const std::string& TargetWarning::line(const char* targetText) {
  // The comparison is by content, so an equal text from a new buffer does not recompute.
  if (!ready_ || text_ != targetText) {
    ready_ = true;
    text_ = targetText;
    // Cleared first so that a plain decimal following a non-decimal target leaves both readings
    // empty.
    stage1_.clear();
    stage2_.clear();
    if (const auto readings = readingsOfNonDecimalTarget(text_)) {
      stage1_ = doubleText(readings->stage1);
      stage2_ = shortDecimalText(readings->stage2);
    }
  }
  // Worded at each call, in the window's language of the moment.
  line_.clear();
  if (!stage1_.empty()) {
    // snprintf cuts a longer note to 255 characters and still terminates it.
    char line[256];
    std::snprintf(line, sizeof line, text(Word::kTargetNotDecimal), stage1_.c_str(),
                  stage2_.c_str());
    line_ = line;
  }
  return line_;
}
