// BigInt arithmetic against GMP on operands decoded from the input.
#include <fuzzer/FuzzedDataProvider.h>

#include "big_int_check.h"

namespace {

// A canonical operand: sign, up to 300 limbs, with limbs biased towards the
// edges 0 and 999999999 where carries and quotient corrections happen.
BigInt consumeOperand(FuzzedDataProvider& input) {
  BigInt v;
  const bool negative = input.ConsumeBool();
  const size_t count = input.ConsumeIntegralInRange<size_t>(1, 300);
  // The limbs start empty, so the vector holds only what the loop below pushes.
  v.limbs.clear();
  // The loop stops as soon as the input runs out, so an operand can have fewer limbs than `count`,
  // or none at all.
  for (size_t i = 0; i < count && input.remaining_bytes() > 0; ++i) {
    // Selectors 0 and 1 pick the edge limbs, a quarter of the time each. Selectors 2 and 3 fall to
    // the default, so half the limbs are any value below kBase.
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
      case 0: v.limbs.push_back(0); break;
      case 1: v.limbs.push_back(BigInt::kBase - 1); break;
      default: v.limbs.push_back(input.ConsumeIntegralInRange<uint64_t>(0, BigInt::kBase - 1));
    }
  }
  // Limbs are empty only when the bytes ran out before the first limb. A single 0 limb then makes
  // the operand zero.
  if (v.limbs.empty()) v.limbs.push_back(0);
  v.sign = negative ? -1 : 1;
  // trim runs after the sign is set, so checkCanonical in the fuzz entry sees the operand exactly
  // as trim leaves a signed value, negative zero input included.
  BigInt::trim(v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // Values 0 to 4 pick an operation each; 5 falls to the default branch, divScaled.
  const int operation = input.ConsumeIntegralInRange<int>(0, 5);
  const BigInt a = consumeOperand(input);
  const BigInt b = consumeOperand(input);
  checkCanonical(a);
  checkCanonical(b);

  // `scaled` is used only by mulPow10 and divScaled, but all four are initialised here and cleared
  // at the end on every path.
  mpz_t za, zb, expected, scaled;
  mpz_inits(za, zb, expected, scaled, nullptr);
  toMpz(a, za);
  toMpz(b, zb);

  switch (operation) {
    case 0:
      mpz_add(expected, za, zb);
      checkEquals(BigInt::add(a, b), expected, "add");
      break;
    case 1:
      mpz_sub(expected, za, zb);
      checkEquals(BigInt::sub(a, b), expected, "sub");
      break;
    case 2: {
      const uint64_t f = input.ConsumeIntegralInRange<uint64_t>(0, BigInt::kBase - 1);
      mpz_mul_ui(expected, za, f);
      checkEquals(BigInt::mulSmall(a, f), expected, "mulSmall");
      break;
    }
    case 3: {
      // The lower bound of 1 keeps the divisor nonzero for mpz_tdiv_q_ui, which truncates toward
      // zero. For example, -7 / 2 gives -3.
      const uint64_t d = input.ConsumeIntegralInRange<uint64_t>(1, 18446744073ULL);
      mpz_tdiv_q_ui(expected, za, d);
      checkEquals(BigInt::divSmall(a, d), expected, "divSmall");
      break;
    }
    case 4: {
      // For k <= 0, expected stays equal to a, so mulPow10 must leave a unchanged. For k = 3 and a
      // = 5, expected is 5000.
      const int32_t k = input.ConsumeIntegralInRange<int32_t>(-20, 200);
      mpz_set(expected, za);
      if (k > 0) {
        mpz_ui_pow_ui(scaled, 10, static_cast<unsigned long>(k));
        mpz_mul(expected, za, scaled);
      }
      checkEquals(BigInt::mulPow10(a, k), expected, "mulPow10");
      break;
    }
    default: {
      const int32_t k = input.ConsumeIntegralInRange<int32_t>(-20, 3000);
      // Here `expected` briefly holds 10^k and `scaled` holds a * 10^k. Then `expected` is
      // overwritten with the quotient.
      mpz_set(scaled, za);
      if (k > 0) {
        mpz_ui_pow_ui(expected, 10, static_cast<unsigned long>(k));
        mpz_mul(scaled, za, expected);
      }
      // A zero divisor is expected to give 0 instead of a division.
      if (mpz_sgn(zb) == 0) {
        mpz_set_ui(expected, 0);
      } else {
        // The quotient truncates toward zero. For a = -7, b = 2, k = 1 it is -70 / 2 = -35.
        mpz_tdiv_q(expected, scaled, zb);
      }
      checkEquals(BigInt::divScaled(a, b, k), expected, "divScaled");
      break;
    }
  }
  mpz_clears(za, zb, expected, scaled, nullptr);
  return 0;
}
