#pragma once

#include <gmp.h>

#include <cstdint>
#include <random>
#include <string>

#include "bigint/big_int.h"

// Bridges between BigInt and GMP, the independent oracle of the arithmetic
// tests, and a generator of operands that stress the limb boundaries.

inline std::string toDecimal(const BigInt& v) {
  return BigInt::toFixed(v, 0, 0);
}

// mpz value of v, read through its decimal digits (the text routines are
// checked separately against GMP's own output).
inline void toMpz(mpz_t out, const BigInt& v) {
  mpz_set_ui(out, 0);
  for (size_t i = v.limbs.size(); i-- > 0;) {
    mpz_mul_ui(out, out, 1000000000);
    mpz_add_ui(out, out, v.limbs[i]);
  }
  if (v.sign < 0) mpz_neg(out, out);
}

// BigInt equal to an mpz value, built limb by limb by repeated division.
inline BigInt fromMpz(const mpz_t in) {
  BigInt r;
  r.limbs.clear();
  mpz_t m;
  mpz_init(m);
  mpz_abs(m, in);
  do {
    r.limbs.push_back(mpz_fdiv_q_ui(m, m, 1000000000));
  } while (mpz_sgn(m) != 0);
  r.sign = mpz_sgn(in) < 0 ? -1 : 1;
  mpz_clear(m);
  return r;
}

inline bool sameAsMpz(const BigInt& v, const mpz_t expected) {
  BigInt e = fromMpz(expected);
  return v.sign == e.sign && v.limbs == e.limbs;
}

inline std::string mpzText(const mpz_t v) {
  char* s = mpz_get_str(nullptr, 10, v);
  std::string text(s);
  void (*freeFunc)(void*, size_t);
  mp_get_memory_functions(nullptr, nullptr, &freeFunc);
  freeFunc(s, text.size() + 1);
  return text;
}

// Random canonical operand of `limbCount` limbs; limbs favour 0 and
// 999999999 so that carries and borrows run across long stretches.
inline BigInt randomBigInt(std::mt19937_64& rng, size_t limbCount, bool allowNegative = true) {
  BigInt r;
  r.limbs.resize(limbCount);
  const int flavour = static_cast<int>(rng() % 4);
  for (auto& limb : r.limbs) {
    const uint64_t pick = rng() % 8;
    if (flavour == 1 && pick < 5) {
      limb = 999999999;
    } else if (flavour == 2 && pick < 5) {
      limb = 0;
    } else if (pick == 0) {
      limb = 0;
    } else if (pick == 1) {
      limb = 999999999;
    } else {
      limb = rng() % BigInt::kBase;
    }
  }
  if (r.limbs.back() == 0) r.limbs.back() = 1 + rng() % (BigInt::kBase - 1);
  r.sign = allowNegative && (rng() & 1) ? -1 : 1;
  return r;
}
