#pragma once

#include <string>

#include "exact_output/exact_output.h"
#include "gears/gear_search.h"

// A gear search as text for people (the settings, the best train per
// number of stages, then the table), as ';'-separated values (a header
// line and one line per result, as the exact stage's csv) or as one JSON
// object. The formats are the exact stage's, by the same names.
std::string formatGearResult(const GearSearchResult& result, ExactFormat format);

// One result as the table and the clipboard show it:
// num;den;teeth;error;ppm;side;total_teeth
std::string_view gearCsvHeader();
std::string gearCsvLine(const GearResult& result);
