#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A signed integer of unlimited size in base 10^9, least significant limb
// first. A value X "at scale k" stands for the real number X / 10^k.
//
// Canonical form: at least one limb, no high zero limb except for zero, zero
// is one limb 0 with sign +1, every limb below kBase. Every operation returns
// canonical values; a negated zero (sign -1) is accepted as the second operand
// of add() and never returned.
struct BigInt {
  static constexpr uint64_t kBase = 1000000000;

  int32_t sign = 1;
  std::vector<uint64_t> limbs{0};

  static BigInt fromInt64(int64_t v);
  static BigInt fromUint64(uint64_t v);
  static bool isZero(const BigInt& a);
  static void trim(BigInt& a);

  static int compareMagnitude(const BigInt& a, const BigInt& b);
  // |a| as a machine word, when it is below 2^64.
  static std::optional<uint64_t> magnitudeWord(const BigInt& a);
  // The number of decimal digits of |a|; 1 for zero.
  static size_t digitCount(const BigInt& a);
  static BigInt addMagnitude(const BigInt& a, const BigInt& b);
  static BigInt subMagnitude(const BigInt& a, const BigInt& b);
  static BigInt add(const BigInt& a, const BigInt& b);
  static BigInt sub(const BigInt& a, const BigInt& b);

  // a += sign * b (sign +1 or -1) in place: a keeps its storage, and the cost
  // is that of b's limbs from its lowest non-zero one and of the carries, not
  // of the whole of a, unless the sum changes a's sign.
  static void addInPlace(BigInt& a, int32_t sign, const BigInt& b);
  // a * b, exact, schoolbook (quadratic in the limb counts).
  static BigInt mul(const BigInt& a, const BigInt& b);
  // The largest word that mulSmall and divSmall take: 2^64 div 10^9, so that
  // a limb times the word plus a carry, or a remainder times 10^9 plus a
  // limb, stays below 2^64.
  static constexpr uint64_t kMaxSmallWord = 18446744073;
  // a * f for f in 0..kMaxSmallWord: one pass over the limbs; factors of
  // 10^9 and more carry into a second new limb.
  static BigInt mulSmall(const BigInt& a, uint64_t f);
  // a * f for any f in 0..2^64 - 1: f split at 10^9 into two small words.
  static BigInt mulWord(const BigInt& a, uint64_t f);
  // a / d truncated toward zero, for d in 1..kMaxSmallWord; abs(a) mod d in
  // *remainder when given.
  static BigInt divSmall(const BigInt& a, uint64_t d, uint64_t* remainder = nullptr);
  // acc += a * f on magnitudes (acc, a, f >= 0), in place: one pass when f
  // is one limb. The step of a continued-fraction recurrence.
  static void addMulInPlace(BigInt& acc, const BigInt& a, const BigInt& f);
  // acc -= a * f on magnitudes, for acc >= a * f >= 0, in place.
  static void subMulInPlace(BigInt& acc, const BigInt& a, const BigInt& f);
  // a * 10^k; a copy of a for k <= 0.
  static BigInt mulPow10(const BigInt& a, int32_t k);
  // (a * 10^k) / b truncated toward zero (a / b for k <= 0); zero when b is zero.
  static BigInt divScaled(const BigInt& a, const BigInt& b, int32_t k);
  // abs(a) div abs(b), with abs(a) mod abs(b) in `remainder`; both sign +1 and
  // canonical. Lets a caller carry a quotient forward (remainder * 10^k / b
  // continues the digits of a / b). A zero b gives zero for both, as
  // divScaled does; `remainder` may be the same object as a or b.
  static BigInt divRemMagnitude(const BigInt& a, const BigInt& b, BigInt& remainder);

  // "-"? and the digits of an integer, with no point: "-42", "0".
  static std::string toIntegerText(const BigInt& v);
  // The same digits appended to `out`.
  static void appendIntegerText(std::string& out, const BigInt& v);
  // The length of that text, and the text written at `out` (that many bytes,
  // no terminator); returns the end.
  static size_t integerTextLength(const BigInt& v);
  static char* writeIntegerText(char* out, const BigInt& v);
  // "-"?, integer digits, ".", min(decimals, scale) fraction digits, cut not rounded.
  static std::string toFixed(const BigInt& v, int32_t scale, int32_t decimals);
  // Lenient: never fails; white space ignored, "," as ".", non-digits dropped.
  static BigInt parseFixed(std::string_view text, int32_t scale);
};
