/*
 * Shared checks for the fuzz targets. checkCanonical enforces the BigInt form: at least one limb,
 * each limb below kBase, no high zero limb, and a sign of +1 or -1 with zero always positive.
 * checkEquals applies that check, converts through toMpz and aborts on a mismatch after printing
 * both values.
 */
#pragma once

#include <gmp.h>

#include <cstdio>
#include <cstdlib>

#include "bigint/big_int.h"

// Shared by the fuzz targets: the canonical-form check and the conversions
// between BigInt and GMP's mpz, the independent oracle.

inline void fuzzFail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

inline void checkCanonical(const BigInt& v) {
  if (v.limbs.empty()) fuzzFail("no limbs");
  if (v.sign != 1 && v.sign != -1) fuzzFail("sign not +1 or -1");
  for (uint64_t limb : v.limbs) {
    if (limb >= BigInt::kBase) fuzzFail("limb at or above the base");
  }
  if (v.limbs.size() > 1 && v.limbs.back() == 0) fuzzFail("high zero limb");
  if (v.limbs.size() == 1 && v.limbs[0] == 0 && v.sign != 1) fuzzFail("negative zero");
}

inline void toMpz(const BigInt& v, mpz_t out) {
  mpz_set_ui(out, 0);
  // Limbs are least significant first, so Horner's rule runs from the top limb down.
  for (size_t i = v.limbs.size(); i-- > 0;) {
    mpz_mul_ui(out, out, BigInt::kBase);
    mpz_add_ui(out, out, v.limbs[i]);
  }
  if (v.sign < 0) mpz_neg(out, out);
}

inline void checkEquals(const BigInt& ours, const mpz_t expected, const char* what) {
  checkCanonical(ours);
  mpz_t got;
  mpz_init(got);
  toMpz(ours, got);
  if (mpz_cmp(got, expected) != 0) {
    gmp_fprintf(stderr, "%s: got %Zd expected %Zd\n", what, got, expected);
    fuzzFail(what);
  }
  // Reached only on a match, since fuzzFail aborts.
  mpz_clear(got);
}
