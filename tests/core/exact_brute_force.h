#pragma once

#include <optional>
#include <string>
#include <vector>

// Independent answers for small targets x = n / den, by the definitions
// themselves in 128-bit integers: every denominator is tried, every error is
// compared by cross-multiplication.

using Int128 = __int128;

inline Int128 absolute(Int128 v) {
  return v < 0 ? -v : v;
}

inline std::string int128Text(Int128 v) {
  if (v == 0) return "0";
  const bool negative = v < 0;
  std::string digits;
  for (Int128 m = absolute(v); m > 0; m /= 10)
    digits.insert(digits.begin(), char('0' + int(m % 10)));
  if (negative) digits.insert(digits.begin(), '-');
  return digits;
}

inline Int128 floorDiv(Int128 a, Int128 b) {  // b > 0
  const Int128 q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

struct SmallFraction {
  Int128 p = 0;
  Int128 q = 1;
  bool operator==(const SmallFraction&) const = default;
};

// The integer nearest num / den (den > 0), halves away from zero.
inline Int128 roundHalfAway(Int128 num, Int128 den) {
  const Int128 r = (2 * absolute(num) + den) / (2 * den);
  return num < 0 ? -r : r;
}

// The strict records of |num/den - p/q| over q = 1..maxQ, p the nearest
// numerator (halves away from zero).
inline std::vector<SmallFraction> bruteForceRows(Int128 num, Int128 den, Int128 maxQ) {
  std::vector<SmallFraction> rows;
  Int128 bestE = -1, bestQ = 1;
  for (Int128 q = 1; q <= maxQ; ++q) {
    const Int128 p = roundHalfAway(q * num, den);
    const Int128 e = absolute(q * num - p * den);  // error = e / (q den)
    if (bestE < 0 || e * bestQ < bestE * q) {
      rows.push_back({p, q});
      bestE = e;
      bestQ = q;
    }
  }
  return rows;
}

// Euclid's terms of num / den (den > 0), floor division for a negative num.
inline std::vector<Int128> bruteForceTerms(Int128 num, Int128 den) {
  std::vector<Int128> terms;
  while (den != 0) {
    const Int128 a = floorDiv(num, den);
    terms.push_back(a);
    const Int128 r = num - a * den;
    num = den;
    den = r;
  }
  return terms;
}

// num / den (both > 0) as printf's "%.6e" would print it with the digits cut.
inline std::string bruteForceScientific(Int128 num, Int128 den) {
  if (num == 0) return "0.000000e+00";
  int exponent = 0;
  while (num >= 10 * den) {
    den *= 10;
    ++exponent;
  }
  while (num < den) {
    num *= 10;
    --exponent;
  }
  std::string text;
  for (int i = 0; i < 7; ++i) {
    text += char('0' + int(num / den));
    num = num % den * 10;
    if (i == 0) text += '.';
  }
  text += exponent < 0 ? "e-" : "e+";
  const std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
  if (e.size() < 2) text += '0';
  return text.append(e);
}

// The simplest fraction of [lo / den, hi / den] (den > 0) by trying every
// q = 1..maxQ: the least q with a p in [ceil(lo q / den), floor(hi q / den)]
// and |p| <= maxP, and among those p the one nearest tNum / tDen (tDen > 0,
// halves away from zero). Nothing when no q up to maxQ has one. `count`,
// when given, receives how many p that q had.
inline std::optional<SmallFraction> bruteForceSimplest(Int128 lo, Int128 hi, Int128 den,
                                                       Int128 tNum, Int128 tDen, Int128 maxQ,
                                                       Int128 maxP, Int128* count = nullptr) {
  for (Int128 q = 1; q <= maxQ; ++q) {
    Int128 least = -floorDiv(-lo * q, den), most = floorDiv(hi * q, den);
    if (least < -maxP) least = -maxP;
    if (most > maxP) most = maxP;
    if (least > most) continue;
    if (count != nullptr) *count = most - least + 1;
    Int128 p = roundHalfAway(tNum * q, tDen);
    p = p < least ? least : (p > most ? most : p);
    return SmallFraction{p, q};
  }
  return std::nullopt;
}
