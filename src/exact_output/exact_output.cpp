/*
 * Formats the exact stage's result, a summary followed by rows, as an aligned text table, as CSV
 * or as JSON. ExactWriter appends each piece to one buffer and hands the buffer to its Output
 * callback whenever it reaches kChunk bytes. Calls must go summary, then rows, then finish:
 * summary sets the Inside and error-unit choices that rows use, and finish closes the JSON and
 * flushes what is left. Once an output call fails, later text is dropped and each call returns
 * false. For text, column widths depend on every row, so streamExactOutput runs its source once to
 * measure and once to write. The name tables at the end serve both printing and option parsing.
 */
#include "exact_output/exact_output.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "textout/aligned_table.h"
#include "textout/json_string.h"

namespace {

// wrappedTerms breaks the continued fraction line before a term that would pass this width.
constexpr size_t kTextWidth = 78;
// Output goes out in pieces of about this size.
constexpr size_t kChunk = 1 << 20;

std::string integerText(const BigInt& v) {
  return BigInt::toIntegerText(v);
}

// Opens the JSON object and leaves the "rows" array open for appendJsonRow; finish closes both.
// The optional keys appear only when present: expression, error_unit, precision_digits and
// certified, side, max_num. Continued fraction terms are written as strings, so big integers keep
// every digit.
void appendJsonSummary(TextBuffer& out, const ExactResult& r,
                       const std::optional<ExactErrorUnit>& unit) {
  out += "{\n  \"target\": ";
  appendJsonString(out, r.target);
  if (r.expression) {
    out += ",\n  \"expression\": ";
    appendJsonString(out, r.expression->text);
  }
  if (unit) {
    out += ",\n  \"error_unit\": \"";
    out += errorUnitName(unit->unit);
    out += '"';
  }
  out += ",\n  \"interval\": {\"mode\": ";
  appendJsonString(out, intervalName(r));
  out += ", \"low\": ";
  appendJsonString(out, r.low);
  out += ", \"high\": ";
  appendJsonString(out, r.high);
  out += "},\n  \"continued_fraction\": [";
  for (size_t i = 0; i < r.terms.size(); ++i) {
    // No comma before the first term; every term is a quoted string.
    out += i > 0 ? ", \"" : "\"";
    out.appendInteger(r.terms[i]);
    out += '"';
  }
  out += "],\n  \"certain_terms\": ";
  out += std::to_string(r.certainTerms);
  if (r.hasSimplest) {
    out += ",\n  \"simplest\": {\"num\": \"";
    out.appendInteger(r.simplestNumerator);
    out += "\", \"den\": \"";
    out.appendInteger(r.simplestDenominator);
    // "simplest" is an object or null, and "rows_omitted" follows in either case.
    out += "\"},\n  \"rows_omitted\": ";
  } else {
    out += ",\n  \"simplest\": null,\n  \"rows_omitted\": ";
  }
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

// A row's index; a shaped row's counts the rows from 0, which may pass
// what an int holds, and is kept whole in j.
void appendIndex(TextBuffer& out, const ExactRow& row) {
  if (row.kind == ExactRowKind::kShaped) out.appendInteger(row.j);
  else out += std::to_string(row.index);
}

void appendJsonRow(TextBuffer& out, const ExactRow& row, bool first, bool inside,
                   const std::string* inUnit) {
  // `first` comes from the writer's row count; only later rows get a leading comma, and each row
  // starts on its own line.
  out += first ? "\n    {\"num\": \"" : ",\n    {\"num\": \"";
  out.appendInteger(row.numerator);
  out += "\", \"den\": \"";
  out.appendInteger(row.denominator);
  out += "\", \"kind\": \"";
  out += exactKindName(row.kind);
  out += "\", \"index\": ";
  appendIndex(out, row);
  // Only intermediate rows add "j": a shaped row's j is already written as its index.
  if (row.kind == ExactRowKind::kIntermediate) {
    out += ", \"j\": ";
    out.appendInteger(row.j);
  }
  out += ", \"side\": \"";
  out += exactSideName(row.side);
  out += "\", \"error\": \"";
  out += row.error;
  // With an error unit, "error_in_unit" is written next to the plain "error".
  if (inUnit) {
    out += "\", \"error_in_unit\": \"";
    out += *inUnit;
  }
  out += "\", \"q2_error\": \"";
  out += row.q2Error;
  out += row.certain ? "\", \"certain\": true" : "\", \"certain\": false";
  // The "inside" key exists only when the result reports Inside.
  if (inside) out += row.inside ? ", \"inside\": true" : ", \"inside\": false";
  out += '}';
}

// Fields follow exactCsvHeaderLine's order. With a unit, its text takes the error column's place,
// and the header renames that column. No newline: callers add it.
void appendCsvLine(TextBuffer& out, const ExactRow& row, bool inside,
                   const std::string* inUnit = nullptr) {
  out.appendInteger(row.numerator);
  out += ';';
  out.appendInteger(row.denominator);
  out += ';';
  out += exactKindName(row.kind);
  out += ';';
  appendIndex(out, row);
  out += ';';
  // The j field stays empty for other kinds, so every line has the same number of fields.
  if (row.kind == ExactRowKind::kIntermediate) out.appendInteger(row.j);
  out += ';';
  out += exactSideName(row.side);
  out += ';';
  out += inUnit ? *inUnit : row.error;
  out += ';';
  out += row.q2Error;
  out += row.certain ? ";true" : ";false";
  if (inside) out += row.inside ? ";true" : ";false";
}

// "[a0; a1, a2, ...]" wrapped to kTextWidth, continuation lines indented.
std::string wrappedTerms(const std::vector<BigInt>& terms, size_t indent) {
  // The "[" sits at the value's column, so counting starts one past the indent. Each piece carries
  // its punctuation: {3, 7, 15, 1} gives "[3; 7, 15, 1]", and a single term gives "[3]".
  std::string out = "[";
  size_t column = indent + 1;
  for (size_t i = 0; i < terms.size(); ++i) {
    std::string piece = integerText(terms[i]);
    piece += i + 1 == terms.size() ? "]" : (i == 0 ? ";" : ",");
    // A line breaks when the space and the piece would pass kTextWidth. Continuation lines start
    // at the indent, under the "[". The first piece never breaks, so one long term can run past
    // the width.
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
  appendIndex(out, row);
  if (row.kind == ExactRowKind::kIntermediate) {
    out += ',';
    out.appendInteger(row.j);
  }
}

// The length of appendKindText's text, without making it.
size_t kindTextLength(const ExactRow& row) {
  // appendTextRow pads the Kind column by the width minus this length, so it must count exactly
  // what appendKindText writes: "intermediate 3,2" gives 12 + 1 + 1 + 1 + 1 = 16.
  size_t length = std::string_view(exactKindName(row.kind)).size() + 1;
  length += row.kind == ExactRowKind::kShaped ? BigInt::integerTextLength(row.j)
                                              : std::to_string(row.index).size();  // short: no allocation
  if (row.kind == ExactRowKind::kIntermediate) length += 1 + BigInt::integerTextLength(row.j);
  return length;
}

// What the "Certified:" line says of an expression's result.
std::string certifiedText(const ExactResult& r) {
  const ExactExpressionFacts& e = *r.expression;
  // Possibly missing rows outweigh everything else, so this case is checked before Inside or
  // certification.
  if (e.rowsMayBeMissing) {
    return "no: at the precision cap, rows of the value may be missing from the list";
  }
  // With an interval of its own a row need not be certain; what is proven
  // is what each row says.
  if (r.reportInside) {
    return e.certified ? "yes, every row's Certain and Inside are proven"
                       : "no: at the precision cap, what is not proven reads no";
  }
  return e.certified ? "yes, every row is certain"
                     : "no: at the precision cap, the rows marked no are not proven";
}

void appendTextSummary(TextBuffer& out, const ExactResult& r) {
  // The optional lines come only with the options that make them.
  std::vector<std::pair<std::string, std::string>> lines;
  if (r.expression) lines.emplace_back("Expression:", r.expression->text);
  lines.emplace_back("Target:", r.target);
  lines.emplace_back(std::string("Interval (") + intervalName(r) + "):",
                     "[" + r.low + ", " + r.high + "]");
  // A placeholder; it is filled once the column is known.
  lines.emplace_back("Continued fraction:", std::string());
  const size_t termsLine = lines.size() - 1;
  lines.emplace_back(
      "Terms:", std::to_string(r.terms.size()) + ", certain " + std::to_string(r.certainTerms));
  lines.emplace_back("Simplest:", r.hasSimplest ? integerText(r.simplestNumerator) + "/" +
                                                      integerText(r.simplestDenominator)
                                                : std::string("none"));
  lines.emplace_back("Rows omitted:", integerText(r.rowsOmitted));
  if (r.side) lines.emplace_back("Side:", exactSideChoiceName(*r.side));
  if (r.maxNum) lines.emplace_back("Max num:", integerText(*r.maxNum));
  if (r.expression) {
    const ExactExpressionFacts& e = *r.expression;
    lines.emplace_back("Precision:", e.precisionDigits == 0
                                         ? std::string("exact (a rational)")
                                         : std::to_string(e.precisionDigits) + " digits");
    lines.emplace_back("Certified:", certifiedText(r));
  }
  // One space after the longest label: the values start in one column.
  size_t column = 0;
  // The column is the longest label plus one. "Continued fraction:" alone gives 20; "Interval
  // (truncated):" would give 22.
  for (const auto& [label, value] : lines) column = std::max(column, label.size() + 1);
  // Continuation lines of the terms indent to the same column, so wrapped terms stay under the
  // value column.
  lines[termsLine].second = wrappedTerms(r.terms, column);
  for (const auto& [label, value] : lines) appendLabelledLine(out, label, value, column);
  out += '\n';
}

// Column order for the header and for every row; Inside is last, so dropping it means counting one
// fewer column. kErrorColumn is the index of "Error".
const std::array<std::string_view, ExactTextColumns::kCount> kTextHeader = {
    "Num", "Den", "Kind", "Side", "Error", "q^2 Error", "Certain", "Inside"};
constexpr size_t kErrorColumn = 4;

// "Error (ppm)": the Error column names the unit it is told in.
std::string errorHeader(const std::optional<ExactErrorUnit>& unit) {
  if (!unit) return std::string(kTextHeader[kErrorColumn]);
  return std::string(kTextHeader[kErrorColumn]) + " (" + errorUnitName(unit->unit) + ")";
}

void appendSpaces(TextBuffer& out, size_t count) {
  for (size_t i = 0; i < count; ++i) out += ' ';
}

// Numbers right-aligned, words left-aligned, two spaces between columns, no
// padding after the last one.
void appendTextCells(TextBuffer& out, const ExactTextColumns& width,
                     const std::array<std::string_view, ExactTextColumns::kCount>& cells) {
  for (size_t c = 0; c < width.count(); ++c) {
    // Widths start at the header lengths and only grow in widen, so each cell fits its width. Num
    // and Den are padded before the text (right-aligned); later columns are padded after it,
    // except the last.
    const size_t pad = width[c] - cells[c].size();
    if (c > 0) out += "  ";
    if (c < 2) appendSpaces(out, pad);
    out += cells[c];
    if (c >= 2 && c + 1 < width.count()) appendSpaces(out, pad);
  }
  out += '\n';
}

// An undecided side makes the errors bounds: the table says so before each.
constexpr std::string_view kBoundMark = "<=";

// The "<=" mark counts toward the Error and q^2 Error widths in widen, and appendTextRow writes it
// before both of those cells.
size_t boundMarkLength(const ExactRow& row) {
  return row.side == ExactSide::kUndecided ? kBoundMark.size() : 0;
}

// A row as appendTextCells lays it out, with the numbers written in place.
void appendTextRow(TextBuffer& out, const ExactTextColumns& width, const ExactRow& row,
                   const std::string* inUnit) {
  // The numbers go straight into the buffer with no temporary strings; the widths must come from
  // widen over these same rows.
  appendSpaces(out, width[0] - BigInt::integerTextLength(row.numerator));
  out.appendInteger(row.numerator);
  out += "  ";
  appendSpaces(out, width[1] - BigInt::integerTextLength(row.denominator));
  out.appendInteger(row.denominator);
  out += "  ";
  appendKindText(out, row);
  appendSpaces(out, width[2] - kindTextLength(row));
  const std::array<std::string_view, 5> words = {exactSideName(row.side),
                                                 inUnit ? std::string_view(*inUnit) : row.error,
                                                 row.q2Error,
                                                 row.certain ? "yes" : "no",
                                                 row.inside ? "yes" : "no"};
  // The columns after Num, Den and Kind: four, or five with Inside. words[i] fills column i + 3.
  const size_t count = width.count() - 3;
  for (size_t i = 0; i < count; ++i) {
    out += "  ";
    // i = 1 and i = 2 are Error and q^2 Error; only undecided rows put the mark before them.
    const bool bound = (i == 1 || i == 2) && boundMarkLength(row) > 0;
    if (bound) out += kBoundMark;
    out += words[i];
    const size_t length = words[i].size() + (bound ? kBoundMark.size() : 0);
    if (i + 1 < count) appendSpaces(out, width[i + 3] - length);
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
constexpr Named<ExactSide> kSideNames[] = {{ExactSide::kBelow, "below"},
                                           {ExactSide::kAbove, "above"},
                                           {ExactSide::kExact, "exact"},
                                           {ExactSide::kUndecided, "undecided"}};
constexpr Named<ExactSideChoice> kSideChoiceNames[] = {{ExactSideChoice::kBelow, "below"},
                                                       {ExactSideChoice::kAbove, "above"},
                                                       {ExactSideChoice::kBoth, "both"}};
constexpr Named<ExactRowKind> kKindNames[] = {{ExactRowKind::kConvergent, "convergent"},
                                              {ExactRowKind::kIntermediate, "intermediate"},
                                              {ExactRowKind::kLimit, "limit"},
                                              {ExactRowKind::kShaped, "shaped"}};

// The name of a value; a value outside the table gets the last name.
template <typename Enum, size_t N>
const char* nameIn(const Named<Enum> (&table)[N], Enum value) {
  // A linear scan; a value not in the table gets the table's last name.
  for (const Named<Enum>& entry : table) {
    if (entry.value == value) return entry.name;
  }
  return table[N - 1].name;
}

template <typename Enum, size_t N>
bool valueIn(const Named<Enum> (&table)[N], std::string_view name, Enum& value) {
  // Names must match exactly, case included; `value` is left untouched when no name matches.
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

// A non-empty label takes priority over the digits meaning; the pointer returned lives only as
// long as `result`.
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

std::optional<ExactErrorUnit> exactErrorUnitOf(const ExactResult& result,
                                               std::optional<ErrorUnit> unit) {
  // No unit, or the absolute unit, means the plain error column. A target text the unit cannot
  // read, or a unit that reports a problem for that target, also gives nothing, and the plain
  // error is shown instead.
  if (!unit || *unit == ErrorUnit::kAbs) return std::nullopt;
  ExactErrorUnit out;
  out.unit = *unit;
  if (!unitTargetOfText(result.target, out.target)) return std::nullopt;
  if (!errorUnitProblem(out.unit, out.target).empty()) return std::nullopt;
  return out;
}

std::string exactErrorInUnit(const ExactErrorUnit& unit, const ExactRow& row) {
  // An undecided row's error is only a bound, so it is converted as a bound from row.error rather
  // than from the fraction itself.
  if (row.side == ExactSide::kUndecided) {
    return errorBoundInUnitText(unit.unit, row.numerator, row.denominator, row.error, unit.target);
  }
  return errorInUnitText(unit.unit, row.numerator, row.denominator, unit.target);
}

std::string_view exactCsvHeader() {
  return "num;den;kind;index;j;side;error;q2_error;certain";
}

std::string exactCsvHeaderLine(bool inside, std::optional<ErrorUnit> unit) {
  std::string header(exactCsvHeader());
  if (unit && *unit != ErrorUnit::kAbs) {
    // num;den;kind;index;j;side;error_ppm;...: the error column names its unit.
    const size_t end = header.find(";error;") + 6;
    header.insert(end, std::string("_") + errorUnitName(*unit));
  }
  if (inside) header += ";inside";
  return header;
}

std::string exactCsvLine(const ExactRow& row, bool inside) {
  TextBuffer out;
  appendCsvLine(out, row, inside);
  return std::string(out.view());
}

ExactTextColumns::ExactTextColumns(bool inside, std::optional<ExactErrorUnit> unit)
    : count_(inside ? kCount : kCount - 1), unit_(std::move(unit)) {
  // Widths start at the header lengths, so the headers always fit; the Error header may carry a
  // unit name and be longer.
  for (size_t c = 0; c < kCount; ++c) width_[c] = kTextHeader[c].size();
  width_[kErrorColumn] = errorHeader(unit_).size();
}

void ExactTextColumns::widen(const ExactRow& row) {
  // The cells follow kTextHeader's order. The error cell is measured from the same unit text row()
  // writes, plus the bound mark; yes and no are three and two characters.
  const std::array<size_t, kCount> cells = {BigInt::integerTextLength(row.numerator),
                                            BigInt::integerTextLength(row.denominator),
                                            kindTextLength(row),
                                            std::string_view(exactSideName(row.side)).size(),
                                            boundMarkLength(row) +
                                                (unit_ ? exactErrorInUnit(*unit_, row).size()
                                                       : row.error.size()),
                                            boundMarkLength(row) + row.q2Error.size(),
                                            row.certain ? 3u : 2u,
                                            row.inside ? 3u : 2u};
  for (size_t c = 0; c < kCount; ++c) width_[c] = std::max(width_[c], cells[c]);
}

ExactWriter::ExactWriter(ExactFormat format, Output output, ExactTextColumns columns,
                         std::optional<ErrorUnit> unit)
    : format_(format), output_(std::move(output)), columns_(std::move(columns)), unitAsked_(unit) {
  // The reserve leaves room for what one append adds after the buffer passes kChunk.
  buffer_.reserve(kChunk + kChunk / 4);
}

bool ExactWriter::summary(const ExactResult& result) {
  // These are set here and read by row(), so summary must come before any row.
  inside_ = result.reportInside;
  unit_ = exactErrorUnitOf(result, unitAsked_);
  switch (format_) {
    case ExactFormat::kJson:
      appendJsonSummary(buffer_, result, unit_);
      break;
    case ExactFormat::kCsv:
      // The header is built without Inside and ";inside" is added after it, which gives the same
      // line as passing `inside`.
      buffer_ += exactCsvHeaderLine(
          false, unit_ ? std::optional<ErrorUnit>(unit_->unit) : std::optional<ErrorUnit>());
      if (inside_) buffer_ += ";inside";
      buffer_ += '\n';
      break;
    case ExactFormat::kText: {
      appendTextSummary(buffer_, result);
      const std::string error = errorHeader(unit_);
      // The header shows the unit-named Error text, whose length the constructor already used for
      // the column width.
      std::array<std::string_view, ExactTextColumns::kCount> header = kTextHeader;
      header[kErrorColumn] = error;
      appendTextCells(buffer_, columns_, header);
      break;
    }
  }
  return flushIfFull();
}

bool ExactWriter::row(const ExactRow& row) {
  std::optional<std::string> inUnit;
  if (unit_) inUnit = exactErrorInUnit(*unit_, row);
  const std::string* unitText = inUnit ? &*inUnit : nullptr;
  switch (format_) {
    case ExactFormat::kJson:
      // The row count tells appendJsonRow whether this row needs a leading comma.
      appendJsonRow(buffer_, row, rowCount_ == 0, inside_, unitText);
      break;
    case ExactFormat::kCsv:
      appendCsvLine(buffer_, row, inside_, unitText);
      buffer_ += '\n';
      break;
    case ExactFormat::kText:
      appendTextRow(buffer_, columns_, row, unitText);
      break;
  }
  ++rowCount_;
  return flushIfFull();
}

bool ExactWriter::finish() {
  // An empty array closes right after its "["; otherwise the closing bracket goes on its own
  // indented line.
  if (format_ == ExactFormat::kJson) buffer_ += rowCount_ == 0 ? "]\n}\n" : "\n  ]\n}\n";
  // The remainder is sent even when it is under kChunk, but not after an earlier failure.
  if (!failed_ && buffer_.size() > 0) failed_ = !output_(buffer_.view());
  buffer_.clear();
  return !failed_;
}

bool ExactWriter::flushIfFull() {
  // After a failure, new text is discarded so the buffer does not grow, and each call keeps
  // returning false.
  if (failed_) {
    buffer_.clear();
    return false;
  }
  if (buffer_.size() < kChunk) return true;
  failed_ = !output_(buffer_.view());
  buffer_.clear();
  return !failed_;
}

bool streamExactOutput(std::string_view targetText, const ExactOptions& options, ExactFormat format,
                       const ExactWriter::Output& output, bool& written) {
  // Wraps the target text and options into a source that streams from streamExactApproximations.
  return streamExactOutput(
      [&](const std::function<void(const ExactResult&)>& onSummary, const ExactRowSink& onRow) {
        return streamExactApproximations(targetText, options, onSummary, onRow);
      },
      format, output, written);
}

bool streamExactOutput(const ExactSource& source, ExactFormat format,
                       const ExactWriter::Output& output, bool& written,
                       std::optional<ErrorUnit> unit) {
  // `written` stays false unless finish succeeds. The return value is the source's own, and false
  // leaves nothing written.
  written = false;
  ExactTextColumns columns;
  if (format == ExactFormat::kText) {
    // This first pass happens only for text: every row is measured before any row is written, so
    // the source runs twice and must give the same rows both times. The row callback returns true
    // to go on.
    const bool isTarget = source(
        [&](const ExactResult& r) {
          columns = ExactTextColumns(r.reportInside, exactErrorUnitOf(r, unit));
        },
               [&](const ExactRow& row) {
                 columns.widen(row);
                 return true;
               });
    if (!isTarget) return false;
  }
  ExactWriter writer(format, output, columns, unit);
  bool ok = true;
  const bool isTarget = source([&](const ExactResult& r) { ok = writer.summary(r); },
                               [&](const ExactRow& row) { return ok && (ok = writer.row(row)); });
  if (!isTarget) return false;
  // Success needs the summary, every row and the final flush all to have reached the output.
  written = ok && writer.finish();
  return true;
}

std::string formatExactResult(const ExactResult& result, ExactFormat format) {
  // All the rows are already in memory, so one pass over them sets the widths. The output only
  // appends to a string and never fails, and no error unit is passed.
  ExactTextColumns columns(result.reportInside);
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
