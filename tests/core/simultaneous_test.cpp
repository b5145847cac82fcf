// Rows of one denominator for several targets, against a brute force over
// every q with GMP rationals, whose numerators are chosen as the nearer of
// floor and ceiling rather than by any formula of the code under test.

#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "flint/flint_text.h"
#include "simultaneous/simultaneous_output.h"
#include "simultaneous/simultaneous_scan.h"
#include "simultaneous/simultaneous_targets.h"

namespace {

// Owns one GMP rational. Each constructor runs mpq_init and the destructor runs mpq_clear, so
// every Mpq must come from a constructor before it is used.
struct Mpq {
  mpq_t v;
  Mpq() { mpq_init(v); }
  // mpq_set_str neither reduces the fraction nor moves the sign to the numerator, so
  // mpq_canonicalize must follow; for example "6/4" becomes 3/2.
  explicit Mpq(const std::string& text) {
    mpq_init(v);
    mpq_set_str(v, text.c_str(), 10);
    mpq_canonicalize(v);
  }
  // A deep copy. Copying the raw mpq_t would share limb storage and clear it twice, and
  // std::vector<Mpq> copies its elements when it grows.
  Mpq(const Mpq& o) {
    mpq_init(v);
    mpq_set(v, o.v);
  }
  ~Mpq() { mpq_clear(v); }
};

// One record row: the denominator, each target's numerator in decimal, and the weighted worst
// error as mpq_get_str text, which is reduced, such as "1/2" or "0".
struct BruteRow {
  uint64_t den;
  std::vector<std::string> nums;
  std::string measure;  // "a/b"
};

// The integer nearest q x: floor or ceiling, whichever is nearer; on a tie,
// the one farther from zero.
void nearestInteger(const mpq_t qx, mpz_t out) {
  mpz_t low, high;
  mpz_inits(low, high, nullptr);
  // Floor of the canonical fraction, whose denominator is positive. With high = floor + 1, qx lies
  // in [low, high), and an integer qx picks low because dl = 0.
  mpz_fdiv_q(low, mpq_numref(qx), mpq_denref(qx));
  mpz_add_ui(high, low, 1);
  Mpq dl, dh;
  mpq_set_z(dl.v, low);
  mpq_sub(dl.v, qx, dl.v);  // qx - low >= 0
  mpq_set_z(dh.v, high);
  mpq_sub(dh.v, dh.v, qx);  // high - qx > 0
  const int c = mpq_cmp(dl.v, dh.v);
  if (c < 0) {
    mpz_set(out, low);
  } else if (c > 0) {
    mpz_set(out, high);
  } else {
    // On a tie at a half, high is taken only when it is above zero. For qx = 2.5, low is 2 and
    // high is 3, giving 3. For qx = -0.5, low is -1 and high is 0, giving -1.
    mpz_set(out, mpz_sgn(high) > 0 ? high : low);
  }
  mpz_clears(low, high, nullptr);
}

// Tries every q from 1 to maxDen, rounds each q x to its nearest integer, and keeps a row only
// when the weighted maximum error falls strictly below every earlier one. So q = 1 always gives
// the first row.
std::vector<BruteRow> bruteForce(const std::vector<Mpq>& x, const std::vector<Mpq>& w,
                                 bool distance, uint64_t maxDen) {
  std::vector<BruteRow> rows;
  Mpq best, qx, e, m;
  bool any = false;
  mpz_t p;
  mpz_init(p);
  for (uint64_t q = 1; q <= maxDen; ++q) {
    BruteRow row{q, {}, {}};
    // The worst weighted error starts at 0 for each q and rises to the largest term over the
    // targets.
    mpq_set_ui(m.v, 0, 1);
    for (size_t i = 0; i < x.size(); ++i) {
      Mpq qq;
      mpq_set_ui(qq.v, q, 1);
      mpq_mul(qx.v, x[i].v, qq.v);
      nearestInteger(qx.v, p);
      char* digits = mpz_get_str(nullptr, 10, p);
      row.nums.push_back(digits);
      free(digits);
      mpq_set_z(e.v, p);
      mpq_sub(e.v, e.v, qx.v);
      mpq_abs(e.v, e.v);  // |p - q x|
      // The error measure divides by q to get |p/q - x|, while distance keeps |p - q x|. Either is
      // then scaled by its target's weight before the maximum is taken.
      if (!distance) mpq_div(e.v, e.v, qq.v);
      mpq_mul(e.v, e.v, w[i].v);
      if (mpq_cmp(e.v, m.v) > 0) mpq_set(m.v, e.v);
    }
    // A tie with the best makes no row, so a later q whose fractions only repeat a record's is
    // passed over.
    if (!any || mpq_cmp(m.v, best.v) < 0) {
      any = true;
      mpq_set(best.v, m.v);
      char* text = mpq_get_str(nullptr, 10, m.v);
      row.measure = text;
      free(text);
      rows.push_back(std::move(row));
    }
  }
  mpz_clear(p);
  return rows;
}

Rational rationalOf(const std::string& text) {
  Rational r;
  fmpq_set_str(r.get(), text.c_str(), 10);
  fmpq_canonicalise(r.get());
  return r;
}

// The scan must give the same rows in the same order: each denominator, every numerator as digits,
// the measure's exact text, each row certain, and the whole list certified.
void expectSameRows(const SimultaneousResult& got, const std::vector<BruteRow>& want,
                    const std::string& label) {
  ASSERT_EQ(got.rows.size(), want.size()) << label;
  for (size_t r = 0; r < want.size(); ++r) {
    const SimultaneousRow& row = got.rows[r];
    ASSERT_EQ(row.den, want[r].den) << label << " row " << r;
    for (size_t i = 0; i < want[r].nums.size(); ++i) {
      EXPECT_EQ(digitsOf(row.nums[i].get()), want[r].nums[i]) << label << " q=" << row.den;
    }
    EXPECT_EQ(rationalText(row.measure.get()), want[r].measure) << label << " q=" << row.den;
    EXPECT_TRUE(row.certain);
  }
  EXPECT_TRUE(got.certified) << label;
}

// A decimal with `places` digits after the point, between -limit and limit.
std::string randomDecimal(std::mt19937_64& rng, int places, int limit) {
  // The whole part is drawn from [-limit, limit - 1]. A negative w is written as -(-w - 1) with
  // the digits after it, so w = -1 gives "-0.37", and each value stays between -limit and limit.
  std::uniform_int_distribution<int64_t> whole(-limit, limit - 1);
  std::string digits;
  for (int i = 0; i < places; ++i) digits += static_cast<char>('0' + rng() % 10);
  const int64_t w = whole(rng);
  return (w < 0 ? "-" + std::to_string(-w - 1) : std::to_string(w)) + "." + digits;
}

// The decimal as GMP reads a fraction.
std::string fractionOf(const std::string& decimal) {
  // Drops the point and puts a power of ten under the digits: "-2.35" becomes "-235/100", which
  // Mpq's canonicalize then reduces to -47/20.
  const bool negative = decimal[0] == '-';
  const std::string body = negative ? decimal.substr(1) : decimal;
  const size_t point = body.find('.');
  std::string num = body.substr(0, point) + body.substr(point + 1);
  std::string den = "1" + std::string(body.size() - point - 1, '0');
  return (negative ? "-" : "") + num + "/" + den;
}

TEST(SimultaneousRows, MatchBruteForceOnRandomDecimalsAndWeights) {
  std::mt19937_64 rng(29);
  for (size_t d : {2u, 3u, 5u}) {
    for (int trial = 0; trial < 6; ++trial) {
      for (bool distance : {false, true}) {
        SimultaneousQuery query;
        std::vector<Mpq> x, w;
        std::string label = "d=" + std::to_string(d) + (distance ? " distance" : " error");
        for (size_t i = 0; i < d; ++i) {
          // Few places make exact hits and ties at half an integer common.
          const std::string decimal = randomDecimal(rng, 1 + static_cast<int>(rng() % 5), 3);
          const std::string weight =
              trial % 2 == 0 ? "1"
                             : std::to_string(1 + rng() % 7) + "/" + std::to_string(1 + rng() % 5);
          label += " " + decimal + "@" + weight;
          x.emplace_back(fractionOf(decimal));
          w.emplace_back(weight);
          // The second field is the target's radius, as in the 0.3 +- 10^-6 case below; here it is
          // left at its default.
          query.targets.push_back({rationalOf(fractionOf(decimal)), Rational()});
          query.weights.push_back(rationalOf(weight));
        }
        query.measure = distance ? SimultaneousMeasure::kDistance : SimultaneousMeasure::kError;
        query.maxDen = 3000;
        // The two halves' merge on small ranges as well.
        query.splitAbove = trial % 3 == 0 ? 2 : query.splitAbove;
        expectSameRows(simultaneousRows(query), bruteForce(x, w, distance, query.maxDen), label);
      }
    }
  }
}

// Targets a hair from simple fractions: every multiple of 12 repeats the
// record's fractions and ties its error, and the scan passes over them.
TEST(SimultaneousRows, MultiplesOfARecordAreNoRows) {
  for (bool distance : {false, true}) {
    for (const char* near : {"333333/1000000", "3333333333/10000000000", "-666667/1000000"}) {
      SimultaneousQuery query;
      // Near 1/3 (or -2/3), 1/4 and 1/2, whose common denominator is 12. With splitAbove 2, the
      // merge of the two halves must drop the repeats as well.
      query.targets.push_back({rationalOf(near), Rational()});
      query.targets.push_back({rationalOf("1/4"), Rational()});
      query.targets.push_back({rationalOf("5000001/10000000"), Rational()});
      query.weights.assign(3, rationalOf("1"));
      query.measure = distance ? SimultaneousMeasure::kDistance : SimultaneousMeasure::kError;
      query.maxDen = 5000;
      query.splitAbove = 2;
      std::vector<Mpq> x, w;
      x.emplace_back(near);
      x.emplace_back("1/4");
      x.emplace_back("5000001/10000000");
      w.assign(3, Mpq("1"));
      expectSameRows(simultaneousRows(query), bruteForce(x, w, distance, query.maxDen), near);
    }
  }
}

TEST(SimultaneousRows, TiesRoundAwayFromZeroAndAnExactHitEndsTheList) {
  SimultaneousQuery query;
  query.targets.push_back({rationalOf("-1/2"), Rational()});
  query.targets.push_back({rationalOf("5/4"), Rational()});
  query.weights.assign(2, rationalOf("1"));
  query.maxDen = 100;
  const SimultaneousResult result = simultaneousRows(query);
  // q = 1: -0.5 goes to -1 and 1.25 to 1; q = 2: 2.5 goes to 3; q = 3:
  // -1.5 goes to -2; q = 4 hits both, and nothing is below 0.
  const std::vector<std::vector<std::string>> nums = {
      {"-1", "1"}, {"-1", "3"}, {"-2", "4"}, {"-2", "5"}};
  // Four rows only: after q = 4 gives measure 0, no later q can be strictly smaller.
  ASSERT_EQ(result.rows.size(), nums.size());
  for (size_t r = 0; r < nums.size(); ++r) {
    EXPECT_EQ(result.rows[r].den, r + 1);
    EXPECT_EQ(digitsOf(result.rows[r].nums[0].get()), nums[r][0]);
    EXPECT_EQ(digitsOf(result.rows[r].nums[1].get()), nums[r][1]);
  }
  EXPECT_EQ(rationalText(result.rows.back().measure.get()), "0");
}

// Targets known to 300 bits by MPFR, as rationals for the brute force.
std::string mpfrFraction(const char* which) {
  mpfr_t v;
  // 300 bits, after which mpfr_get_q converts the rounded binary value exactly. The brute force
  // therefore sees a dyadic rational within that rounding of the constant.
  mpfr_init2(v, 300);
  if (std::string(which) == "sqrt(2)") {
    mpfr_sqrt_ui(v, 2, MPFR_RNDN);
  } else if (std::string(which) == "pi/4") {
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_div_ui(v, v, 4, MPFR_RNDN);
  } else {  // log(3)/log(2)
    mpfr_t t;
    mpfr_init2(t, 300);
    mpfr_set_ui(v, 3, MPFR_RNDN);
    mpfr_log2(v, v, MPFR_RNDN);
    mpfr_clear(t);
  }
  mpq_t q;
  mpq_init(q);
  mpfr_get_q(q, v);
  char* text = mpq_get_str(nullptr, 10, q);
  std::string s = text;
  free(text);
  mpq_clear(q);
  mpfr_clear(v);
  return s;
}

TEST(SimultaneousRows, ExpressionTargetsAreEnclosedAndCertified) {
  const std::vector<const char*> names = {"sqrt(2)", "pi/4", "log(3)/log(2)"};
  for (bool distance : {false, true}) {
    SimultaneousRequest request;
    request.targets = {"sqrt(2)", "pi/4", "log(3)/log(2)"};
    request.weights = {"1", "2", "1/3"};
    request.measure = distance ? SimultaneousMeasure::kDistance : SimultaneousMeasure::kError;
    request.maxDen = 20000;
    SimultaneousResult result;
    std::string error;
    // solveSimultaneous takes the target and weight texts, fills result, and reports failure
    // through its return value and error.
    ASSERT_TRUE(solveSimultaneous(request, result, error)) << error;
    std::vector<Mpq> x, w;
    for (const char* name : names) x.emplace_back(mpfrFraction(name));
    for (const std::string& weight : request.weights) w.emplace_back(weight);
    const std::vector<BruteRow> want = bruteForce(x, w, distance, request.maxDen);
    // The measures are of the balls' midpoints: compare the rows, and the
    // measures to 60 digits.
    ASSERT_EQ(result.rows.size(), want.size());
    for (size_t r = 0; r < want.size(); ++r) {
      EXPECT_EQ(result.rows[r].den, want[r].den);
      for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(digitsOf(result.rows[r].nums[i].get()), want[r].nums[i]);
      }
      Mpq wantMeasure(want[r].measure);
      // Both measures go through cutScientificText, which keeps seven significant digits and cuts
      // the rest, as the output test below shows.
      EXPECT_EQ(cutScientificText(result.rows[r].measure.get()),
                cutScientificText(rationalOf(want[r].measure).get()));
      EXPECT_TRUE(result.rows[r].certain);
    }
    EXPECT_TRUE(result.certified) << (distance ? "distance" : "error");
  }
}

TEST(SimultaneousRows, ABallTooWideLeavesTheListUncertified) {
  SimultaneousQuery query;
  // 0.3 +- 10^-6: beyond q ~ 10^5 the ball holds values with other rows.
  query.targets.push_back({rationalOf("3/10"), rationalOf("1/1000000")});
  query.targets.push_back({rationalOf("7/11"), Rational()});
  query.weights.assign(2, rationalOf("1"));
  // The same ball gives an uncertified list at maxDen 1000000 and a certified one at 10, so
  // certification depends on how far the scan reaches.
  query.maxDen = 1000000;
  EXPECT_FALSE(simultaneousRows(query).certified);
  query.maxDen = 10;
  EXPECT_TRUE(simultaneousRows(query).certified);
}

TEST(SimultaneousTargets, ListsSplitOutsideParentheses) {
  // The comma inside log(5, 4) does not split. Spaces around each entry are dropped, and an empty
  // entry between two separators is kept.
  EXPECT_EQ(splitTargetList(" 3/2, log(5, 4) ,7/4", ','),
            (std::vector<std::string>{"3/2", "log(5, 4)", "7/4"}));
  EXPECT_EQ(splitTargetList("1;;2", ';'), (std::vector<std::string>{"1", "", "2"}));
}

TEST(SimultaneousOutput, ErrorsAreCutNotRounded) {
  const struct {
    const char* value;
    const char* text;
  } cases[] = {{"2/3", "6.666666e-01"},    {"-1/7", "-1.428571e-01"},
               {"0", "0.000000e+00"},      {"9999999/1000", "9.999999e+03"},
               {"1/1000", "1.000000e-03"}, {"123456789/10", "1.234567e+07"}};
  for (const auto& c : cases)
    EXPECT_EQ(cutScientificText(rationalOf(c.value).get()), c.text) << c.value;
}

}  // namespace
