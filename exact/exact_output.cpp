/*
 * Turns the exact stage's results into an aligned text table, ';'-separated lines or one JSON
 * object, handed to a caller's output function in pieces of about 1 << 20 bytes. ExactWriter is
 * driven in a fixed order, summary once, row for each row, then finish. It appends into one
 * TextBuffer and flushes it once it reaches kChunk; after a failed write it drops everything and
 * keeps returning false. The text table needs ExactTextColumns measured beforehand over the same
 * rows, so streamExactOutput runs the stage twice for that format, while formatExactResult
 * measures rows it already holds. The Named tables give each enum one name used both for printing
 * and for parsing options.
 */
#include "exact/exact_output.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// The summary wraps the continued fraction before this column, though a single term longer than
// the line still runs past it.
constexpr size_t kTextWidth = 78;
// Output goes out in pieces of about this size.
constexpr size_t kChunk = 1 << 20;

std::string integerText(const BigInt& v) {
  return BigInt::toIntegerText(v);
}

// A JSON string; the texts here are digits and names, but anything else
// would be escaped all the same.
void appendJsonString(TextBuffer& out, std::string_view s) {
  out += '"';
  for (char c : s) {
    // Compared as unsigned so that bytes of 0x80 and above, negative as a signed char, are not
    // taken for control bytes and pass through unchanged.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      static const char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  out += '"';
}

// Writes the object only up to the open "rows" array; row adds its elements and finish closes the
// array and the object, so all three have to run. The interval ends, the terms and the simplest
// fraction are written as quoted strings, which keeps every digit even for readers that hold JSON
// numbers as doubles.
void appendJsonSummary(TextBuffer& out, const ExactResult& r) {
  out += "{\n  \"target\": ";
  appendJsonString(out, r.target);
  out += ",\n  \"interval\": {\"mode\": ";
  appendJsonString(out, digitsMeaningName(r.meaning));
  out += ", \"low\": ";
  appendJsonString(out, r.low);
  out += ", \"high\": ";
  appendJsonString(out, r.high);
  out += "},\n  \"continued_fraction\": [";
  for (size_t i = 0; i < r.terms.size(); ++i) {
    // No comma before the first term: the terms 3, 7, 15 give ["3", "7", "15"].
    out += i > 0 ? ", \"" : "\"";
    out.appendInteger(r.terms[i]);
    out += '"';
  }
  out += "],\n  \"certain_terms\": ";
  out += std::to_string(r.certainTerms);
  out += ",\n  \"simplest\": {\"num\": \"";
  out.appendInteger(r.simplestNumerator);
  out += "\", \"den\": \"";
  out.appendInteger(r.simplestDenominator);
  out += "\"},\n  \"rows_omitted\": ";
  out.appendInteger(r.rowsOmitted);
  out += ",\n  \"rows\": [";
}

// Every row after the first opens with a comma, so the caller says which one is first. "j" is
// written only for an intermediate row, and error and q2_error are the row's ready-made texts,
// quoted.
void appendJsonRow(TextBuffer& out, const ExactRow& row, bool first) {
  out += first ? "\n    {\"num\": \"" : ",\n    {\"num\": \"";
  out.appendInteger(row.numerator);
  out += "\", \"den\": \"";
  out.appendInteger(row.denominator);
  out += "\", \"kind\": \"";
  out += exactKindName(row.kind);
  out += "\", \"index\": ";
  out += std::to_string(row.index);
  if (row.kind == ExactRowKind::kIntermediate) {
    out += ", \"j\": ";
    out.appendInteger(row.j);
  }
  out += ", \"side\": \"";
  out += exactSideName(row.side);
  out += "\", \"error\": \"";
  out += row.error;
  out += "\", \"q2_error\": \"";
  out += row.q2Error;
  out += row.certain ? "\", \"certain\": true}" : "\", \"certain\": false}";
}

// The fields of exactCsvHeader in the same order, with j empty for a convergent, so each line has
// nine fields: 355;113;convergent;3;;above;2.920353e-06;3.729000e-02;true.
void appendCsvLine(TextBuffer& out, const ExactRow& row) {
  out.appendInteger(row.numerator);
  out += ';';
  out.appendInteger(row.denominator);
  out += ';';
  out += exactKindName(row.kind);
  out += ';';
  out += std::to_string(row.index);
  out += ';';
  if (row.kind == ExactRowKind::kIntermediate) out.appendInteger(row.j);
  out += ';';
  out += exactSideName(row.side);
  out += ';';
  out += row.error;
  out += ';';
  out += row.q2Error;
  out += row.certain ? ";true" : ";false";
}

// "[a0; a1, a2, ...]" wrapped to kTextWidth, continuation lines indented.
std::string wrappedTerms(const std::vector<BigInt>& terms, size_t indent) {
  std::string out = "[";
  // The value starts at column indent, and the '[' already takes one column.
  size_t column = indent + 1;
  for (size_t i = 0; i < terms.size(); ++i) {
    std::string piece = integerText(terms[i]);
    // The first term ends in ';', later ones in ',' and the last in ']', so 3, 7, 15 give "[3; 7,
    // 15]" and a single term gives "[3]".
    piece += i + 1 == terms.size() ? "]" : (i == 0 ? ";" : ",");
    // Wraps when the piece, with its leading space, would end past kTextWidth; the new line starts
    // at indent, under the '['.
    if (i > 0 && column + 1 + piece.size() > kTextWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
    } else if (i > 0) {
      out += ' ';
      ++column;
    }
    out += piece;
    column += piece.size();
  }
  return out;
}

// "convergent k" or "intermediate k,j", written in place.
void appendKindText(TextBuffer& out, const ExactRow& row) {
  out += exactKindName(row.kind);
  out += ' ';
  out += std::to_string(row.index);
  if (row.kind == ExactRowKind::kIntermediate) {
    out += ',';
    out.appendInteger(row.j);
  }
}

// The length of appendKindText's text, without making it.
size_t kindTextLength(const ExactRow& row) {
  // Has to match appendKindText character for character, since appendTextRow pads by it:
  // "intermediate 2,13" is 12 + 1 + 1 + 1 + 2 = 17.
  size_t length = std::string_view(exactKindName(row.kind)).size() + 1;
  length += std::to_string(row.index).size();  // short: no allocation
  if (row.kind == ExactRowKind::kIntermediate) length += 1 + BigInt::integerTextLength(row.j);
  return length;
}

void appendTextSummary(TextBuffer& out, const ExactResult& r) {
  // The label carries the digits meaning, so it can set the value column: "Interval (either):" is
  // 18 characters and "Continued fraction:" at 19 gives column 20, while "Interval (truncated):"
  // at 21 gives 22.
  const std::string interval = std::string("Interval (") + digitsMeaningName(r.meaning) + "):";
  const std::array<std::string_view, 6> labels = {
      "Target:", interval, "Continued fraction:", "Terms:", "Simplest:", "Rows omitted:"};
  // One space after the longest label: the values start in one column.
  size_t column = 0;
  for (std::string_view label : labels) column = std::max(column, label.size() + 1);
  auto line = [&](std::string_view label, const std::string& value) {
    out += label;
    for (size_t i = label.size(); i < column; ++i) out += ' ';
    out += value;
    out += '\n';
  };
  line(labels[0], r.target);
  line(labels[1], "[" + r.low + ", " + r.high + "]");
  line(labels[2], wrappedTerms(r.terms, column));
  line(labels[3], std::to_string(r.terms.size()) + ", certain " + std::to_string(r.certainTerms));
  line(labels[4], integerText(r.simplestNumerator) + "/" + integerText(r.simplestDenominator));
  line(labels[5], integerText(r.rowsOmitted));
  // A blank line between the summary and the table's header.
  out += '\n';
}

// Also the starting widths of ExactTextColumns; the first two columns are the right-aligned
// numbers.
const std::array<std::string_view, ExactTextColumns::kCount> kTextHeader = {
    "Num", "Den", "Kind", "Side", "Error", "q^2 Error", "Certain"};

void appendSpaces(TextBuffer& out, size_t count) {
  for (size_t i = 0; i < count; ++i) out += ' ';
}

// Numbers right-aligned, words left-aligned, two spaces between columns, no
// padding after the last one.
void appendTextCells(TextBuffer& out, const ExactTextColumns& width,
                     const std::array<std::string_view, ExactTextColumns::kCount>& cells) {
  for (size_t c = 0; c < cells.size(); ++c) {
    // Needs width[c] at least the cell's size, which holds for the header and for rows passed to
    // widen; a smaller width would wrap this unsigned subtraction.
    const size_t pad = width[c] - cells[c].size();
    if (c > 0) out += "  ";
    // Num and Den are padded before their text, the words after it, and the last column not at
    // all.
    if (c < 2) appendSpaces(out, pad);
    out += cells[c];
    if (c >= 2 && c + 1 < cells.size()) appendSpaces(out, pad);
  }
  out += '\n';
}

// A row as appendTextCells lays it out, with the numbers written in place.
void appendTextRow(TextBuffer& out, const ExactTextColumns& width, const ExactRow& row) {
  // Lays the row out as appendTextCells does, but writes the numerator, denominator and kind
  // straight into the buffer and only computes their lengths, so no string of the big integers is
  // built.
  appendSpaces(out, width[0] - BigInt::integerTextLength(row.numerator));
  out.appendInteger(row.numerator);
  out += "  ";
  appendSpaces(out, width[1] - BigInt::integerTextLength(row.denominator));
  out.appendInteger(row.denominator);
  out += "  ";
  appendKindText(out, row);
  appendSpaces(out, width[2] - kindTextLength(row));
  // The four word columns; the i-th word lines up with width[i + 3], and Certain, the last, gets
  // no padding.
  const std::array<std::string_view, 4> words = {exactSideName(row.side), row.error, row.q2Error,
                                                 row.certain ? "yes" : "no"};
  for (size_t i = 0; i < words.size(); ++i) {
    out += "  ";
    out += words[i];
    if (i + 1 < words.size()) appendSpaces(out, width[i + 3] - words[i].size());
  }
  out += '\n';
}

}  // namespace

namespace {

// One table per enum: its values with their names, read both ways, so that
// every format and every option parser uses the same names.
template <typename Enum>
struct Named {
  Enum value;
  const char* name;
};

constexpr Named<ExactFormat> kFormatNames[] = {
    {ExactFormat::kText, "text"}, {ExactFormat::kCsv, "csv"}, {ExactFormat::kJson, "json"}};
constexpr Named<DigitsMeaning> kMeaningNames[] = {{DigitsMeaning::kTruncated, "truncated"},
                                                  {DigitsMeaning::kRounded, "rounded"},
                                                  {DigitsMeaning::kEither, "either"},
                                                  {DigitsMeaning::kExact, "exact"}};
constexpr Named<ExactSide> kSideNames[] = {
    {ExactSide::kBelow, "below"}, {ExactSide::kAbove, "above"}, {ExactSide::kExact, "exact"}};
constexpr Named<ExactRowKind> kKindNames[] = {{ExactRowKind::kConvergent, "convergent"},
                                              {ExactRowKind::kIntermediate, "intermediate"}};

// The name of a value; a value outside the table gets the last name.
template <typename Enum, size_t N>
const char* nameIn(const Named<Enum> (&table)[N], Enum value) {
  for (const Named<Enum>& entry : table) {
    if (entry.value == value) return entry.name;
  }
  return table[N - 1].name;
}

// The whole name has to match exactly, case included: "csv" parses, while "CSV" or "cs" return
// false and leave `value` untouched.
template <typename Enum, size_t N>
bool valueIn(const Named<Enum> (&table)[N], std::string_view name, Enum& value) {
  for (const Named<Enum>& entry : table) {
    if (name == entry.name) {
      value = entry.value;
      return true;
    }
  }
  return false;
}

}  // namespace

bool parseExactFormat(std::string_view name, ExactFormat& format) {
  return valueIn(kFormatNames, name, format);
}

bool parseDigitsMeaning(std::string_view name, DigitsMeaning& meaning) {
  return valueIn(kMeaningNames, name, meaning);
}

const char* digitsMeaningName(DigitsMeaning meaning) {
  return nameIn(kMeaningNames, meaning);
}

const char* exactSideName(ExactSide side) {
  return nameIn(kSideNames, side);
}

const char* exactKindName(ExactRowKind kind) {
  return nameIn(kKindNames, kind);
}

std::string_view exactCsvHeader() {
  return "num;den;kind;index;j;side;error;q2_error;certain";
}

// Built in a TextBuffer as the writer does it, then copied out, without a line feed.
std::string exactCsvLine(const ExactRow& row) {
  TextBuffer out;
  appendCsvLine(out, row);
  return std::string(out.view());
}

// Each column starts as wide as its header, so Certain is never narrower than its seven characters
// and "yes" or "no" never widens it.
ExactTextColumns::ExactTextColumns() {
  for (size_t c = 0; c < kCount; ++c) width_[c] = kTextHeader[c].size();
}

// Each length is what appendTextRow writes for that cell. Widths only grow, so widening over every
// row in any order yields each column's maximum.
void ExactTextColumns::widen(const ExactRow& row) {
  const std::array<size_t, kCount> cells = {BigInt::integerTextLength(row.numerator),
                                            BigInt::integerTextLength(row.denominator),
                                            kindTextLength(row),
                                            std::string_view(exactSideName(row.side)).size(),
                                            row.error.size(),
                                            row.q2Error.size(),
                                            row.certain ? 3u : 2u};
  for (size_t c = 0; c < kCount; ++c) width_[c] = std::max(width_[c], cells[c]);
}

ExactWriter::ExactWriter(ExactFormat format, Output output, ExactTextColumns columns)
    : format_(format), output_(std::move(output)), columns_(columns) {
  // A piece is flushed only after it has been appended, so the buffer can pass kChunk by one
  // summary or row; the extra quarter is reserved for that.
  buffer_.reserve(kChunk + kChunk / 4);
}

// For csv the summary is only the header line; for text it is the summary block, then the table's
// header.
bool ExactWriter::summary(const ExactResult& result) {
  switch (format_) {
    case ExactFormat::kJson:
      appendJsonSummary(buffer_, result);
      break;
    case ExactFormat::kCsv:
      buffer_ += exactCsvHeader();
      buffer_ += '\n';
      break;
    case ExactFormat::kText:
      appendTextSummary(buffer_, result);
      appendTextCells(buffer_, columns_, kTextHeader);
      break;
  }
  return flushIfFull();
}

bool ExactWriter::row(const ExactRow& row) {
  switch (format_) {
    case ExactFormat::kJson:
      // A row count of zero tells the JSON row to open without a comma.
      appendJsonRow(buffer_, row, rowCount_ == 0);
      break;
    case ExactFormat::kCsv:
      appendCsvLine(buffer_, row);
      buffer_ += '\n';
      break;
    case ExactFormat::kText:
      appendTextRow(buffer_, columns_, row);
      break;
  }
  // Counted even after a failure, since finish uses the count to pick the JSON closing.
  ++rowCount_;
  return flushIfFull();
}

bool ExactWriter::finish() {
  // With no rows the array closes as "rows": []; otherwise the last row is followed by a line feed
  // and the indented "]". Both are appended even after a failure, then dropped.
  if (format_ == ExactFormat::kJson) buffer_ += rowCount_ == 0 ? "]\n}\n" : "\n  ]\n}\n";
  // The last, possibly short, piece goes out here; an empty buffer never reaches output.
  if (!failed_ && buffer_.size() > 0) failed_ = !output_(buffer_.view());
  buffer_.clear();
  return !failed_;
}

bool ExactWriter::flushIfFull() {
  // After a failed write each new piece is discarded, so the buffer does not grow and every call
  // keeps returning false.
  if (failed_) {
    buffer_.clear();
    return false;
  }
  // Handing pieces over only once the buffer reaches kChunk gives output few large pieces instead
  // of one per row.
  if (buffer_.size() < kChunk) return true;
  failed_ = !output_(buffer_.view());
  buffer_.clear();
  return !failed_;
}

bool streamExactOutput(std::string_view targetText, const ExactOptions& options, ExactFormat format,
                       const ExactWriter::Output& output, bool& written) {
  written = false;
  ExactTextColumns columns;
  // The text header is written before any row yet must fit every row, so a first pass only widens
  // the columns and keeps no row; csv and json skip it.
  if (format == ExactFormat::kText) {
    const bool isTarget = streamExactApproximations(
        targetText, options, [](const ExactResult&) {},
        [&](const ExactRow& row) {
          columns.widen(row);
          return true;
        });
    // A text that is not a target fails here, before anything is written.
    if (!isTarget) return false;
  }
  ExactWriter writer(format, output, columns);
  bool ok = true;
  // The summary's result sets ok; each row is written only while ok holds, and a row returning
  // false stops the stage at the first piece that could not be written.
  const bool isTarget = streamExactApproximations(
      targetText, options, [&](const ExactResult& r) { ok = writer.summary(r); },
      [&](const ExactRow& row) { return ok && (ok = writer.row(row)); });
  if (!isTarget) return false;
  // finish runs only if nothing failed; true still comes back because the text was a target, and
  // written tells the caller whether the output went through.
  written = ok && writer.finish();
  return true;
}

// The rows are already held, so one loop measures the columns, and every piece is appended to one
// string; that output never fails, so the writer's return values are not needed.
std::string formatExactResult(const ExactResult& result, ExactFormat format) {
  ExactTextColumns columns;
  for (const ExactRow& row : result.rows) columns.widen(row);
  std::string out;
  ExactWriter writer(
      format,
      [&](std::string_view piece) {
        out += piece;
        return true;
      },
      columns);
  writer.summary(result);
  for (const ExactRow& row : result.rows) writer.row(row);
  writer.finish();
  return out;
}
