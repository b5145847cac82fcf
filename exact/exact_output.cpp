#include "exact/exact_output.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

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

void appendJsonSummary(TextBuffer& out, const ExactResult& r) {
  out += "{\n  \"target\": ";
  appendJsonString(out, r.target);
  if (r.expression) {
    out += ",\n  \"expression\": ";
    appendJsonString(out, r.expression->text);
  }
  out += ",\n  \"interval\": {\"mode\": ";
  appendJsonString(out, intervalName(r));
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
  if (r.expression) {
    out += ",\n  \"precision_digits\": ";
    out += std::to_string(r.expression->precisionDigits);
    out += r.expression->certified ? ",\n  \"certified\": true" : ",\n  \"certified\": false";
  }
  if (r.side) {
    out += ",\n  \"side\": ";
    appendJsonString(out, exactSideChoiceName(*r.side));
  }
  if (r.maxNum) {
    out += ",\n  \"max_num\": \"";
    out.appendInteger(*r.maxNum);
    out += '"';
  }
  out += ",\n  \"rows\": [";
}

void appendJsonRow(TextBuffer& out, const ExactRow& row, bool first, bool inside) {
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
  out += row.certain ? "\", \"certain\": true" : "\", \"certain\": false";
  if (inside) out += row.inside ? ", \"inside\": true" : ", \"inside\": false";
  out += '}';
}

void appendCsvLine(TextBuffer& out, const ExactRow& row, bool inside) {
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
  if (inside) out += row.inside ? ";true" : ";false";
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
    label.resize(std::max(kLabel, label.size() + 1), ' ');
    out += label;
    out += value;
    out += '\n';
  };
  if (r.expression) line("Expression:", r.expression->text);
  line("Target:", r.target);
  line(std::string("Interval (") + intervalName(r) + "):", "[" + r.low + ", " + r.high + "]");
  line("Continued fraction:", wrappedTerms(r.terms, kLabel));
  line("Terms:", std::to_string(r.terms.size()) + ", certain " + std::to_string(r.certainTerms));
  line("Simplest:", integerText(r.simplestNumerator) + "/" + integerText(r.simplestDenominator));
  line("Rows omitted:", integerText(r.rowsOmitted));
  if (r.side) line("Side:", exactSideChoiceName(*r.side));
  if (r.maxNum) line("Max num:", integerText(*r.maxNum));
  if (r.expression) {
    const ExactExpressionFacts& e = *r.expression;
    line("Precision:", e.precisionDigits == 0 ? std::string("exact (a rational)")
                                              : std::to_string(e.precisionDigits) + " digits");
    line("Certified:", e.certified ? std::string("yes, every row is certain")
                                   : "no: at the precision cap, the rows marked no are not proven");
  }
  out += '\n';
}

// Numbers right-aligned, words left-aligned, two spaces between columns.
void appendTextTable(TextBuffer& out, const std::vector<ExactTextCells>& table, size_t columns) {
  ExactTextWidths width{};
  for (const auto& cells : table) {
    for (size_t c = 0; c < columns; ++c) width[c] = std::max(width[c], cells[c].size());
  }
  for (const auto& cells : table) {
    for (size_t c = 0; c < columns; ++c) {
      const size_t pad = width[c] - cells[c].size();
      const bool rightAligned = c < 2;
      if (c > 0) out += "  ";
      for (size_t i = 0; rightAligned && i < pad; ++i) out += ' ';
      out += cells[c];
      for (size_t i = 0; !rightAligned && c + 1 < columns && i < pad; ++i) out += ' ';
    }
    out += '\n';
  }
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
constexpr Named<ExactSideChoice> kSideChoiceNames[] = {{ExactSideChoice::kBelow, "below"},
                                                       {ExactSideChoice::kAbove, "above"},
                                                       {ExactSideChoice::kBoth, "both"}};
constexpr Named<ExactRowKind> kKindNames[] = {{ExactRowKind::kConvergent, "convergent"},
                                              {ExactRowKind::kIntermediate, "intermediate"},
                                              {ExactRowKind::kLimit, "limit"}};

// The name of a value; a value outside the table gets the last name.
template <typename Enum, size_t N>
const char* nameIn(const Named<Enum> (&table)[N], Enum value) {
  for (const Named<Enum>& entry : table) {
    if (entry.value == value) return entry.name;
  }
  return table[N - 1].name;
}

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

bool parseExactSideChoice(std::string_view name, ExactSideChoice& side) {
  return valueIn(kSideChoiceNames, name, side);
}

const char* exactSideChoiceName(ExactSideChoice side) {
  return nameIn(kSideChoiceNames, side);
}

const char* intervalName(const ExactResult& result) {
  return result.intervalLabel.empty() ? digitsMeaningName(result.meaning)
                                      : result.intervalLabel.c_str();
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

std::string exactCsvLine(const ExactRow& row, bool inside) {
  TextBuffer out;
  appendCsvLine(out, row, inside);
  return std::string(out.view());
}

ExactWriter::ExactWriter(ExactFormat format, Output output)
    : format_(format), output_(std::move(output)) {
  buffer_.reserve(kChunk + kChunk / 4);
}

void ExactWriter::summary(const ExactResult& result) {
  inside_ = result.reportInside;
  switch (format_) {
    case ExactFormat::kJson:
      appendJsonSummary(buffer_, result);
      break;
    case ExactFormat::kCsv:
      buffer_ += exactCsvHeader();
      if (inside_) buffer_ += ";inside";
      buffer_ += '\n';
      break;
    case ExactFormat::kText:
      appendTextSummary(buffer_, result);
      textColumns_ = inside_ ? 8 : 7;
      textCells_.push_back(
          {"Num", "Den", "Kind", "Side", "Error", "q^2 Error", "Certain", "Inside"});
      break;
  }
  flushIfFull();
}

void ExactWriter::row(const ExactRow& row) {
  switch (format_) {
    case ExactFormat::kJson:
      appendJsonRow(buffer_, row, rowCount_ == 0, inside_);
      break;
    case ExactFormat::kCsv:
      appendCsvLine(buffer_, row, inside_);
      buffer_ += '\n';
      break;
    case ExactFormat::kText:
      textCells_.push_back({integerText(row.numerator), integerText(row.denominator), kindText(row),
                            exactSideName(row.side), row.error, row.q2Error,
                            row.certain ? "yes" : "no", row.inside ? "yes" : "no"});
      break;
  }
  ++rowCount_;
  flushIfFull();
}

void ExactWriter::finish() {
  if (format_ == ExactFormat::kJson) buffer_ += rowCount_ == 0 ? "]\n}\n" : "\n  ]\n}\n";
  if (format_ == ExactFormat::kText) appendTextTable(buffer_, textCells_, textColumns_);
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
