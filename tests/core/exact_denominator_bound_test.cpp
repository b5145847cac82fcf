// The exact stage's bound on the denominator where the logarithms of many
// terms of three limbs and more add up: [0; a, a, ...] with
// a = 10^18 + 999999999, whose second limb is 0 and third 999999999, so that
// two leading limbs would miss almost all of the third, 4.3e-10 of its
// logarithm; over 3,000 terms more than the margin of the estimate. GMP gives
// q_k.
#include <gmp.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/bigint_test_support.h"
#include "exact/exact_stage.h"

namespace {

class ExactDenominatorBound : public ::testing::Test {
 protected:
  static constexpr unsigned long kIndex = 3000;  // k

  void SetUp() override {
    mpz_inits(a_, qOlder_, qPrevious_, q_, nullptr);
    mpz_set_str(a_, "1000000000999999999", 10);
    // p / q of [0; a, ..., a] with k + 3 terms, for the target; q_{k-1} and
    // q_k on the way.
    mpz_t p, pOld, qOld, next;
    mpz_inits(p, pOld, qOld, next, nullptr);
    mpz_set_ui(pOld, 1);  // p_{-1} / q_{-1} = 1 / 0, p_0 / q_0 = 0 / 1
    mpz_set_ui(p, 0);
    mpz_set_ui(qOld, 0);
    mpz_set_ui(q_, 1);
    for (unsigned long i = 1; i <= kIndex + 3; ++i) {
      mpz_mul(next, a_, p);
      mpz_add(next, next, pOld);
      mpz_swap(pOld, p);
      mpz_swap(p, next);
      mpz_mul(next, a_, q_);
      mpz_add(next, next, qOld);
      mpz_swap(qOld, q_);
      mpz_swap(q_, next);
      if (i == kIndex - 1) mpz_set(qPrevious_, q_);
      if (i == kIndex) mpz_set(qOlder_, q_);  // q_k, kept aside
    }
    // The target: p / q cut to d decimals, 10^-d far below 1 / q^2, so that
    // its expansion starts with the same k + 2 terms (checked below).
    const size_t decimals = 2 * mpz_sizeinbase(q_, 10) + 2;
    mpz_ui_pow_ui(next, 10, decimals);
    mpz_mul(p, p, next);
    mpz_fdiv_q(p, p, q_);
    std::string digits = mpzText(p);
    target_ = "0." + std::string(decimals - digits.size(), '0') + digits;

    mpz_t remainder;
    mpz_init(remainder);
    mpz_set(pOld, next);  // t = p / 10^d: Euclid on (p, 10^d)
    for (unsigned long i = 0; i <= kIndex + 2; ++i) {
      mpz_fdiv_qr(qOld, remainder, p, pOld);
      if (i == 0) {
        EXPECT_EQ(mpz_sgn(qOld), 0);
      } else {
        ASSERT_EQ(mpz_cmp(qOld, a_), 0) << "term " << i;
      }
      mpz_swap(p, pOld);
      mpz_swap(pOld, remainder);
    }
    mpz_set(q_, qOlder_);
    mpz_clears(p, pOld, qOld, next, remainder, nullptr);
  }

  void TearDown() override { mpz_clears(a_, qOlder_, qPrevious_, q_, nullptr); }

  // The denominator of the last row under maxDen = q_k + offset.
  std::string lastDenominator(long offset, bool convergentsOnly) {
    mpz_t bound;
    mpz_init(bound);
    if (offset < 0) {
      mpz_sub_ui(bound, q_, static_cast<unsigned long>(-offset));
    } else {
      mpz_add_ui(bound, q_, static_cast<unsigned long>(offset));
    }
    ExactOptions options;
    options.meaning = DigitsMeaning::kExact;
    options.maxDen = BigInt::parseFixed(mpzText(bound), 0);
    options.maxRows = 1;
    options.convergentsOnly = convergentsOnly;
    mpz_clear(bound);
    const auto result = computeExactApproximations(target_, options);
    if (!result || result->rows.empty()) return "no rows";
    return BigInt::toIntegerText(result->rows.back().denominator);
  }

  mpz_t a_, qOlder_, qPrevious_, q_;  // q_{k-1} in qPrevious_, q_k in q_
  std::string target_;
};

// Each case is a test of its own: one exact run on a target of 114,000
// digits takes seconds, several times that under a sanitizer, and ctest runs
// the cases side by side.
enum class Expected { kBelowQk, kQk, kQPrevious };
struct LastRowCase {
  const char* name;
  long offset;  // maxDen = q_k + offset
  bool convergentsOnly;
  Expected expected;
};

// gtest names each case by its parameter; its name says it all.
void PrintTo(const LastRowCase& c, std::ostream* out) { *out << c.name; }

class LastRowAroundAConvergent : public ExactDenominatorBound,
                                 public ::testing::WithParamInterface<LastRowCase> {};

TEST_P(LastRowAroundAConvergent, OfManyLongTerms) {
  const LastRowCase& c = GetParam();
  const std::string qk = mpzText(q_);
  std::string expected;
  if (c.expected == Expected::kQk) {
    expected = qk;
  } else if (c.expected == Expected::kQPrevious) {
    expected = mpzText(qPrevious_);
  } else {
    mpz_t below;  // q_k - q_{k-1}: f(k, a - 1), the last intermediate before q_k
    mpz_init(below);
    mpz_sub(below, q_, qPrevious_);
    expected = mpzText(below);
    mpz_clear(below);
  }
  const std::string actual = lastDenominator(c.offset, c.convergentsOnly);
  EXPECT_TRUE(actual == expected) << "max-den = q_" << kIndex
                                  << (c.offset < 0   ? " - 1"
                                      : c.offset > 0 ? " + 1"
                                                     : "")
                                  << (c.convergentsOnly ? ", convergents only" : "")
                                  << ": last denominator has " << actual.size() << " digits"
                                  << (actual == qk ? " and is q_k" : "") << ", expected "
                                  << expected.size();
}

INSTANTIATE_TEST_SUITE_P(ExactDenominatorBound, LastRowAroundAConvergent,
                         ::testing::Values(LastRowCase{"QkMinusOne", -1, false, Expected::kBelowQk},
                                           LastRowCase{"Qk", 0, false, Expected::kQk},
                                           LastRowCase{"QkPlusOne", 1, false, Expected::kQk},
                                           LastRowCase{"QkMinusOneConvergentsOnly", -1, true,
                                                       Expected::kQPrevious}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
