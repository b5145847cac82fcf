/*
 * Renders the rows of a simultaneous approximation as text, CSV or JSON. Measures and errors are
 * exact rationals printed by cutScientificText as seven truncated significant digits with an
 * exponent. Numerators come out whole through digitsOf. The cents and steps figures appear only
 * when the heading carries centsPerUnit; they pass through doubles and are rounded.
 * formatSimultaneous picks the first kept row once, so each format drops the same leading rows.
 */
#include "simultaneous/simultaneous_output.h"

#include <cmath>
#include <cstdio>

#include "flint/flint_text.h"
#include "textout/aligned_table.h"
#include "textout/json_string.h"
#include "textout/text_buffer.h"

// Works on |v| as a over b, so each floor division truncates toward zero whatever the sign, and
// the minus is put back at the end. Zero has no decimal exponent to search for and returns at
// once.
std::string cutScientificText(const fmpq* v) {
  if (fmpq_is_zero(v)) return "0.000000e+00";
  Integer a, b, scaled, digits, power;
  if (fmpq_sgn(v) < 0) {
    setNegated(a.get(), fmpq_numref(v));
  } else {
    fmpz_set(a.get(), fmpq_numref(v));
  }
  fmpz_set(b.get(), fmpq_denref(v));
  // The decimal exponent e with 10^e <= |v| < 10^(e+1): a guess from the
  // lengths, corrected until the seven leading digits are seven.
  long e = static_cast<long>(fmpz_sizeinbase(a.get(), 10)) -
           static_cast<long>(fmpz_sizeinbase(b.get(), 10));
  std::string text;
  // Each pass takes floor(|v| 10^(6-e)) and counts its digits. Seven means e is right; more or
  // fewer moves e by one. For v = 1/8 the guess e = 0 gives 125000, six digits, so e becomes -1,
  // and 1250000 then reads 1.250000e-01.
  for (;;) {
    const long shift = 6 - e;
    fmpz_one(power.get());
    Integer ten;
    fmpz_one(ten.get());
    fmpz_mul_ui(ten.get(), ten.get(), 10);
    fmpz_pow_ui(power.get(), ten.get(), static_cast<ulong>(shift < 0 ? -shift : shift));
    // For a negative shift, 10^shift would be a fraction, so the power multiplies the denominator
    // instead and the division stays an integer floor.
    if (shift >= 0) {
      fmpz_mul(scaled.get(), a.get(), power.get());
      fmpz_fdiv_q(digits.get(), scaled.get(), b.get());
    } else {
      fmpz_mul(scaled.get(), b.get(), power.get());
      fmpz_fdiv_q(digits.get(), a.get(), scaled.get());
    }
    text = digitsOf(digits.get());
    if (text.size() > 7) {
      ++e;
    } else if (text.size() < 7) {
      --e;
    } else {
      break;
    }
  }
  // Signed and at least two digits wide, as %e prints it: e = -1 gives "e-01" and e = 123 gives
  // "e+123".
  char exponent[32];
  std::snprintf(exponent, sizeof exponent, "e%c%02lld", e < 0 ? '-' : '+',
                static_cast<long long>(e < 0 ? -e : e));
  std::string result;
  if (fmpq_sgn(v) < 0) result += '-';
  result += text[0];
  result += '.';
  result.append(text, 1, std::string::npos);
  result += exponent;
  return result;
}

namespace {

// The double nearest the midpoint of a 128-bit Arb ball around v. It is used only for the cents
// and steps figures, which are printed rounded, unlike the truncated scientific ones.
double nearest(const fmpq* v) {
  ArbBall b;
  arb_set_fmpq(b.get(), v, 128);
  return arf_get_d(arb_midref(b.get()), ARF_RND_NEAR);
}

std::string fixedText(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  // A value that rounds to zero is no signed figure.
  std::string s = text;
  // Every format passed here begins with '+', so s[0] is the sign. A result such as "-0.000"
  // becomes "+0.000".
  if (s.find_first_not_of("+-0.") == std::string::npos) s[0] = '+';
  return s;
}

// Each interval's error in cents, 1200 log2(P) (p_i/q - x_i), and in steps,
// q x_i - p_i, rounded as the tables of temperaments give them.
std::string centsText(const SimultaneousRow& row, size_t i, double centsPerUnit) {
  return fixedText("%+.3f", nearest(row.errors[i].get()) * centsPerUnit);
}
std::string stepsText(const SimultaneousRow& row, size_t i) {
  // The error is p/q - x; negated and scaled by q it becomes q x - p.
  return fixedText("%+.4f", -nearest(row.errors[i].get()) * static_cast<double>(row.den));
}

// "prefix" and i, such as ";num_2" or "Error 2".
std::string numbered(const char* prefix, size_t i) {
  std::string s(prefix);
  s += std::to_string(i);
  return s;
}

const char* measureName(SimultaneousMeasure m) {
  return m == SimultaneousMeasure::kError ? "error" : "distance";
}

std::string joined(const std::vector<std::string>& items, const char* separator) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) s += (i ? separator : "") + items[i];
  return s;
}

}  // namespace

std::string formatSimultaneous(const SimultaneousResult& result, const SimultaneousHeading& heading,
                               ExactFormat format) {
  // d is taken from the heading's targets and fixes how many numerator, error, cents and steps
  // columns each format has.
  const size_t d = heading.targets.size();
  const size_t total = result.rows.size();
  // Only the last maxRows rows are kept when maxRows is set and exceeded. For 10 rows and maxRows
  // 3, first = 7: rows 7 to 9 are written, and 7 is reported as omitted. With maxRows 0, first
  // stays 0.
  const size_t first = heading.maxRows != 0 && total > heading.maxRows
                           ? total - static_cast<size_t>(heading.maxRows)
                           : 0;
  const bool edo = heading.centsPerUnit.has_value();
  TextBuffer out;
  // One header line, then one line per kept row in the header's column order. The cents and steps
  // columns exist only when centsPerUnit is set.
  if (format == ExactFormat::kCsv) {
    out += "den";
    for (size_t i = 1; i <= d; ++i) out += numbered(";num_", i);
    out += ";measure";
    for (size_t i = 1; i <= d; ++i) out += numbered(";error_", i);
    for (size_t i = 1; edo && i <= d; ++i) out += numbered(";cents_", i);
    for (size_t i = 1; edo && i <= d; ++i) out += numbered(";steps_", i);
    out += ";certain\n";
    for (size_t r = first; r < total; ++r) {
      const SimultaneousRow& row = result.rows[r];
      out += std::to_string(row.den);
      for (const Integer& p : row.nums) {
        out += ';';
        out += digitsOf(p.get());
      }
      {
        out += ';';
        out += cutScientificText(row.measure.get());
      }
      for (const Rational& e : row.errors) {
        out += ';';
        out += cutScientificText(e.get());
      }
      for (size_t i = 0; edo && i < d; ++i) {
        out += ';';
        out += centsText(row, i, *heading.centsPerUnit);
      }
      for (size_t i = 0; edo && i < d; ++i) {
        out += ';';
        out += stepsText(row, i);
      }
      out += row.certain ? ";true\n" : ";false\n";
    }
  } else if (format == ExactFormat::kJson) {
    // Writes a JSON array in which every item is emitted as a JSON string, so den, numerators and
    // figures all appear quoted.
    auto list = [&](const std::vector<std::string>& items) {
      out += "[";
      for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        appendJsonString(out, items[i]);
      }
      out += "]";
    };
    out += "{\n  \"targets\": ";
    list(heading.targets);
    out += ",\n  \"weights\": ";
    list(heading.weights);
    out += ",\n  \"measure\": \"";
    out += measureName(heading.measure);
    out += "\",\n";
    // The rows_omitted key is written only when leading rows were actually dropped.
    if (first > 0) {
      out += "  \"rows_omitted\": ";
      out += std::to_string(first);
      out += ",\n";
    }
    out += "  \"rows\": [";
    for (size_t r = first; r < total; ++r) {
      const SimultaneousRow& row = result.rows[r];
      std::vector<std::string> nums, errors, cents, steps;
      for (const Integer& p : row.nums) nums.push_back(digitsOf(p.get()));
      for (const Rational& e : row.errors) errors.push_back(cutScientificText(e.get()));
      for (size_t i = 0; edo && i < d; ++i) {
        cents.push_back(centsText(row, i, *heading.centsPerUnit));
        steps.push_back(stepsText(row, i));
      }
      // Each row object starts on its own line, separated from the previous one by a comma.
      out += r == first ? "\n    " : ",\n    ";
      out += "{\"den\": \"";
      out += std::to_string(row.den);
      out += "\", \"nums\": ";
      list(nums);
      out += ", \"measure\": \"";
      out += cutScientificText(row.measure.get());
      out += "\", \"errors\": ";
      list(errors);
      if (edo) {
        out += ", \"cents\": ";
        list(cents);
        out += ", \"steps\": ";
        list(steps);
      }
      out += row.certain ? ", \"certain\": true}" : ", \"certain\": false}";
    }
    // The closing bracket gets its own line only when some row was written, so an empty list reads
    // "[]".
    out += total > first ? "\n  ],\n" : "],\n";
    out += result.certified ? "  \"certified\": true\n}\n" : "  \"certified\": false\n}\n";
  } else {
    // Labels are padded to 14 columns; a blank line then separates the heading from the aligned
    // table.
    constexpr size_t kLabelWidth = 14;
    appendLabelledLine(out, "Targets:", joined(heading.targets, "; "), kLabelWidth);
    appendLabelledLine(out, "Weights:", joined(heading.weights, "; "), kLabelWidth);
    appendLabelledLine(out, "Measure:", measureName(heading.measure), kLabelWidth);
    if (first > 0) appendLabelledLine(out, "Rows omitted:", std::to_string(first), kLabelWidth);
    appendLabelledLine(out, "Certified:",
                       result.certified ? "yes, every row is certain and none is missing"
                                        : "no, some row may be uncertain or missing",
                       kLabelWidth);
    out += "\n";
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> header{"Den"};
    for (size_t i = 1; i <= d; ++i) header.push_back(numbered("Num ", i));
    header.push_back("Measure");
    for (size_t i = 1; i <= d; ++i) header.push_back(numbered("Error ", i));
    for (size_t i = 1; edo && i <= d; ++i) header.push_back(numbered("Cents ", i));
    for (size_t i = 1; edo && i <= d; ++i) header.push_back(numbered("Steps ", i));
    header.push_back("Certain");
    table.push_back(std::move(header));
    for (size_t r = first; r < total; ++r) {
      const SimultaneousRow& row = result.rows[r];
      std::vector<std::string> cells{std::to_string(row.den)};
      for (const Integer& p : row.nums) cells.push_back(digitsOf(p.get()));
      cells.push_back(cutScientificText(row.measure.get()));
      for (const Rational& e : row.errors) cells.push_back(cutScientificText(e.get()));
      for (size_t i = 0; edo && i < d; ++i)
        cells.push_back(centsText(row, i, *heading.centsPerUnit));
      for (size_t i = 0; edo && i < d; ++i) cells.push_back(stepsText(row, i));
      cells.push_back(row.certain ? "yes" : "no");
      table.push_back(std::move(cells));
    }
    // 1 + d is the count of leading columns, Den and the numerators, handed to the table writer.
    appendAlignedTable(out, table, 1 + d);
  }
  return std::string(out.view());
}
