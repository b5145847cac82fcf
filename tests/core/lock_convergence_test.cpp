// The convergence plot counts each logged cycle's exact decimals as the lock
// counts its own: the plot's last point of a finished run is the lock's
// "cifre esatte", also where the lock keeps more decimals than the log (any
// target under 150 decimals). GMP counts the agreeing decimals from the
// values, apart from the text rule.
#include "plot/lock_convergence.h"

#include <gmp.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage2/radar.h"
#include "target_text/target_text.h"

namespace {

// A plain decimal text ("-"?, digits, "."?, digits) as an exact rational.
void readDecimal(mpq_t out, const std::string& text) {
  std::string digits;
  int decimals = 0;
  bool afterPoint = false;
  for (const char c : text) {
    if (c == '.') {
      afterPoint = true;
    } else {
      digits += c;
      if (afterPoint && c != '-') ++decimals;
    }
  }
  mpz_t scale;
  mpz_init(scale);
  mpz_ui_pow_ui(scale, 10, static_cast<unsigned long>(decimals));
  mpq_set_str(out, digits.c_str(), 10);
  mpq_set_den(out, scale);
  mpq_canonicalize(out);
  mpz_clear(scale);
}

// trunc(value * 10^k).
void leadingPart(mpz_t out, const mpq_t value, int k) {
  mpq_t scaled;
  mpq_init(scaled);
  mpz_t power;
  mpz_init(power);
  mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(k));
  mpq_set_z(scaled, power);
  mpq_mul(scaled, scaled, value);
  mpz_tdiv_q(out, mpq_numref(scaled), mpq_denref(scaled));
  mpz_clear(power);
  mpq_clear(scaled);
}

// The most decimals, up to `limit`, that the two values share when both are
// cut there: trunc(r 10^k) = trunc(t 10^k) for every k up to it. -1 when even
// the integer parts differ.
int sharedDecimals(const std::string& ratio, const std::string& target, int limit) {
  mpq_t r, t;
  mpq_inits(r, t, nullptr);
  readDecimal(r, ratio);
  readDecimal(t, target);
  mpz_t a, b;
  mpz_inits(a, b, nullptr);
  int shared = -1;
  for (int k = 0; k <= limit; ++k) {
    leadingPart(a, r, k);
    leadingPart(b, t, k);
    if (mpz_cmp(a, b) != 0) break;
    shared = k;
  }
  mpz_clears(a, b, nullptr);
  mpq_clears(r, t, nullptr);
  return shared;
}

struct StageTwoRun {
  LockResult lock;
  std::vector<RadarStep> log;
};

StageTwoRun runOn(const std::string& target, const char* numerator, const char* denominator) {
  StageTwoRun run;
  runRadar(target, numerator, denominator, 1, 10, run.lock.numerator, run.lock.denominator,
           run.lock.ratio, run.lock.target, run.log);
  return run;
}

TEST(LockConvergence, LastPointIsTheLocksCountOfExactDecimals) {
  struct Case {
    const char* target;
    const char* numerator;
    const char* denominator;
    int byHand;  // the lock's count where it is known by hand; -1 where not
  };
  const std::string longTarget =
      "0.000" + std::string("1234567890123456789012345678901234567890") +
      "9876543210987654321098765432109876543210" + "1357913579135791357913579135791357913579" +
      "2468024680246802468024680246802468024680" + "11223344556677889900112233445566778";
  const Case cases[] = {
      // 1e-8 hit exactly: every decimal of the lock's 150 agrees.
      {"0.00000001", "1", "100000000", 150},
      {"0.00000001", "1", "99999999", -1},
      {"0.000123", "1", "8130", -1},
      {"-0.0625", "-1", "16", 150},
      {"3.14159", "355", "113", -1},
      {"2.5", "5", "2", 150},
      // Past 150 decimals the log and the lock keep the target's own count.
      {longTarget.c_str(), "1", "8100", -1},
  };
  for (const Case& c : cases) {
    const StageTwoRun run = runOn(c.target, c.numerator, c.denominator);
    ASSERT_FALSE(run.log.empty()) << c.target;
    const std::vector<ConvergencePoint> points =
        lockConvergence(run.log, run.lock.target, ConvergenceDigits::kAsTheLock);
    ASSERT_EQ(points.size(), run.log.size());
    const int lockCount = countExactDigits(run.lock.ratio, run.lock.target);
    const int lockDecimals = placesAfterSeparator(run.lock.target);
    EXPECT_EQ(points.back().exactDecimals, lockCount) << c.target;
    const int oracle = sharedDecimals(run.lock.ratio, c.target, lockDecimals);
    EXPECT_EQ(lockCount, std::max(oracle, 0)) << c.target;
    if (c.byHand >= 0) {
      EXPECT_EQ(lockCount, c.byHand) << c.target;
    }
    // Every point counts at least what its own cut text shows, and exactly
    // that where the cut text already disagrees before its end. velmora-cli's
    // files count the cut text, as they always have.
    const std::vector<ConvergencePoint> cliPoints =
        lockConvergence(run.log, run.lock.target, ConvergenceDigits::kRowText);
    for (size_t i = 0; i < points.size(); ++i) {
      const int cut = countExactDigits(run.log[i].ratio, run.lock.target);
      EXPECT_EQ(cliPoints[i].exactDecimals, cut);
      EXPECT_GE(points[i].exactDecimals, cut) << c.target << " cycle " << run.log[i].cycle;
      if (cut < placesAfterSeparator(run.log[i].ratio)) {
        EXPECT_EQ(points[i].exactDecimals, cut) << c.target << " cycle " << run.log[i].cycle;
      }
    }
  }
}

// A log made without Stage 2 (a row by hand) counts from its own texts.
TEST(LockConvergence, RowsMadeByHandCountTheirOwnText) {
  const std::vector<RadarStep> log = {{1, "3", "1", "3.00"}, {2, "22", "7", "3.142857"}};
  for (const ConvergenceDigits digits :
       {ConvergenceDigits::kAsTheLock, ConvergenceDigits::kRowText}) {
    const std::vector<ConvergencePoint> points = lockConvergence(log, "3.14159", digits);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].exactDecimals, 0);
    EXPECT_EQ(points[1].exactDecimals, 2);
  }
}

}  // namespace
