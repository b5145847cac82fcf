// The Lehmer expansion against Euclid's algorithm run by GMP, one floor
// division per term.
#include "bigint/continued_fraction.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bigint_test_support.h"

namespace {

std::vector<std::string> gmpTerms(const BigInt& num, const BigInt& den) {
  mpz_t a, b, q, r;
  mpz_inits(a, b, q, r, nullptr);
  toMpz(a, num);
  toMpz(b, den);
  mpz_abs(a, a);
  mpz_abs(b, b);
  std::vector<std::string> terms;
  do {
    mpz_fdiv_qr(q, r, a, b);
    terms.push_back(mpzText(q));
    mpz_swap(a, b);
    mpz_swap(b, r);
  } while (mpz_sgn(b) != 0);
  mpz_clears(a, b, q, r, nullptr);
  return terms;
}

std::vector<std::string> ourTerms(const BigInt& num, const BigInt& den) {
  std::vector<std::string> texts;
  for (const BigInt& t : continuedFractionTerms(num, den))
    texts.push_back(BigInt::toIntegerText(t));
  return texts;
}

BigInt parse(const std::string& digits) {
  return BigInt::parseFixed(digits, 0);
}

}  // namespace

TEST(ContinuedFractionTerms, SmallCasesByHand) {
  struct Case {
    const char* num;
    const char* den;
    std::vector<std::string> terms;
  };
  const Case cases[] = {
      {"0", "7", {"0"}},
      {"5", "1", {"5"}},
      {"1", "2", {"0", "2"}},
      {"355", "113", {"3", "7", "16"}},
      {"314159", "100000", {"3", "7", "15", "1", "25", "1", "7", "4"}},
      {"-7", "2", {"3", "2"}},  // magnitudes only
      {"1", "1000000000000000000000000000001", {"0", "1000000000000000000000000000001"}},
      {"1000000000000000000000000000001",
       "1000000000000000000000000000000",
       {"1", "1000000000000000000000000000000"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ourTerms(parse(c.num), parse(c.den)), c.terms) << c.num << " / " << c.den;
  }
}

// Random fractions of 1 to 400 limbs, with planted large quotients (a run of
// zero limbs in the remainder) and common factors, against GMP.
TEST(ContinuedFractionTerms, AgreesWithGmpEuclid) {
  std::mt19937_64 rng(777);
  for (int i = 0; i < 300; ++i) {
    const size_t nd = 1 + rng() % (i % 3 == 0 ? 6 : 400);
    BigInt den = randomBigInt(rng, nd, false);
    BigInt num = randomBigInt(rng, 1 + rng() % (nd + 3), false);
    if (i % 7 == 0) {
      // num = den * (large) + small: a quotient far beyond a word.
      num = BigInt::add(BigInt::mul(den, randomBigInt(rng, 1 + rng() % 5, false)),
                        randomBigInt(rng, 1 + rng() % 3, false));
    }
    if (i % 11 == 0) {
      const BigInt factor = randomBigInt(rng, 1 + rng() % 20, false);
      num = BigInt::mul(num, factor);
      den = BigInt::mul(den, factor);
    }
    ASSERT_EQ(ourTerms(num, den), gmpTerms(num, den)) << toDecimal(num) << " / " << toDecimal(den);
  }
}

TEST(ContinuedFractionTerms, ConsecutiveFibonacciNumbersGiveOnes) {
  // Every quotient 1, the slowest case for Euclid: 2000 terms.
  BigInt a = BigInt::fromInt64(1), b = BigInt::fromInt64(1);
  for (int i = 0; i < 2000; ++i) {
    BigInt next = BigInt::add(a, b);
    a = std::move(b);
    b = std::move(next);
  }
  const auto terms = continuedFractionTerms(b, a);
  ASSERT_EQ(terms.size(), 2000u);
  for (size_t i = 0; i + 1 < terms.size(); ++i)
    ASSERT_EQ(BigInt::toIntegerText(terms[i]), "1") << i;
  EXPECT_EQ(BigInt::toIntegerText(terms.back()), "2");
}

// The product tree against the recurrence p_k = c_k p_{k-1} + p_{k-2} in GMP,
// for runs shorter and far longer than its leaves, with huge terms among them.
TEST(ConvergentOfTerms, AgreesWithTheRecurrence) {
  std::mt19937_64 rng(4242);
  for (size_t count : {1, 2, 16, 17, 100, 1000, 3001}) {
    std::vector<BigInt> terms;
    for (size_t i = 0; i < count; ++i) {
      terms.push_back(i % 97 == 5 ? randomBigInt(rng, 1 + rng() % 4, false)
                                  : BigInt::fromInt64(static_cast<int64_t>(rng() % 12) + (i > 0)));
    }
    mpz_t p0, p1, q0, q1, c;
    mpz_inits(p0, p1, q0, q1, c, nullptr);
    mpz_set_ui(p1, 1);  // p_{-1} = 1, p_{-2} = 0, q_{-1} = 0, q_{-2} = 1
    mpz_set_ui(q0, 1);
    for (const BigInt& term : terms) {
      toMpz(c, term);
      mpz_addmul(p0, p1, c);
      mpz_addmul(q0, q1, c);
      mpz_swap(p0, p1);
      mpz_swap(q0, q1);
    }
    BigInt p, q, pPrevious, qPrevious;
    convergentOfTerms(terms, count, p, q, pPrevious, qPrevious);
    EXPECT_TRUE(sameAsMpz(p, p1)) << count;
    EXPECT_TRUE(sameAsMpz(q, q1)) << count;
    EXPECT_TRUE(sameAsMpz(pPrevious, p0)) << count;
    EXPECT_TRUE(sameAsMpz(qPrevious, q0)) << count;
    mpz_clears(p0, p1, q0, q1, c, nullptr);
  }
}
