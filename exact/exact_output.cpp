#include "exact/exact_output.h"

#include <algorithm>
#include <array>
#include <vector>

#include "exact/aligned_table.h"
#include "exact/json_string.h"

namespace {

constexpr size_t kTextWidth = 78;
// Output goes out in pieces of about this size.
constexpr size_t kChunk = 1 << 20;

std::string integerText(const BigInt& v) {
  return BigInt::toIntegerText(v);
}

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
  size_t column = indent + 1;
  for (size_t i = 0; i < terms.size(); ++i) {
    std::string piece = integerText(terms[i]);
    piece += i + 1 == terms.size() ? "]" : (i == 0 ? ";" : ",");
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

std::string kindText(const ExactRow& row) {
  std::string text = exactKindName(row.kind);
  text += ' ' + std::to_string(row.index);
  if (row.kind == ExactRowKind::kIntermediate) text += ',' + integerText(row.j);
  return text;
}

void appendTextSummary(TextBuffer& out, const ExactResult& r) {
  constexpr size_t kLabel = 20;
  auto line = [&](std::string label, const std::string& value) {
    appendLabelledLine(out, std::move(label), value, kLabel);
  };
  line("Target:", r.target);
  line(std::string("Interval (") + digitsMeaningName(r.meaning) + "):",
       "[" + r.low + ", " + r.high + "]");
  line("Continued fraction:", wrappedTerms(r.terms, kLabel));
  line("Terms:", std::to_string(r.terms.size()) + ", certain " + std::to_string(r.certainTerms));
  line("Simplest:", integerText(r.simplestNumerator) + "/" + integerText(r.simplestDenominator));
  line("Rows omitted:", integerText(r.rowsOmitted));
  out += '\n';
}

}  // namespace

bool parseExactFormat(std::string_view name, ExactFormat& format) {
  if (name == "text") {
    format = ExactFormat::kText;
  } else if (name == "csv") {
    format = ExactFormat::kCsv;
  } else if (name == "json") {
    format = ExactFormat::kJson;
  } else {
    return false;
  }
  return true;
}

bool parseDigitsMeaning(std::string_view name, DigitsMeaning& meaning) {
  for (DigitsMeaning m : {DigitsMeaning::kTruncated, DigitsMeaning::kRounded,
                          DigitsMeaning::kEither, DigitsMeaning::kExact}) {
    if (name == digitsMeaningName(m)) {
      meaning = m;
      return true;
    }
  }
  return false;
}

const char* digitsMeaningName(DigitsMeaning meaning) {
  switch (meaning) {
    case DigitsMeaning::kTruncated:
      return "truncated";
    case DigitsMeaning::kRounded:
      return "rounded";
    case DigitsMeaning::kEither:
      return "either";
    case DigitsMeaning::kExact:
      break;
  }
  return "exact";
}

const char* exactSideName(ExactSide side) {
  switch (side) {
    case ExactSide::kBelow:
      return "below";
    case ExactSide::kAbove:
      return "above";
    case ExactSide::kExact:
      break;
  }
  return "exact";
}

const char* exactKindName(ExactRowKind kind) {
  return kind == ExactRowKind::kConvergent ? "convergent" : "intermediate";
}

std::string_view exactCsvHeader() {
  return "num;den;kind;index;j;side;error;q2_error;certain";
}

std::string exactCsvLine(const ExactRow& row) {
  TextBuffer out;
  appendCsvLine(out, row);
  return std::string(out.view());
}

ExactWriter::ExactWriter(ExactFormat format, Output output)
    : format_(format), output_(std::move(output)) {
  buffer_.reserve(kChunk + kChunk / 4);
}

void ExactWriter::summary(const ExactResult& result) {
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
      textCells_.push_back({"Num", "Den", "Kind", "Side", "Error", "q^2 Error", "Certain"});
      break;
  }
  flushIfFull();
}

void ExactWriter::row(const ExactRow& row) {
  switch (format_) {
    case ExactFormat::kJson:
      appendJsonRow(buffer_, row, rowCount_ == 0);
      break;
    case ExactFormat::kCsv:
      appendCsvLine(buffer_, row);
      buffer_ += '\n';
      break;
    case ExactFormat::kText:
      textCells_.push_back({integerText(row.numerator), integerText(row.denominator), kindText(row),
                            exactSideName(row.side), row.error, row.q2Error,
                            row.certain ? "yes" : "no"});
      break;
  }
  ++rowCount_;
  flushIfFull();
}

void ExactWriter::finish() {
  if (format_ == ExactFormat::kJson) buffer_ += rowCount_ == 0 ? "]\n}\n" : "\n  ]\n}\n";
  if (format_ == ExactFormat::kText) appendAlignedTable(buffer_, textCells_, 2);
  if (buffer_.size() > 0) output_(buffer_.view());
  buffer_.clear();
}

void ExactWriter::flushIfFull() {
  if (buffer_.size() < kChunk) return;
  output_(buffer_.view());
  buffer_.clear();
}

std::string formatExactResult(const ExactResult& result, ExactFormat format) {
  std::string out;
  ExactWriter writer(format, [&](std::string_view piece) { out += piece; });
  writer.summary(result);
  for (const ExactRow& row : result.rows) writer.row(row);
  writer.finish();
  return out;
}
