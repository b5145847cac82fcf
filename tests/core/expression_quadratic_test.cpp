// A certified list is the whole list: on x = sqrt(n) / k, whose rows GMP
// decides exactly. The side of p/q is the sign of n q^2 - k^2 p^2, and of two
// fractions a < x < b the nearer is a exactly when 4 n < k^2 (a + b)^2 (with
// the common denominator squared out). The expansion comes exactly from the
// quadratic-irrational recurrence, and every record of |x - p/q| is a
// convergent or an intermediate fraction, so walking those in order of
// denominator and keeping the strict records gives the rows; a walk over
// every denominator checks that on small bounds. Ties cannot occur: x is
// irrational.
#include <gmp.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "real_interval/expression_stage.h"
#include "real_interval/real_interval_stage.h"

namespace {

// An mpz_t that frees itself.
class Mpz {
 public:
  Mpz() { mpz_init(v_); }
  explicit Mpz(long value) { mpz_init_set_si(v_, value); }
  Mpz(const Mpz& other) { mpz_init_set(v_, other.v_); }
  Mpz& operator=(const Mpz& other) {
    mpz_set(v_, other.v_);
    return *this;
  }
  ~Mpz() { mpz_clear(v_); }
  mpz_ptr get() { return v_; }
  mpz_srcptr get() const { return v_; }
  std::string text() const {
    std::vector<char> buffer(mpz_sizeinbase(v_, 10) + 2);
    mpz_get_str(buffer.data(), 10, v_);
    return buffer.data();
  }

 private:
  mpz_t v_;
};

struct Fraction {
  Mpz p, q;
};

class QuadraticOracle {
 public:
  QuadraticOracle(long n, long k) : n_(n), k_(k) {}

  // The sign of x - p/q, for p >= 0: n q^2 - k^2 p^2.
  int sideOf(const Fraction& f) const {
    Mpz left, right;
    mpz_mul(left.get(), f.q.get(), f.q.get());
    mpz_mul_si(left.get(), left.get(), n_);
    mpz_mul(right.get(), f.p.get(), f.p.get());
    mpz_mul_si(right.get(), right.get(), k_ * k_);
    return mpz_cmp(left.get(), right.get());
  }

  // |x - a| < |x - b|.
  bool nearer(const Fraction& a, const Fraction& b) const {
    const int sa = sideOf(a), sb = sideOf(b);
    if ((sa > 0) == (sb > 0)) {
      // One side: the larger fraction is nearer below x, the smaller above.
      Mpz left, right;
      mpz_mul(left.get(), a.p.get(), b.q.get());
      mpz_mul(right.get(), b.p.get(), a.q.get());
      const int c = mpz_cmp(left.get(), right.get());
      return sa > 0 ? c > 0 : c < 0;
    }
    // lo < x < hi: lo is nearer exactly when 2x < lo + hi, that is
    // 4 n (qa qb)^2 < k^2 (pa qb + pb qa)^2.
    Mpz sum, t, den, left, right;
    mpz_mul(sum.get(), a.p.get(), b.q.get());
    mpz_mul(t.get(), b.p.get(), a.q.get());
    mpz_add(sum.get(), sum.get(), t.get());
    mpz_mul(den.get(), a.q.get(), b.q.get());
    mpz_mul(left.get(), den.get(), den.get());
    mpz_mul_si(left.get(), left.get(), 4 * n_);
    mpz_mul(right.get(), sum.get(), sum.get());
    mpz_mul_si(right.get(), right.get(), k_ * k_);
    const bool lowNearer = mpz_cmp(left.get(), right.get()) < 0;
    return lowNearer == (sa > 0);  // a is the low one when it lies below x
  }

  // The rows up to maxDen from the candidates: convergents and intermediate
  // fractions f(i, j) = (p_{i-2} + j p_{i-1}) / (q_{i-2} + j q_{i-1}).
  std::vector<std::string> rows(const Mpz& maxDen) const {
    // x = (P + sqrt(D)) / Q with Q | D - P^2: D = n k^2, P = 0, Q = k^2.
    const long d = n_ * k_ * k_;
    long root = 0;
    while ((root + 1) * (root + 1) <= d) ++root;
    long bigP = 0, bigQ = k_ * k_;
    const auto nextTerm = [&] {
      const long a = (bigP + root) / bigQ;
      bigP = a * bigQ - bigP;
      bigQ = (d - bigP * bigP) / bigQ;
      return a;
    };
    const long a0 = nextTerm();
    Fraction best{Mpz(a0), Mpz(1)};
    const Fraction up{Mpz(a0 + 1), Mpz(1)};
    if (nearer(up, best)) best = up;
    std::vector<std::string> out{best.p.text() + "/1"};
    Fraction older{Mpz(1), Mpz(0)}, newer{Mpz(a0), Mpz(1)};
    for (;;) {
      const long a = nextTerm();
      Fraction f = older;
      for (long j = 1; j <= a; ++j) {
        mpz_add(f.p.get(), f.p.get(), newer.p.get());
        mpz_add(f.q.get(), f.q.get(), newer.q.get());
        if (mpz_cmp(f.q.get(), maxDen.get()) > 0) return out;
        if (mpz_cmp_ui(f.q.get(), 1) == 0) continue;  // q = 1 is settled above
        if (nearer(f, best)) {
          best = f;
          out.push_back(f.p.text() + "/" + f.q.text());
        }
      }
      older = newer;
      newer = f;
    }
  }

  // The rows up to maxDen by trying every denominator: floor(q x) and the
  // next numerator, the nearer of the two, kept when it is a strict record.
  std::vector<std::string> bruteForceRows(long maxDen) const {
    std::vector<std::string> out;
    Fraction best{Mpz(0), Mpz(0)};
    for (long q = 1; q <= maxDen; ++q) {
      Mpz floorP;  // floor(sqrt(n q^2) / k)
      mpz_set_si(floorP.get(), q);
      mpz_mul(floorP.get(), floorP.get(), floorP.get());
      mpz_mul_si(floorP.get(), floorP.get(), n_);
      mpz_sqrt(floorP.get(), floorP.get());
      mpz_fdiv_q_ui(floorP.get(), floorP.get(), static_cast<unsigned long>(k_));
      Fraction low{floorP, Mpz(q)}, high{floorP, Mpz(q)};
      mpz_add_ui(high.p.get(), high.p.get(), 1);
      const Fraction& f = nearer(high, low) ? high : low;
      if (q == 1 || nearer(f, best)) {
        best = f;
        out.push_back(f.p.text() + "/" + f.q.text());
      }
    }
    return out;
  }

 private:
  long n_, k_;
};

Mpz tenTo(unsigned long k) {
  Mpz v;
  mpz_ui_pow_ui(v.get(), 10, k);
  return v;
}

TEST(ExpressionQuadratic, TheOracleAgreesWithEveryDenominator) {
  const struct { long n, k; } cases[] = {{2, 1}, {3, 1}, {1000, 7}, {19, 3}, {94, 1}};
  for (const auto& c : cases) {
    const QuadraticOracle oracle(c.n, c.k);
    EXPECT_EQ(oracle.rows(Mpz(3000)), oracle.bruteForceRows(3000)) << c.n << "/" << c.k;
  }
}

// Each case lost rows before the list had to agree with the ball's ends: a
// tie row 2j = a_k, decided by terms far beyond q_k, left to the centre.
TEST(ExpressionQuadratic, CertifiedListsAreTheWholeList) {
  const struct {
    long n, k;
    int maxDenDigits;
    size_t rows;  // by the oracle; the old lists had fewer
  } cases[] = {
      {3, 1, 60, 315},   {7, 1, 60, 299},      {1000, 7, 60, 807},
      {94, 1, 100, 543}, {11, 2, 100, 573},    {19, 3, 200, 869},
      {2, 1, 500, 1960}, {1000, 7, 500, 6595}, {1000, 7, 1000, 13194},
  };
  for (const auto& c : cases) {
    const std::string text = "sqrt(" + std::to_string(c.n) + ")/" + std::to_string(c.k);
    SCOPED_TRACE(text + " up to 10^" + std::to_string(c.maxDenDigits));
    ExactOptions options;
    options.maxDen = BigInt::mulPow10(BigInt::fromInt64(1), c.maxDenDigits);
    const ExpressionStageOutcome outcome = computeExpressionApproximations(text, options, 100000);
    ASSERT_TRUE(outcome.result) << outcome.error;
    const ExactResult& r = *outcome.result;
    EXPECT_TRUE(r.expression->certified);
    std::vector<std::string> listed;
    for (const ExactRow& row : r.rows) {
      EXPECT_TRUE(row.certain);
      listed.push_back(BigInt::toIntegerText(row.numerator) + "/" +
                       BigInt::toIntegerText(row.denominator));
    }
    const std::vector<std::string> expected =
        QuadraticOracle(c.n, c.k).rows(tenTo(static_cast<unsigned long>(c.maxDenDigits)));
    EXPECT_EQ(expected.size(), c.rows);
    EXPECT_EQ(listed, expected);
  }
}

// An interval's rows are those of its midpoint, decided on the midpoint's
// ball in the same way: sqrt(3) +- X and [sqrt(3) - X, sqrt(3) + X] list
// the rows of sqrt(3), which the old midpoint run cut from 315 to 271.
TEST(ExpressionQuadratic, AnIntervalListsEveryRowOfItsMidpoint) {
  ExactOptions options;
  options.maxDen = BigInt::mulPow10(BigInt::fromInt64(1), 60);
  const std::vector<std::string> expected = QuadraticOracle(3, 1).rows(tenTo(60));
  ASSERT_EQ(expected.size(), 315u);
  const ExpressionStageOutcome outcomes[] = {
      computeToleranceApproximations("sqrt(3)", "0", options, 100000),
      computeToleranceApproximations("sqrt(3)", "0.000001", options, 100000),
      computeIntervalApproximations("sqrt(3)-1/10^70", "sqrt(3)+1/10^70", options, 100000),
  };
  for (const ExpressionStageOutcome& outcome : outcomes) {
    ASSERT_TRUE(outcome.result) << outcome.error;
    const ExactResult& r = *outcome.result;
    SCOPED_TRACE(r.expression->text);
    EXPECT_TRUE(r.expression->certified);
    std::vector<std::string> listed;
    for (const ExactRow& row : r.rows) {
      listed.push_back(BigInt::toIntegerText(row.numerator) + "/" +
                       BigInt::toIntegerText(row.denominator));
    }
    EXPECT_EQ(listed, expected);
  }
}

// Below the precision that decides the tie rows, every row listed is
// certain and the list still is not proven: the output must not say yes.
TEST(ExpressionQuadratic, AtTheCapACompleteLookingListIsNotCertified) {
  ExactOptions options;
  options.maxDen = BigInt::mulPow10(BigInt::fromInt64(1), 1000);
  const ExpressionStageOutcome outcome =
      computeExpressionApproximations("sqrt(1000)/7", options, 2100);
  ASSERT_TRUE(outcome.result) << outcome.error;
  const ExactResult& r = *outcome.result;
  EXPECT_FALSE(r.expression->certified);
  EXPECT_TRUE(r.expression->rowsMayBeMissing);
  for (const ExactRow& row : r.rows) EXPECT_TRUE(row.certain);
}

}  // namespace
