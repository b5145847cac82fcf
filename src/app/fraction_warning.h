#pragma once

#include <optional>
#include <string>

// The amber note on the control panel's message line when Num or Den holds a
// text that is not a number. Stage 2 still reads it, leniently, as the
// reports have always had it (non-digits dropped, an empty or zero
// denominator read as 1); the note says what it will read. The readings are
// worked out again only when a text changes.
class FractionWarning {
 public:
  // Empty when both are plain decimal numbers.
  const std::string& line(const char* numText, const char* denText);

 private:
  bool ready_ = false;
  std::string num_, den_;
  // What Stage 2 reads for each field that is not a number.
  std::optional<std::string> numReading_, denReading_;
  std::string line_;
};
