#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exact/exact_stage.h"
#include "exact/text_buffer.h"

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
// "below", "above", "exact".
const char* exactSideName(ExactSide side);
// "convergent", "intermediate".
const char* exactKindName(ExactRowKind kind);

// The header of the csv rows and one row in that layout, without line feeds:
// num;den;kind;index;j;side;error;q2_error;certain, and ;inside after it
// when the interval was given by a tolerance or by its ends.
std::string_view exactCsvHeader();
std::string exactCsvLine(const ExactRow& row, bool inside = false);

using ExactTextCells = std::array<std::string, 8>;
using ExactTextWidths = std::array<size_t, 8>;

// Writes the output piece by piece, so that a long list never has to be held
// whole: summary() once, row() for each row, then finish(). Every line ends
// in a line feed. The text table is the exception: its columns are as wide
// as their widest cell, so its rows wait for finish().
class ExactWriter {
 public:
  using Output = std::function<void(std::string_view)>;
  ExactWriter(ExactFormat format, Output output);

  void summary(const ExactResult& result);
  void row(const ExactRow& row);
  void finish();

 private:
  void flushIfFull();

  ExactFormat format_;
  Output output_;
  TextBuffer buffer_;
  size_t rowCount_ = 0;
  bool inside_ = false;  // the rows carry `inside`
  size_t textColumns_ = 7;
  std::vector<ExactTextCells> textCells_;
};

// The whole output of a result with its rows.
std::string formatExactResult(const ExactResult& result, ExactFormat format);
