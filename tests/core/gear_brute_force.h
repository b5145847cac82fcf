#pragma once

// Gear trains by their definition, for the tests and the fuzz target: every
// driver and driven tuple of tooth counts is tried, each ratio value keeps
// its best train (total teeth, then the sorted tooth list, then the sorted
// drivers), and GMP ranks the values by their exact errors, ties to the
// smaller total.

#include <gmpxx.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "gears/gear_search.h"

inline constexpr int kMaxPlaces = 2 * kMaxStages;

struct OracleTrain {
  int total = 0;
  std::vector<int> allTeeth, drivers, drivens;  // each sorted
  bool operator<(const OracleTrain& o) const {
    if (total != o.total) return total < o.total;
    if (allTeeth != o.allTeeth) return allTeeth < o.allTeeth;
    return drivers < o.drivers;
  }
};

using Value = std::pair<uint64_t, uint64_t>;

// Every tuple: drivers at places 0..k-1, drivens at k..2k-1; in set mode
// each gear (an index of the set) used once.
class BruteForce {
 public:
  BruteForce(const GearQuery& query) : query_(query) {
    if (query.box.isSet) {
      gears_ = query.box.set;
    } else {
      for (int c = query.box.low; c <= query.box.high; ++c) gears_.push_back(c);
    }
    std::array<int, kMaxPlaces> place{};
    std::vector<bool> used(gears_.size(), false);
    fill(0, place, used);
  }

  const std::map<Value, OracleTrain>& values() const { return best_; }

 private:
  void fill(int depth, std::array<int, kMaxPlaces>& place, std::vector<bool>& used) {
    const int k = query_.stages;
    if (depth == 2 * k) {
      record(place);
      return;
    }
    for (size_t i = 0; i < gears_.size(); ++i) {
      if (query_.box.isSet && used[i]) continue;
      const int c = gears_[i];
      if (depth >= k && query_.stageRatio) {
        // Stage (a, b) = (place[depth - k], c) within [1/M, M].
        const uint64_t a = static_cast<uint64_t>(place[depth - k]), b = static_cast<uint64_t>(c);
        const auto& m = *query_.stageRatio;
        if (a * m.denominator > b * m.numerator || b * m.denominator > a * m.numerator) continue;
      }
      place[depth] = c;
      used[i] = true;
      fill(depth + 1, place, used);
      used[i] = false;
    }
  }

  void record(const std::array<int, kMaxPlaces>& place) {
    const int k = query_.stages;
    OracleTrain train;
    uint64_t a = 1, b = 1;
    for (int i = 0; i < k; ++i) {
      a *= static_cast<uint64_t>(place[i]);
      b *= static_cast<uint64_t>(place[k + i]);
      train.drivers.push_back(place[i]);
      train.drivens.push_back(place[k + i]);
      train.total += place[i] + place[k + i];
    }
    std::sort(train.drivers.begin(), train.drivers.end());
    std::sort(train.drivens.begin(), train.drivens.end());
    train.allTeeth = train.drivers;
    train.allTeeth.insert(train.allTeeth.end(), train.drivens.begin(), train.drivens.end());
    std::sort(train.allTeeth.begin(), train.allTeeth.end());
    const uint64_t g = std::gcd(a, b);
    auto [it, added] = best_.try_emplace({a / g, b / g}, train);
    if (!added && train < it->second) it->second = std::move(train);
  }

  GearQuery query_;
  std::vector<int> gears_;
  std::map<Value, OracleTrain> best_;
};

// n / d (n >= 0, d > 0) as "%.6e" with the digits cut.
inline std::string cutScientific(mpz_class n, mpz_class d) {
  if (n == 0) return "0.000000e+00";
  int exponent = 0;
  while (n >= 10 * d) {
    d *= 10;
    ++exponent;
  }
  while (n < d) {
    n *= 10;
    --exponent;
  }
  std::string text;
  for (int i = 0; i < 7; ++i) {
    mpz_class digit = n / d;
    text += static_cast<char>('0' + digit.get_si());
    n = (n % d) * 10;
    if (i == 0) text += '.';
  }
  text += exponent < 0 ? "e-" : "e+";
  const std::string e = std::to_string(std::abs(exponent));
  return text + (e.size() < 2 ? "0" : "") + e;
}

struct Expected {
  Value value;
  OracleTrain train;
  mpz_class distance;  // |p q_t - n_t q|; the error is distance / (q q_t)
  int side;            // -1 below, 0 exact, +1 above
};

inline std::vector<Expected> expectedResults(const BruteForce& brute, const mpz_class& n,
                                             const mpz_class& d, size_t top) {
  std::vector<Expected> all;
  for (const auto& [value, train] : brute.values()) {
    mpz_class signedDistance =
        mpz_class(std::to_string(value.first)) * d - n * mpz_class(std::to_string(value.second));
    all.push_back({value, train, abs(signedDistance), sgn(signedDistance)});
  }
  auto before = [](const Expected& x, const Expected& y) {
    const int order = cmp(x.distance * mpz_class(std::to_string(y.value.second)),
                          y.distance * mpz_class(std::to_string(x.value.second)));
    if (order != 0) return order < 0;
    if (x.train.total != y.train.total) return x.train.total < y.train.total;
    if (x.train < y.train || y.train < x.train) return x.train < y.train;
    return x.side < y.side;
  };
  const size_t kept = std::min(top, all.size());
  std::partial_sort(all.begin(), all.begin() + static_cast<long>(kept), all.end(), before);
  all.resize(kept);
  return all;
}
