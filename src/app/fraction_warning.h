#pragma once

#include <string>

// The amber line under Num and Den when either holds a text that is not a
// number. Stage 2 still reads it, leniently, as the reports have always had
// it (non-digits dropped, an empty or zero denominator read as 1); the line
// says what it will read. Worked out again only when a text changes.
class FractionWarning {
 public:
  // Empty when both are plain decimal numbers.
  const std::string& line(const char* numText, const char* denText);

 private:
  bool ready_ = false;
  std::string num_, den_;
  std::string line_;
};
