#pragma once

#include <string>

// The shortest decimal texts that read back as the same double: every digit
// the double holds and no digit more.
std::string fixedDoubleText(double value);       // "3.1415929203539825", "100000"
std::string scientificDoubleText(double value);  // "2.667641894049666e-07"
