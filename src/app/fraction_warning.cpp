#include "app/fraction_warning.h"

#include <optional>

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
  if (ready_ && num_ == numText && den_ == denText) return line_;
  ready_ = true;
  num_ = numText;
  den_ = denText;
  line_.clear();
  const auto num = lenientReading(num_, false);
  const auto den = lenientReading(den_, true);
  if (num && den) {
    line_ = "Num e Den non sono numeri: lo Stadio 2 legge " + *num + " / " + *den;
  } else if (num) {
    line_ = "Num non è un numero: lo Stadio 2 legge " + *num;
  } else if (den) {
    line_ = "Den non è un numero: lo Stadio 2 legge " + *den;
  }
  return line_;
}
