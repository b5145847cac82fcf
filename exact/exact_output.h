#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "exact/exact_stage.h"
#include "exact/text_buffer.h"

// The exact stage's result as text for people, as ';'-separated values (like
// the report's tables) or as one JSON object.
enum class ExactFormat { kText, kCsv, kJson };

bool parseExactFormat(std::string_view name, ExactFormat& format);
bool parseDigitsMeaning(std::string_view name, DigitsMeaning& meaning);

// "truncated", "rounded", "either", "exact".
const char* digitsMeaningName(DigitsMeaning meaning);
// "below", "above", "exact".
const char* exactSideName(ExactSide side);
// "convergent", "intermediate".
const char* exactKindName(ExactRowKind kind);

// The header of the csv rows and one row in that layout, without line feeds:
// num;den;kind;index;j;side;error;q2_error;certain
std::string_view exactCsvHeader();
std::string exactCsvLine(const ExactRow& row);

// The text table's column widths: each column as wide as its widest cell,
// the header's included. The first rows are not always the widest ones (an
// intermediate fraction's j, an error of three exponent digits before an
// exact last row), so a stream measures its rows in a first pass that keeps
// none of them.
class ExactTextColumns {
 public:
  ExactTextColumns();
  void widen(const ExactRow& row);
  size_t operator[](size_t column) const { return width_[column]; }
  static constexpr size_t kCount = 7;

 private:
  std::array<size_t, kCount> width_;
};

// Writes the output piece by piece, so that a long list never has to be held
// whole: summary() once, row() for each row, then finish(). Every line ends
// in a line feed. The text table's columns are `columns`, measured over the
// same rows beforehand. Output returns false when a piece could not be
// written; from then on nothing more is written, and every call returns false.
class ExactWriter {
 public:
  using Output = std::function<bool(std::string_view)>;
  ExactWriter(ExactFormat format, Output output, ExactTextColumns columns = {});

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
};

// The whole output of the exact stage on a target text, handed to `output` as
// the rows come; for the text format the stage runs twice, once to measure
// the table. False, and nothing written, when the text is not a target.
// `written` tells whether every piece was written: output stops the stage at
// the first piece it could not write.
bool streamExactOutput(std::string_view targetText, const ExactOptions& options, ExactFormat format,
                       const ExactWriter::Output& output, bool& written);

// The whole output of a result with its rows.
std::string formatExactResult(const ExactResult& result, ExactFormat format);
