// The error texts of FLINT integers, decided by 128-bit balls, against the
// same texts of the BigInt routines, which GMP checks (leading_digits_test):
// random operands, operands next to powers of ten and exact 7-digit values,
// where a digit boundary falls inside the ball and the exact routine decides.
#include "flint/flint_error_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bigint/leading_digits.h"
#include "flint/flint_text.h"

namespace {

void setRandom(fmpz* v, std::mt19937_64& rng, int maxDigits) {
  std::string digits(1, static_cast<char>('1' + rng() % 9));
  const int length = 1 + static_cast<int>(rng() % static_cast<uint64_t>(maxDigits));
  for (int i = 1; i < length; ++i) digits.push_back(static_cast<char>('0' + rng() % 10));
  fmpz_set_str(v, digits.c_str(), 10);
}

// 10^k + d for d in -1..1, or D 10^k for a 7-digit D: values on a boundary.
void setNearBoundary(fmpz* v, std::mt19937_64& rng) {
  const ulong k = rng() % 3000;
  fmpz_ui_pow_ui(v, 10, k);
  if (rng() % 2 == 0) {
    fmpz_add_si(v, v, static_cast<slong>(rng() % 3) - 1);
  } else {
    fmpz_mul_ui(v, v, 1000000 + rng() % 9000000);
  }
}

}  // namespace

TEST(FlintErrorText, AgreesWithTheBigIntTexts) {
  std::mt19937_64 rng(2828);
  Integer a, b;
  for (int round = 0; round < 3000; ++round) {
    if (rng() % 3 == 0) setNearBoundary(a.get(), rng);
    else setRandom(a.get(), rng, rng() % 2 ? 30 : 3000);
    if (rng() % 3 == 0) setNearBoundary(b.get(), rng);
    else setRandom(b.get(), rng, rng() % 2 ? 30 : 3000);
    if (rng() % 50 == 0) fmpz_zero(a.get());
    const int64_t shift = static_cast<int64_t>(rng() % 20000) - 10000;
    const BigInt x = bigIntOf(a.get()), y = bigIntOf(b.get());
    ASSERT_EQ(errorTextOfQuotient(a.get(), b.get(), shift), errorTextOfQuotient(x, y, shift))
        << digitsOf(a.get()) << " / " << digitsOf(b.get()) << " shift " << shift;
    ASSERT_EQ(errorTextOfProduct(a.get(), b.get(), shift), errorTextOfProduct(x, y, shift))
        << digitsOf(a.get()) << " * " << digitsOf(b.get()) << " shift " << shift;
  }
}
