// The exact stage on any text up to 200 bytes, with any reading of the digits
// and a bound up to 2000: a result exactly when the normalised text is a plain
// decimal; then the rows are those of the definition, run by brute force in
// GMP rationals over every denominator, and the simplest fraction lies in the
// interval within max-den with no smaller denominator there, or none does.
#include <fuzzer/FuzzedDataProvider.h>
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "exact/exact_stage.h"
#include "target_text/target_text.h"

namespace {

void fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// v as an mpz, through its decimal digits.
void setMpz(mpz_t out, const BigInt& v) {
  mpz_set_str(out, BigInt::toIntegerText(v).c_str(), 10);
}

struct Fraction {
  std::string p, q;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const DigitsMeaning meanings[] = {DigitsMeaning::kTruncated, DigitsMeaning::kRounded,
                                    DigitsMeaning::kEither, DigitsMeaning::kExact};
  ExactOptions options;
  options.meaning = meanings[input.ConsumeIntegralInRange<int>(0, 3)];
  const int64_t maxDen = input.ConsumeIntegralInRange<int64_t>(1, 2000);
  options.maxDen = BigInt::fromInt64(maxDen);
  options.maxRows = 100000;
  std::string text = input.ConsumeRemainingBytesAsString();
  if (text.size() > 200) text.resize(200);

  const auto result = computeExactApproximations(text, options);
  const std::string normalized = normalizeTargetText(text);
  if (result.has_value() != isPlainDecimal(normalized)) fail("accepted targets");
  if (!result) return 0;

  // x = |t| = n / den, den = 10^d.
  std::string digits;
  size_t decimals = 0;
  bool afterPoint = false;
  for (char c : normalized) {
    if (c == '.') afterPoint = true;
    if (c < '0' || c > '9') continue;
    digits += c;
    decimals += afterPoint;
  }
  mpz_t n, den, p, e, best, scratch, lhs, rhs, lo, hi, twoDen;
  mpz_inits(n, den, p, e, best, scratch, lhs, rhs, lo, hi, twoDen, nullptr);
  mpz_set_str(n, digits.c_str(), 10);
  mpz_ui_pow_ui(den, 10, decimals);

  // The strict records over q = 1..maxDen, the nearest numerator with halves
  // up (x >= 0): p = floor((2qn + den) / (2 den)), error e / (q den).
  std::vector<Fraction> expected;
  long bestQ = 1;
  mpz_mul_ui(twoDen, den, 2);
  for (long q = 1; q <= maxDen; ++q) {
    mpz_mul_ui(scratch, n, 2 * static_cast<unsigned long>(q));
    mpz_add(scratch, scratch, den);
    mpz_fdiv_q(p, scratch, twoDen);
    mpz_mul_ui(e, n, static_cast<unsigned long>(q));
    mpz_submul(e, p, den);
    mpz_abs(e, e);
    mpz_mul_ui(lhs, e, static_cast<unsigned long>(bestQ));
    mpz_mul_ui(rhs, best, static_cast<unsigned long>(q));
    if (expected.empty() || mpz_cmp(lhs, rhs) < 0) {
      char* pText = mpz_get_str(nullptr, 10, p);
      expected.push_back({pText, std::to_string(q)});
      std::free(pText);
      mpz_set(best, e);
      bestQ = q;
    }
  }
  if (result->rows.size() != expected.size()) fail("row count");
  for (size_t i = 0; i < expected.size(); ++i) {
    std::string num = BigInt::toIntegerText(result->rows[i].numerator);
    if (!num.empty() && num[0] == '-') num.erase(0, 1);
    if (num != expected[i].p ||
        BigInt::toIntegerText(result->rows[i].denominator) != expected[i].q) {
      fail("rows");
    }
  }

  // The interval [lo, hi] / (2 den) and the simplest fraction a / b in it.
  const int offsets[4][2] = {{0, 2}, {-1, 1}, {-1, 2}, {0, 0}};
  const int* offset = offsets[static_cast<int>(options.meaning == DigitsMeaning::kTruncated ? 0
                                               : options.meaning == DigitsMeaning::kRounded ? 1
                                               : options.meaning == DigitsMeaning::kEither  ? 2
                                                                                            : 3)];
  mpz_mul_ui(lo, n, 2);
  mpz_set(hi, lo);
  if (offset[0] < 0) mpz_sub_ui(lo, lo, 1);
  mpz_add_ui(hi, hi, static_cast<unsigned long>(offset[1]));
  mpz_t a, b;
  mpz_inits(a, b, nullptr);
  // With none, no q up to max-den has a fraction there; else a / b, b <= max-den.
  mpz_set_si(b, maxDen + 1);
  if (result->hasSimplest) {
    setMpz(a, result->simplestNumerator);
    mpz_abs(a, a);
    setMpz(b, result->simplestDenominator);
    if (mpz_cmp_si(b, maxDen) > 0) fail("simplest beyond max-den");
    mpz_mul(lhs, a, twoDen);  // a / b >= lo / (2 den)  <=>  2 a den >= lo b
    mpz_mul(rhs, lo, b);
    if (mpz_cmp(lhs, rhs) < 0) fail("simplest below the interval");
    mpz_mul(rhs, hi, b);
    if (mpz_cmp(lhs, rhs) > 0) fail("simplest above the interval");
  }
  // No q < b has a fraction in the interval: the least p with p / q >=
  // lo / (2 den) is above hi / (2 den).
  for (unsigned long q = 1; mpz_cmp_ui(b, q) > 0; ++q) {
    mpz_mul_ui(scratch, lo, q);
    mpz_cdiv_q(p, scratch, twoDen);
    mpz_mul(lhs, p, twoDen);
    mpz_mul_ui(rhs, hi, q);
    if (mpz_cmp(lhs, rhs) <= 0) fail("a smaller denominator fits the interval");
  }
  mpz_clears(n, den, p, e, best, scratch, lhs, rhs, lo, hi, twoDen, a, b, nullptr);
  return 0;
}
