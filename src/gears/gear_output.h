#pragma once

#include <optional>
#include <string>

#include "exact_output/exact_output.h"
#include "gears/gear_search.h"

// A gear search as text for people (the settings, the best train per
// number of stages, then the table), as ';'-separated values (a header
// line and one line per result, as the exact stage's csv) or as one JSON
// object. The formats are the exact stage's, by the same names.
std::string formatGearResult(const GearSearchResult& result, ExactFormat format);
// The same with the errors also told in `unit` (--error-unit), measured from
// the target's exact value: the text's Error columns and the csv's error
// column hold them and name the unit; json adds "error_unit" and, in each
// result, "error_in_unit", its "error" staying absolute.
std::string formatGearResult(const GearSearchResult& result, ExactFormat format,
                             const std::optional<ExactErrorUnit>& unit);

// One result as the table and the clipboard show it:
// num;den;teeth;error;ppm;side;total_teeth
std::string_view gearCsvHeader();
// The header with the error column named by its unit (error_cents) when
// one other than abs is given.
std::string gearCsvHeaderLine(std::optional<ErrorUnit> unit);
std::string gearCsvLine(const GearResult& result);
