// The shaped exact stage against the definitions tried one denominator at a
// time, in 128-bit integers: every allowed q, every candidate numerator.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "exact/exact_stage.h"
#include "exact_brute_force.h"
#include "flint/flint_text.h"
#include "shapes/first_inside.h"
#include "shapes/fraction_shapes.h"

namespace {

// The allowed numerators [low, high], either end open-ended.
struct Numerators {
  bool bounded = false;
  Int128 low = 0, high = 0;
  bool allows(Int128 p) const { return !bounded || (low <= p && p <= high); }
};

// |p/q - T/U| compared as e / (q U) with e = |p U - q T|.
struct Candidate {
  Int128 p = 0, q = 1, e = -1;
};

// The closest allowed numerator of q to T / U on the side, a tie away from 0;
// none (e < 0) when the side holds no allowed numerator.
Candidate closest(Int128 q, Int128 T, Int128 U, ExactSideChoice side, const Numerators& n) {
  Candidate best;
  best.q = q;
  const Int128 f = floorDiv(q * T, U);
  std::vector<Int128> tries = {f - 1, f, f + 1, f + 2};
  if (n.bounded) tries.insert(tries.end(), {n.low, n.high});
  for (Int128 p : tries) {
    if (!n.allows(p)) continue;
    const Int128 signedE = p * U - q * T;
    if (side == ExactSideChoice::kBelow && signedE > 0) continue;
    if (side == ExactSideChoice::kAbove && signedE < 0) continue;
    const Int128 e = absolute(signedE);
    if (best.e < 0 || e < best.e || (e == best.e && absolute(p) > absolute(best.p))) {
      best.p = p;
      best.e = e;
    }
  }
  return best;
}

std::vector<Candidate> bruteRows(const std::vector<Int128>& dens, Int128 T, Int128 U,
                                 ExactSideChoice side, const Numerators& n) {
  std::vector<Candidate> rows;
  for (Int128 q : dens) {
    const Candidate c = closest(q, T, U, side, n);
    if (c.e < 0) continue;
    if (rows.empty() || c.e * rows.back().q < rows.back().e * q) rows.push_back(c);
  }
  return rows;
}

bool hasRow(const std::vector<Candidate>& rows, const Candidate& r) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const Candidate& x) { return x.p == r.p && x.q == r.q; });
}

// A random item of a denominator set, its text and its numbers.
std::string randomItem(std::mt19937& rng, std::vector<Int128>& numbers) {
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  switch (pick(0, 3)) {
    case 0: {
      const int v = pick(1, 60);
      numbers.push_back(v);
      return std::to_string(v);
    }
    case 1: {
      const int a = pick(1, 60), b = a + pick(0, 25);
      for (int v = a; v <= b; ++v) numbers.push_back(v);
      return std::to_string(a) + ".." + std::to_string(b);
    }
    case 2: {
      const int a = pick(1, 60), b = a + pick(0, 60), s = pick(2, 7);
      for (int v = a; v <= b; v += s) numbers.push_back(v);
      return std::to_string(a) + ".." + std::to_string(b) + "/" + std::to_string(s);
    }
    default: {
      const int base = pick(2, 5), a = pick(0, 2), b = a + pick(0, 3);
      Int128 v = 1;
      for (int i = 0; i < a; ++i) v *= base;
      for (int i = a; i <= b; ++i, v *= base) numbers.push_back(v);
      return std::to_string(base) + "^" + std::to_string(a) + ".." + std::to_string(b);
    }
  }
}

std::string text(Int128 v) { return int128Text(v); }

// The window (A / m, B / m), each end open or closed.
FractionWindow windowOf(int64_t A, int64_t B, int64_t m, bool lowClosed, bool highClosed) {
  FractionWindow w;
  setSigned(w.a.get(), A);
  setSigned(w.b.get(), B);
  setSigned(w.m.get(), m);
  w.lowClosed = lowClosed;
  w.highClosed = highClosed;
  return w;
}

// P / 1000 as a decimal with three places.
std::string thousandths(Int128 P) {
  const int magnitude = static_cast<int>(absolute(P));
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%s%d.%03d", P < 0 ? "-" : "", magnitude / 1000,
                magnitude % 1000);
  return buffer;
}

// Random sets, numerator ranges across 0, each side, intervals from the
// target's digits or wider, closed and open: rows, certainty, inside and
// the simplest fraction, all against brute force.
TEST(ShapedRows, MatchBruteForceOnRandomSets) {
  std::mt19937 rng(2812);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int checked = 0, refused = 0;
  for (int round = 0; round < 600; ++round) {
    std::vector<Int128> numbers;
    std::string list;
    for (int items = pick(1, 3); items > 0; --items) {
      if (!list.empty()) list += ",";
      list += randomItem(rng, numbers);
    }
    std::vector<DenominatorItem> parsed;
    std::string error;
    const bool ok = parseDenominatorSet(list, parsed, error);
    std::vector<Int128> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    const bool overlap = std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
    ASSERT_EQ(ok, !overlap) << list << ": " << error;
    if (!ok) {
      ++refused;
      continue;
    }
    auto shapes = std::make_shared<FractionShapes>();
    shapes->denominators = parsed;
    Numerators n;
    if (pick(0, 2) > 0) {
      n.bounded = true;
      n.low = pick(-12, 6);
      n.high = n.low + pick(0, 20);
      shapes->numLow = BigInt::fromInt64(static_cast<int64_t>(n.low));
      shapes->numHigh = BigInt::fromInt64(static_cast<int64_t>(n.high));
    }
    // t = P / 1000, |t| < 4.
    const Int128 P = pick(-3999, 3999);
    const std::string target = thousandths(P);
    const ExactSideChoice side = static_cast<ExactSideChoice>(pick(0, 2));
    ExactOptions options;
    options.shapes = shapes;
    options.side = side;
    options.openInterval = pick(0, 1) == 1;
    // The interval on |t|: (2|P| + low) / 2000 .. (2|P| + high) / 2000.
    const int low = -pick(0, 300), high = pick(0, 300);
    options.interval = ExactInterval{BigInt::fromInt64(low), BigInt::fromInt64(high), "interval"};
    options.reportInside = true;
    const auto result = computeExactApproximations(target, options);
    ASSERT_TRUE(result) << target;

    const Int128 T = 2 * P, U = 2000;
    const bool negative = P < 0;
    const Int128 endLow = negative ? -(2 * absolute(P) + high) : 2 * P + low;
    const Int128 endHigh = negative ? -(2 * absolute(P) + low) : 2 * P + high;
    const std::vector<Candidate> rows = bruteRows(sorted, T, U, side, n);
    const std::vector<Candidate> lowRows = bruteRows(sorted, endLow, U, side, n);
    const std::vector<Candidate> highRows = bruteRows(sorted, endHigh, U, side, n);
    const std::string where = target + " set " + list + " side " + std::to_string(int(side)) +
                              " N " + (n.bounded ? text(n.low) + ".." + text(n.high) : "all") +
                              " ends " + std::to_string(low) + "," + std::to_string(high) +
                              (options.openInterval ? " open" : "");
    ASSERT_EQ(result->rows.size(), rows.size()) << where;
    for (size_t i = 0; i < rows.size(); ++i) {
      const ExactRow& row = result->rows[i];
      ASSERT_EQ(BigInt::toIntegerText(row.numerator), text(rows[i].p)) << where << " row " << i;
      ASSERT_EQ(BigInt::toIntegerText(row.denominator), text(rows[i].q)) << where;
      EXPECT_EQ(row.certain, hasRow(lowRows, rows[i]) && hasRow(highRows, rows[i])) << where;
      // lo <= p/q <= hi, strictly when open.
      const Int128 a = rows[i].p * U - rows[i].q * endLow, b = rows[i].p * U - rows[i].q * endHigh;
      EXPECT_EQ(row.inside, options.openInterval ? a > 0 && b < 0 : a >= 0 && b <= 0) << where;
    }
    // The simplest: the first allowed q with an allowed p in the interval,
    // cut at t by the side; the p nearest t.
    Int128 lo = endLow, hi = endHigh;
    bool loClosed = !options.openInterval, hiClosed = !options.openInterval;
    if (side == ExactSideChoice::kBelow && hi >= T) hi = T, hiClosed = true;
    if (side == ExactSideChoice::kAbove && lo <= T) lo = T, loClosed = true;
    std::optional<Candidate> simplest;
    for (Int128 q : sorted) {
      if (simplest) break;
      for (Int128 p = floorDiv(q * lo, U) - 1; p <= floorDiv(q * hi, U) + 1; ++p) {
        const Int128 x = p * U;
        const bool in = (loClosed ? x >= q * lo : x > q * lo) && (hiClosed ? x <= q * hi : x < q * hi);
        if (!in || !n.allows(p)) continue;
        const Int128 e = absolute(p * U - q * T);
        if (!simplest || e < simplest->e || (e == simplest->e && absolute(p) > absolute(simplest->p))) {
          simplest = Candidate{p, q, e};
        }
      }
    }
    ASSERT_EQ(result->hasSimplest, simplest.has_value()) << where;
    if (simplest) {
      EXPECT_EQ(BigInt::toIntegerText(result->simplestNumerator), text(simplest->p)) << where;
      EXPECT_EQ(BigInt::toIntegerText(result->simplestDenominator), text(simplest->q)) << where;
    }
    ++checked;
  }
  EXPECT_GT(checked, 300);
  EXPECT_GT(refused, 10);
}

// Targets a hair from a fraction with a small denominator, over ranges
// thousands wide: their rows come in long runs (p, q) + j (dp, dq), taken as
// blocks. Every row, the count of those left out by --max-rows, and the
// certainty, against brute force.
TEST(ShapedRows, RunsMatchBruteForce) {
  std::mt19937 rng(2826);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 120; ++round) {
    // t = P / 10^7 within a few units of a / b, b <= 9.
    const int b = pick(1, 9), a = pick(-2 * b, 3 * b);
    const int64_t P = static_cast<int64_t>(a) * 10000000 / b + pick(-4, 4);
    char digits[40];
    std::snprintf(digits, sizeof digits, "%s%lld.%07lld", P < 0 ? "-" : "",
                  static_cast<long long>(std::llabs(P) / 10000000),
                  static_cast<long long>(std::llabs(P) % 10000000));
    std::vector<Int128> dens;
    std::string list;
    const int first = pick(1, 40), last = first + pick(200, 6000), step = pick(0, 2) == 0 ? pick(2, 5) : 1;
    list += std::to_string(first);
    list += "..";
    list += std::to_string(last);
    if (step > 1) {
      list += '/';
      list += std::to_string(step);
    }
    for (int q = first; q <= last; q += step) dens.push_back(q);
    if (pick(0, 2) == 0) {
      // A second range past the first.
      const int second = last + 1 + pick(0, 50), secondLast = second + pick(0, 3000);
      list += ',';
      list += std::to_string(second);
      list += "..";
      list += std::to_string(secondLast);
      for (int q = second; q <= secondLast; ++q) dens.push_back(q);
    }
    std::sort(dens.begin(), dens.end());
    auto shapes = std::make_shared<FractionShapes>();
    std::string error;
    ASSERT_TRUE(parseDenominatorSet(list, shapes->denominators, error)) << list << ": " << error;
    Numerators n;
    const int limits = pick(0, 5);
    if (limits == 0) {
      n.bounded = true;
      n.low = -pick(0, 5000);
      n.high = pick(0, 20000);
    } else if (limits == 1) {
      // Numerators held beyond q t: the rows (L, q) or (H, q) come nearer t
      // as q grows, one run of them.
      n.bounded = true;
      if (P >= 0) {
        n.low = pick(1000, 30000);
        n.high = n.low + pick(0, 20000);
      } else {
        n.high = -pick(1000, 30000);
        n.low = n.high - pick(0, 20000);
      }
    }
    if (n.bounded) {
      shapes->numLow = BigInt::fromInt64(static_cast<int64_t>(n.low));
      shapes->numHigh = BigInt::fromInt64(static_cast<int64_t>(n.high));
    }
    ExactOptions options;
    options.shapes = shapes;
    options.side = static_cast<ExactSideChoice>(pick(0, 2));
    options.maxRows = static_cast<uint64_t>(pick(1, 4) == 1 ? 3 : 1000000);
    const auto result = computeExactApproximations(digits, options);
    ASSERT_TRUE(result) << digits;
    const Int128 T = 2 * static_cast<Int128>(P), U = 20000000;
    // The digits mean [|t| - u/2, |t| + u] by default ("either"): u = 10^-7
    // is 2 over 2 10^7.
    const Int128 endLow = P < 0 ? T - 2 : T - 1, endHigh = P < 0 ? T + 1 : T + 2;
    const std::vector<Candidate> rows = bruteRows(dens, T, U, options.side, n);
    const std::vector<Candidate> lowRows = bruteRows(dens, endLow, U, options.side, n);
    const std::vector<Candidate> highRows = bruteRows(dens, endHigh, U, options.side, n);
    std::string where = digits;
    where += " set ";
    where += list;
    where += " side ";
    where += std::to_string(int(options.side));
    if (n.bounded) {
      where += " N ";
      where += text(n.low);
      where += "..";
      where += text(n.high);
    }
    const size_t kept = std::min<size_t>(rows.size(), options.maxRows);
    ASSERT_EQ(result->rows.size(), kept) << where;
    EXPECT_EQ(BigInt::toIntegerText(result->rowsOmitted), std::to_string(rows.size() - kept)) << where;
    for (size_t i = 0; i < kept; ++i) {
      const Candidate& want = rows[rows.size() - kept + i];
      const ExactRow& row = result->rows[i];
      ASSERT_EQ(BigInt::toIntegerText(row.numerator), text(want.p)) << where << " row " << i;
      ASSERT_EQ(BigInt::toIntegerText(row.denominator), text(want.q)) << where << " row " << i;
      EXPECT_EQ(BigInt::toIntegerText(row.j), std::to_string(rows.size() - kept + i)) << where;
      EXPECT_EQ(row.certain, hasRow(lowRows, want) && hasRow(highRows, want)) << where;
    }
  }
}

// 1 + 10^-21 over 2 .. 10^30: each q from 5 10^20 + 1 to 10^21 beats the one
// before (its error is 1/q - 10^-21), so there are 5 10^20 + 1 rows, the
// last one exact.
TEST(ShapedRows, AHairFromOneHasRowsBeyondCounting) {
  auto shapes = std::make_shared<FractionShapes>();
  BigInt largest;
  ASSERT_TRUE(parseShapeEnd("10^30", false, largest));
  *shapes = defaultShapes(largest, {});
  shapes->denominators[0].first = BigInt::fromInt64(2);
  ExactOptions options;
  options.shapes = shapes;
  options.maxRows = 2;
  const auto result = computeExactApproximations("1.000000000000000000001", options);
  ASSERT_TRUE(result);
  EXPECT_EQ(BigInt::toIntegerText(result->rowsOmitted), "499999999999999999999");
  ASSERT_EQ(result->rows.size(), 2u);
  EXPECT_EQ(BigInt::toIntegerText(result->rows[0].numerator), "1000000000000000000000");
  EXPECT_EQ(BigInt::toIntegerText(result->rows[0].denominator), "999999999999999999999");
  EXPECT_EQ(BigInt::toIntegerText(result->rows[1].denominator), "1000000000000000000000");
  EXPECT_EQ(result->rows[1].side, ExactSide::kExact);
}

// An exact rational target, as an expression with a rational value gives.
TEST(ShapedRows, RationalTargetMatchesBruteForce) {
  auto shapes = std::make_shared<FractionShapes>();
  std::string error;
  ASSERT_TRUE(parseDenominatorSet("3..200/7,2^0..7,11", shapes->denominators, error)) << error;
  shapes->numLow = BigInt::fromInt64(-50);
  shapes->numHigh = BigInt::fromInt64(40);
  std::vector<Int128> dens;
  for (int q = 3; q <= 200; q += 7) dens.push_back(q);
  for (int q = 1; q <= 128; q *= 2) dens.push_back(q);
  dens.push_back(11);
  std::sort(dens.begin(), dens.end());
  const Numerators n{true, -50, 40};
  for (int side = 0; side < 3; ++side) {
    ExactOptions options;
    options.shapes = shapes;
    options.side = static_cast<ExactSideChoice>(side);
    const auto result = computeExactRationalApproximations(BigInt::fromInt64(-355),
                                                           BigInt::fromInt64(113), options);
    ASSERT_TRUE(result);
    const auto rows = bruteRows(dens, -355, 113, options.side, n);
    ASSERT_EQ(result->rows.size(), rows.size()) << side;
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(BigInt::toIntegerText(result->rows[i].numerator), text(rows[i].p));
      EXPECT_EQ(BigInt::toIntegerText(result->rows[i].denominator), text(rows[i].q));
      EXPECT_TRUE(result->rows[i].certain);  // the interval is the point
    }
  }
}

// Fixed cases worked out by hand.
TEST(ShapedRows, HandWorkedCases) {
  const auto run = [](const std::string& target, const std::string& set) {
    auto shapes = std::make_shared<FractionShapes>();
    std::string error;
    EXPECT_TRUE(parseDenominatorSet(set, shapes->denominators, error)) << error;
    ExactOptions options;
    options.shapes = shapes;
    return *computeExactApproximations(target, options);
  };
  // The hardware's denominator stays: 9.73 * 162 = 1576.26.
  const ExactResult hardware = run("9.73", "162");
  ASSERT_EQ(hardware.rows.size(), 1u);
  EXPECT_EQ(BigInt::toIntegerText(hardware.rows[0].numerator), "1576");
  EXPECT_EQ(BigInt::toIntegerText(hardware.rows[0].denominator), "162");
  // Nearest 64th of 0.7: 45/64 (0.703125) after 1/1, 1/2, 3/4, 11/16, 45/64.
  const ExactResult inch = run("0.7", "2^0..6");
  std::vector<std::string> got;
  for (const ExactRow& row : inch.rows) {
    got.push_back(BigInt::toIntegerText(row.numerator) + "/" + BigInt::toIntegerText(row.denominator));
  }
  EXPECT_EQ(got, (std::vector<std::string>{"1/1", "1/2", "3/4", "11/16", "45/64"}));
}

// Between 1/2 and 1 the simplest fraction is 2/3 when the ends are left out,
// and an end when they are not.
TEST(ShapedRows, OpenIntervalSimplest) {
  for (bool open : {false, true}) {
    ExactOptions options;
    // t = 0.75, ends 0.5 and 1: offsets -500 and +500 over 2 * 10^3 on 1500.
    options.interval = ExactInterval{BigInt::fromInt64(-500), BigInt::fromInt64(500), "interval"};
    options.openInterval = open;
    const auto result = computeExactApproximations("0.750", options);
    ASSERT_TRUE(result);
    ASSERT_TRUE(result->hasSimplest);
    EXPECT_EQ(BigInt::toIntegerText(result->simplestNumerator), open ? "2" : "1");
    EXPECT_EQ(BigInt::toIntegerText(result->simplestDenominator), open ? "3" : "1");
  }
}

// The search over a progression against trying each q, on ranges up to
// 10^6 wide, windows of every kind, numerator limits across 0.
TEST(FirstInside, MatchesTryingEachDenominator) {
  std::mt19937_64 rng(28);
  const auto pick = [&](int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
  };
  int far = 0;  // wide cases whose answer is past 10^5, or none at all
  for (int round = 0; round < 400; ++round) {
    const bool wide = round < 8;
    const int64_t start = pick(1, 1000), step = pick(1, wide ? 3 : 9);
    const int64_t count = wide ? 1000000 / step : pick(1, 3000);
    // The window (A / M, B / M), narrow enough that the first hit is far.
    const int64_t m = pick(1, 1) == 1 ? pick(1000000, 1000000000) : 1;
    const int64_t centre = pick(-5 * m, 5 * m);
    const int64_t half = pick(0, m / (wide ? 2000000 : 3000) + 1);
    const int64_t A = centre - half, B = centre + half + pick(0, 1);
    FractionWindow w = windowOf(A, B, m, pick(0, 1) == 1, pick(0, 1) == 1);
    Integer L, H;
    const bool limited = pick(0, 2) == 0;
    const int64_t low = pick(-2000, 500), high = low + pick(0, 3000);
    setSigned(L.get(), low);
    setSigned(H.get(), high);
    if (limited) {
      w.numLow = L.get();
      w.numHigh = H.get();
    }
    int64_t expected = -1;
    for (int64_t k = 0; k < count && expected < 0; ++k) {
      const Int128 q = start + k * step;
      // The integers p with A q / m < p < B q / m (or <=), within the limits.
      Int128 first = floorDiv(A * q, m) + 1, last = floorDiv(B * q, m);
      if (w.lowClosed && A * q % m == 0) first -= 1;
      if (!w.highClosed && B * q % m == 0) last -= 1;
      if (limited) first = std::max<Int128>(first, low), last = std::min<Int128>(last, high);
      if (first <= last) expected = k;
    }
    Integer s, d, n;
    setSigned(s.get(), start);
    setSigned(d.get(), step);
    setSigned(n.get(), count);
    const std::optional<Integer> got = firstInsideOnProgression(w, s.get(), d.get(), n.get());
    ASSERT_EQ(got.has_value(), expected >= 0) << round;
    if (wide && (expected < 0 || expected > 100000)) ++far;
    if (got) {
      ASSERT_EQ(digitsOf(got->get()), std::to_string(expected)) << round;
    }
  }
  EXPECT_GE(far, 3);
}

// The allowed pairs of a window over a progression, counted by floor sums in
// at most three pieces, against counting each q: windows wide and narrow,
// of either sign, limits that bind at one end, the other or both.
TEST(FirstInside, CountsMatchCountingEachDenominator) {
  std::mt19937_64 rng(2829);
  const auto pick = [&](int64_t lo, int64_t hi) {
    return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
  };
  for (int round = 0; round < 600; ++round) {
    const int64_t start = pick(1, 300), step = pick(1, 7), count = pick(1, 400);
    const int64_t m = pick(1, 1000);
    const int64_t A = pick(-20 * m, 20 * m), B = A + pick(0, 30 * m);
    FractionWindow w = windowOf(A, B, m, pick(0, 1) == 1, pick(0, 1) == 1);
    Integer L, H;
    const int64_t low = pick(-3000, 3000), high = low + pick(0, 4000);
    setSigned(L.get(), low);
    setSigned(H.get(), high);
    const int limits = static_cast<int>(pick(0, 3));  // none, low, high, both
    if (limits & 1) w.numLow = L.get();
    if (limits & 2) w.numHigh = H.get();
    Int128 expected = 0;
    for (int64_t k = 0; k < count; ++k) {
      const Int128 q = start + k * step;
      Int128 first = floorDiv(A * q, m) + 1, last = floorDiv(B * q, m);
      if (w.lowClosed && A * q % m == 0) first -= 1;
      if (!w.highClosed && B * q % m == 0) last -= 1;
      if (w.numLow) first = std::max<Int128>(first, low);
      if (w.numHigh) last = std::min<Int128>(last, high);
      if (first <= last) expected += last - first + 1;
    }
    Integer s, d, n, got;
    setSigned(s.get(), start);
    setSigned(d.get(), step);
    setSigned(n.get(), count);
    countWindowPoints(got.get(), w, s.get(), d.get(), n.get());
    ASSERT_EQ(digitsOf(got.get()), text(expected))
        << round << ": (" << A << ", " << B << ") / " << m << " q = " << start << " + " << step
        << " k, k < " << count << ", limits " << limits << " " << low << ".." << high;
  }
}

// Long window ends (a target of many digits) take the search on short ends
// first; each q tried by floor divisions on the exact ends.
TEST(FirstInside, LongEndsMatchTryingEachDenominator) {
  std::mt19937_64 rng(1000);
  Integer m, a, b, q, lo, hi, tmp;
  int hits = 0;
  for (int round = 0; round < 60; ++round) {
    // m about 10^300; the window about 10^-(3..5) wide around a random point.
    fmpz_set_ui(m.get(), 1);
    for (int i = 0; i < 300; ++i) fmpz_mul_ui(m.get(), m.get(), 10);
    fmpz_add_ui(m.get(), m.get(), rng() % 1000000);
    fmpz_set_ui(a.get(), rng());
    for (int i = 0; i < 4; ++i) fmpz_mul_2exp(a.get(), a.get(), 64), fmpz_add_ui(a.get(), a.get(), rng());
    fmpz_mod(a.get(), a.get(), m.get());
    fmpz_tdiv_q_ui(tmp.get(), m.get(), 1000 + rng() % 30000);
    fmpz_add(b.get(), a.get(), tmp.get());
    FractionWindow w;
    fmpz_set(w.a.get(), a.get());
    fmpz_set(w.b.get(), b.get());
    fmpz_set(w.m.get(), m.get());
    w.lowClosed = rng() % 2 == 0;
    w.highClosed = rng() % 2 == 0;
    const int64_t start = 1 + static_cast<int64_t>(rng() % 500), count = 20000;
    int64_t expected = -1;
    for (int64_t k = 0; k < count && expected < 0; ++k) {
      fmpz_set_si(q.get(), start + k);
      // The first integer in the window and the last, at q.
      fmpz_mul(lo.get(), a.get(), q.get());
      if (w.lowClosed) {
        fmpz_cdiv_q(lo.get(), lo.get(), m.get());
      } else {
        fmpz_fdiv_q(lo.get(), lo.get(), m.get());
        fmpz_add_ui(lo.get(), lo.get(), 1);
      }
      fmpz_mul(hi.get(), b.get(), q.get());
      if (w.highClosed) {
        fmpz_fdiv_q(hi.get(), hi.get(), m.get());
      } else {
        fmpz_cdiv_q(hi.get(), hi.get(), m.get());
        fmpz_sub_ui(hi.get(), hi.get(), 1);
      }
      if (fmpz_cmp(lo.get(), hi.get()) <= 0) expected = k;
    }
    Integer s, d, n;
    fmpz_set_si(s.get(), start);
    fmpz_one(d.get());
    fmpz_set_si(n.get(), count);
    const std::optional<Integer> got = firstInsideOnProgression(w, s.get(), d.get(), n.get());
    ASSERT_EQ(got.has_value(), expected >= 0) << round;
    if (got) {
      ASSERT_EQ(digitsOf(got->get()), std::to_string(expected)) << round;
      ++hits;
    }
  }
  EXPECT_GE(hits, 25);
}

TEST(FirstInside, FloorSumMatchesTheSum) {
  std::mt19937_64 rng(7);
  for (int round = 0; round < 300; ++round) {
    const int64_t n = std::uniform_int_distribution<int64_t>(0, 200)(rng);
    const int64_t m = std::uniform_int_distribution<int64_t>(1, 500)(rng);
    const int64_t a = std::uniform_int_distribution<int64_t>(-2000, 2000)(rng);
    const int64_t b = std::uniform_int_distribution<int64_t>(-2000, 2000)(rng);
    Int128 sum = 0;
    for (int64_t i = 0; i < n; ++i) sum += floorDiv(Int128(a) * i + b, m);
    Integer N, M, A, B, out;
    setSigned(N.get(), n);
    setSigned(M.get(), m);
    setSigned(A.get(), a);
    setSigned(B.get(), b);
    floorSum(out.get(), N.get(), M.get(), A.get(), B.get());
    ASSERT_EQ(digitsOf(out.get()), text(sum)) << n << " " << m << " " << a << " " << b;
  }
}

// The set's text: each refusal names its item.
TEST(DenominatorSetText, RefusalsNameTheItem) {
  struct Case {
    const char* text;
    const char* named;  // empty: accepted
  };
  const Case cases[] = {
      {"12,16,24,32", ""},
      {"100..200/5", ""},
      {"2^0..15", ""},
      {"1..10,11..20,2^5..6", ""},
      {"1..100/2,2..100/2", ""},        // odd and even interleave
      {"1..100/2,51..60/4", "\"51..60/4\""},  // 51 is odd
      {"1..10,8", "\"8\""},
      {"5,5", "\"5\""},
      {"2^0..4,1..3/2", "\"2^0..4\""},
      {"10..5", "\"10..5\""},
      {"3^4..2", "\"3^4..2\""},
      {"1^0..3", "\"1^0..3\""},
      {"0..4", "\"0..4\""},
      {"1..9/0", "\"1..9/0\""},
      {"x", "\"x\""},
      {"1,,2", "empty"},
  };
  for (const Case& c : cases) {
    std::vector<DenominatorItem> items;
    std::string error;
    const bool ok = parseDenominatorSet(c.text, items, error);
    EXPECT_EQ(ok, std::string(c.named).empty()) << c.text << ": " << error;
    if (!ok) {
      EXPECT_NE(error.find(c.named), std::string::npos) << c.text << ": " << error;
    }
  }
}

}  // namespace
