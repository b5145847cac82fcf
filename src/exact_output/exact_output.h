#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "error_unit/error_unit.h"
#include "exact/exact_stage.h"
#include "textout/text_buffer.h"

// The exact stage's result as text for people, as ';'-separated values (like
// the report's tables) or as one JSON object.
enum class ExactFormat { kText, kCsv, kJson };

bool parseExactFormat(std::string_view name, ExactFormat& format);
bool parseDigitsMeaning(std::string_view name, DigitsMeaning& meaning);
bool parseExactSideChoice(std::string_view name, ExactSideChoice& side);

// "both", "below", "above".
const char* exactSideChoiceName(ExactSideChoice side);
// The interval's name in the output: its label, or the digits' meaning.
const char* intervalName(const ExactResult& result);

// "truncated", "rounded", "either", "exact".
const char* digitsMeaningName(DigitsMeaning meaning);
// "below", "above", "exact", "undecided".
const char* exactSideName(ExactSide side);
// "convergent", "intermediate".
const char* exactKindName(ExactRowKind kind);

// The header of the csv rows and one row in that layout, without line feeds:
// num;den;kind;index;j;side;error;q2_error;certain, and ;inside after it
// when the interval was given by a tolerance or by its ends.
std::string_view exactCsvHeader();
// The header as the writer prints it, without its line feed: with ";inside"
// for an interval of its own, and the error column named by its unit
// (error_ppm) when the unit is not abs.
std::string exactCsvHeaderLine(bool inside, std::optional<ErrorUnit> unit);
std::string exactCsvLine(const ExactRow& row, bool inside = false);

// The rows' errors told in a unit other than the absolute one
// (--error-unit), measured from the result's target.
struct ExactErrorUnit {
  ErrorUnit unit = ErrorUnit::kAbs;
  UnitTarget target;
};
// The unit for a result, when `unit` is given and the result's target reads
// as an exact value; nothing otherwise, and the errors stay absolute.
std::optional<ExactErrorUnit> exactErrorUnitOf(const ExactResult& result,
                                               std::optional<ErrorUnit> unit);
// A row's error in the unit, a bound rounded up when its side is undecided.
std::string exactErrorInUnit(const ExactErrorUnit& unit, const ExactRow& row);

// The text table's column widths: each column as wide as its widest cell,
// the header's included. The first rows are not always the widest ones (an
// intermediate fraction's j, an error of three exponent digits before an
// exact last row), so a stream measures its rows in a first pass that keeps
// none of them. The last column, "Inside", is there only when the rows
// carry `inside`: 7 or 8 columns.
class ExactTextColumns {
 public:
  explicit ExactTextColumns(bool inside = false,
                            std::optional<ExactErrorUnit> unit = std::nullopt);
  void widen(const ExactRow& row);
  const std::optional<ExactErrorUnit>& unit() const { return unit_; }
  size_t operator[](size_t column) const { return width_[column]; }
  size_t count() const { return count_; }
  static constexpr size_t kCount = 8;  // at most

 private:
  std::array<size_t, kCount> width_;
  size_t count_;
  std::optional<ExactErrorUnit> unit_;  // the Error column's unit, abs when none
};

// Writes the output piece by piece, so that a long list never has to be held
// whole: summary() once, row() for each row, then finish(). Every line ends
// in a line feed. The text table's columns are `columns`, measured over the
// same rows beforehand. Output returns false when a piece could not be
// written; from then on nothing more is written, and every call returns false.
class ExactWriter {
 public:
  using Output = std::function<bool(std::string_view)>;
  // With `unit`, the errors are also told in it: the text's Error column and
  // the csv's error column hold them, json adds them beside the absolute ones.
  ExactWriter(ExactFormat format, Output output, ExactTextColumns columns = ExactTextColumns(),
              std::optional<ErrorUnit> unit = std::nullopt);

  bool summary(const ExactResult& result);
  bool row(const ExactRow& row);
  bool finish();

 private:
  bool flushIfFull();

  ExactFormat format_;
  Output output_;
  ExactTextColumns columns_;
  TextBuffer buffer_;
  size_t rowCount_ = 0;
  bool failed_ = false;
  bool inside_ = false;  // the rows carry `inside`
  std::optional<ErrorUnit> unitAsked_;
  std::optional<ExactErrorUnit> unit_;  // from the summary's target
};

// The whole output of the exact stage on a target text, handed to `output` as
// the rows come; for the text format the stage runs twice, once to measure
// the table. False, and nothing written, when the text is not a target.
// `written` tells whether every piece was written: output stops the stage at
// the first piece it could not write.
bool streamExactOutput(std::string_view targetText, const ExactOptions& options, ExactFormat format,
                       const ExactWriter::Output& output, bool& written);

// The same over any source of the stage's output: `source` hands the summary
// to its first argument, then each row to its second until that returns
// false; it returns false when there is nothing to write. For the text format
// it is called twice.
using ExactSource = std::function<bool(const std::function<void(const ExactResult&)>& onSummary,
                                       const ExactRowSink& onRow)>;
bool streamExactOutput(const ExactSource& source, ExactFormat format,
                       const ExactWriter::Output& output, bool& written,
                       std::optional<ErrorUnit> unit = std::nullopt);

// The whole output of a result with its rows.
std::string formatExactResult(const ExactResult& result, ExactFormat format);
