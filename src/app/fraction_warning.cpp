#include "app/fraction_warning.h"

#include <cstdio>
#include <optional>

#include "app/language/language.h"
#include "app/target_warning.h"
#include "target_text/target_readings.h"

namespace {

// What Stage 2 reads for a field that is not a plain decimal number, or nothing.
std::optional<std::string> lenientReading(const std::string& text, bool denominator) {
  const auto readings = readingsOfNonDecimalTarget(text);
  if (!readings) return std::nullopt;
  std::string value = shortDecimalText(readings->stage2);
  if (denominator && value == "0") value = "1";
  return value;
}

}  // namespace

const std::string& FractionWarning::line(const char* numText, const char* denText) {
  if (!ready_ || num_ != numText || den_ != denText) {
    ready_ = true;
    num_ = numText;
    den_ = denText;
    numReading_ = lenientReading(num_, false);
    denReading_ = lenientReading(den_, true);
  }
  // Worded at each call, in the window's language of the moment.
  char line[256] = "";
  if (numReading_ && denReading_) {
    std::snprintf(line, sizeof line, text(Word::kNumAndDenNotNumbers), numReading_->c_str(),
                  denReading_->c_str());
  } else if (numReading_) {
    std::snprintf(line, sizeof line, text(Word::kNumNotNumber), numReading_->c_str());
  } else if (denReading_) {
    std::snprintf(line, sizeof line, text(Word::kDenNotNumber), denReading_->c_str());
  }
  line_ = line;
  return line_;
}
