#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bigint/big_int.h"
#include "shapes/fraction_shapes.h"

// The exact stage ("Frazioni Esatte"): the best approximations of a decimal
// target by integer fractions of any size, straight from its continued
// fraction, each marked as certain or not for the digits given.

// What the digits of the target can mean, with u = 10^-d for d decimals.
enum class DigitsMeaning {
  kTruncated,  // [|t|, |t| + u]: the digits were cut
  kRounded,    // [|t| - u/2, |t| + u/2]: the digits were rounded
  kEither,     // [|t| - u/2, |t| + u]: right in both cases
  kExact,      // [|t|, |t|]: the decimal is the number
};

// Which fractions are rows: the best on both sides of the target (the
// default), or only those not above it (below) or not below it (above), each
// beating every fraction on its side with a smaller denominator. An exact hit
// belongs to both sides.
enum class ExactSideChoice { kBoth, kBelow, kAbove };

// An interval given by its ends instead of by what the digits mean, around
// the target's decimals |t| = P / 10^d: the ends are (2P + low) / (2 * 10^d)
// and (2P + high) / (2 * 10^d), low <= high. The rows stay those of t.
struct ExactInterval {
  BigInt low;
  BigInt high;
  std::string label;  // how the output names it: "tolerance", "interval", "ball"
};

inline constexpr uint64_t kDefaultExactMaxRows = 100000;
inline constexpr int32_t kDefaultExactMaxDenDigits = 30;  // max-den 10^30

struct ExactOptions {
  DigitsMeaning meaning = DigitsMeaning::kEither;
  BigInt maxDen = BigInt::mulPow10(BigInt::fromInt64(1), kDefaultExactMaxDenDigits);
  uint64_t maxRows = kDefaultExactMaxRows;  // at least 1
  bool convergentsOnly = false;
  // When given and set, no further row is made: the rows stop where they are
  // (a caller that cancels drops them).
  const std::atomic<bool>* cancel = nullptr;
  std::optional<ExactInterval> interval{};  // replaces `meaning` when given
  bool reportInside = false;                // each row says whether it lies in the interval
  ExactSideChoice side = ExactSideChoice::kBoth;
  std::optional<BigInt> maxNum{};  // |p| <= maxNum, when given
  // The target is only the centre of an interval known to hold the number
  // (an expression's ball): a row whose fraction lies in the interval has
  // no side, and its errors are bounds (ExactSide::kUndecided).
  bool targetIsBallCentre = false;
  // Denominators and numerators of another shape than 1 .. maxDen and all or
  // -maxNum .. maxNum: the rows come from a search over them instead
  // (shapes/shaped_rows.h), and maxDen, maxNum and convergentsOnly are unused.
  std::shared_ptr<const FractionShapes> shapes{};
  // The interval leaves out its ends: for "inside" and the simplest fraction.
  bool openInterval = false;
};

// kLimit: the numerator limit itself, N / 1, when even q = 1 has no row
// with |p| <= N otherwise. kShaped: a row of shaped denominators, not
// reduced, whose j counts the rows from 0 (index too, while an int holds it).
enum class ExactRowKind { kConvergent, kIntermediate, kLimit, kShaped };
// kUndecided: the fraction lies in the ball that holds the number
// (ExactOptions::targetIsBallCentre), so neither its side nor its error is
// known.
enum class ExactSide { kBelow, kAbove, kExact, kUndecided };

// One fraction: a convergent p_k / q_k or an intermediate fraction
// (p_{k-2} + j p_{k-1}) / (q_{k-2} + j q_{k-1}).
struct ExactRow {
  BigInt numerator;  // with the sign of the target
  BigInt denominator;
  ExactRowKind kind = ExactRowKind::kConvergent;
  int32_t index = 0;                   // k
  BigInt j;                            // intermediates only
  ExactSide side = ExactSide::kExact;  // against the target itself
  // |p/q - t| as "%.6e", cut; for an undecided side a bound instead, the
  // distance to the ball's farther end rounded up to those digits.
  std::string error;
  std::string q2Error;   // q^2 |p/q - t|, the same way
  bool certain = false;  // also a row of both ends of the interval
  bool inside = false;   // p/q lies in the interval (with reportInside)
};

// What the output says of an expression target, whose interval is a ball
// that holds its value.
struct ExactExpressionFacts {
  std::string text;             // the expression as given
  int64_t precisionDigits = 0;  // the working precision of the ball, 0 for an exact rational
  bool certified = false;       // the rows listed are the value's, every one certain
  // Not certified, though what each row says is proven: only that no row of
  // the value is missing from the list is not.
  bool rowsMayBeMissing = false;
};

struct ExactResult {
  std::string target;  // the normalised text
  DigitsMeaning meaning = DigitsMeaning::kEither;
  std::string low, high;      // the interval on |t|, as exact decimals
  std::vector<BigInt> terms;  // the continued fraction of |t|
  int64_t certainTerms = 0;   // terms shared by both ends of the interval
  // The fraction with the smallest denominator in the interval among those
  // within max-den, max-num and the side, the integer nearest t among
  // several (simplest_fraction.h); the numerator signed. None when no such
  // fraction lies in the interval, or none is proven to: a ball's value that
  // is not shown to be rational has no simplest fraction.
  bool hasSimplest = true;
  BigInt simplestNumerator;
  BigInt simplestDenominator = BigInt::fromInt64(1);
  BigInt rowsOmitted;  // the first rows left out by maxRows
  std::vector<ExactRow> rows;

  // Set only by the options that bring them, so that the output without
  // those options stays as it was.
  std::string intervalLabel;  // the interval's label, when it is not the digits' meaning
  bool reportInside = false;
  std::optional<ExactSideChoice> side;  // with a side other than both
  std::optional<BigInt> maxNum;
  std::optional<ExactExpressionFacts> expression;
};

// The exact stage on a target text, normalised as Stage 1 normalises it.
// Nothing when the normalised text is not a plain decimal number.
std::optional<ExactResult> computeExactApproximations(std::string_view targetText,
                                                      const ExactOptions& options);

// The exact stage on an exact rational numerator / denominator (denominator
// > 0, any size; the fraction need not be in lowest terms), whose continued
// fraction ends on the value. The target reads "num/den". Without an
// interval it is the point itself, so every row is certain; with one, its
// offsets are in half units of 1 / denominator, on |t| as for a decimal,
// and low and high read "(2P + offset)/(2 denominator)".
std::optional<ExactResult> computeExactRationalApproximations(const BigInt& numerator,
                                                              const BigInt& denominator,
                                                              const ExactOptions& options);

// How many rows the number numerator / denominator (denominator > 0, any
// sign, not necessarily in lowest terms) has under options' rules (max-den,
// side, max-num, convergents only), taken exactly: its interval and the
// digits' meaning play no part. The rows are counted, not made: one
// expansion of the number and the layout of its rows.
BigInt countExactRows(const BigInt& numerator, const BigInt& denominator,
                      const ExactOptions& options);
// The same with the expansion of |numerator| / denominator given, in the
// canonical form of continuedFractionTerms, by a caller that has a faster
// way to it.
BigInt countExactRows(const BigInt& numerator, const BigInt& denominator,
                      const std::vector<BigInt>& terms, const ExactOptions& options);

// The same without holding the rows: `onSummary` receives the result with no
// rows (everything else is known before the first row), then `onRow` each
// kept row in order, until it returns false (its output is gone, say). False,
// and no call, when the text is not a target.
using ExactRowSink = std::function<bool(const ExactRow&)>;
bool streamExactApproximations(std::string_view targetText, const ExactOptions& options,
                               const std::function<void(const ExactResult&)>& onSummary,
                               const ExactRowSink& onRow);
