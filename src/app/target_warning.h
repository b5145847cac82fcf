#pragma once

#include <string>

// The amber note on the control panel's message line when the target is not
// a plain decimal number: it says so and gives the value each stage reads.
// The readings are worked out again only when the text changes, not in every
// frame for 8000 characters.
class TargetWarning {
 public:
  // Empty for a plain decimal number.
  const std::string& line(const char* targetText);

 private:
  bool ready_ = false;
  std::string text_;
  std::string stage1_, stage2_;  // what each stage reads; empty for a plain decimal
  std::string line_;
};

// A decimal text short enough for one line: as it stands, less trailing
// fraction zeros, up to 24 characters; otherwise in scientific notation with
// at most 17 significant digits, cut and not rounded ("3.1415926535897932e-22").
std::string shortDecimalText(const std::string& decimal);
