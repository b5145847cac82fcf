// The gear search on small random boxes, limits and targets, against the
// definition run by brute force over every tuple (tests/core/
// gear_brute_force.h): the same values in the same order, each with the
// same train, side and error.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../tests/core/gear_brute_force.h"
#include "gears/gear_search.h"

namespace {

// Prints the failed check and the query's box, then aborts so the fuzzer keeps the input as a
// crash.
void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz check failed: %s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  GearQuery query;
  query.stages = input.ConsumeIntegralInRange<int32_t>(1, 2);
  query.top = input.ConsumeIntegralInRange<size_t>(1, 8);
  const GearSpace spaces[] = {GearSpace::kChosen, GearSpace::kSideProducts, GearSpace::kEveryTrain};
  query.space = spaces[input.ConsumeIntegralInRange<size_t>(0, 2)];
  if (input.ConsumeBool()) {
    query.box.isSet = true;
    // At least two gears per stage, and at most 8 in all, which keeps the brute force over every
    // tuple small.
    const size_t gears = input.ConsumeIntegralInRange<size_t>(2 * query.stages, 8);
    for (size_t i = 0; i < gears; ++i) {
      query.box.set.push_back(input.ConsumeIntegralInRange<int32_t>(kMinTeeth, 60));
    }
  } else {
    query.box.low = input.ConsumeIntegralInRange<int32_t>(kMinTeeth, 40);
    // high is low plus 0 to 10, so the range is never inverted.
    query.box.high = query.box.low + input.ConsumeIntegralInRange<int32_t>(0, 10);
  }
  if (input.ConsumeBool()) {
    const uint64_t den = input.ConsumeIntegralInRange<uint64_t>(1, 10);
    // The numerator is den * k + r, with k from 1 to 4 and r from 0 to den, so the limit lies
    // between 1 and 5. For example, den 3, k 2, r 1 gives 7 / 3.
    query.stageRatio = StageRatioLimit{den * input.ConsumeIntegralInRange<uint64_t>(1, 4) +
                                           input.ConsumeIntegralInRange<uint64_t>(0, den),
                                       den, ""};
  }
  // A decimal of up to 4 integer and 30 fraction digits.
  std::string text = std::to_string(input.ConsumeIntegralInRange<int>(0, 9999)) + ".";
  // With 0 decimals the text ends in a bare point, such as "12.".
  const size_t decimals = input.ConsumeIntegralInRange<size_t>(0, 30);
  for (size_t i = 0; i < decimals; ++i)
    text += static_cast<char>('0' + input.ConsumeIntegralInRange<int>(0, 9));

  GearTarget target;
  std::string error;
  if (!gearTargetFromText(text, target, error)) return 0;  // zero
  // Every query built above is meant to be accepted, so a refusal counts as a failure.
  if (!gearQueryProblem(query).empty()) fail("query refused", gearBoxText(query.box));

  const GearSearchResult got = searchGearTrains(target, query);
  // The target's numerator and denominator pass through decimal text into mpz_class for the brute
  // force.
  const mpz_class n(BigInt::toIntegerText(target.numerator));
  const mpz_class d(BigInt::toIntegerText(target.denominator));
  const std::vector<Expected> want = expectedResults(BruteForce(query), n, d, query.top);
  const std::string where = text + " over " + gearBoxText(query.box);
  if (got.results.size() != want.size()) fail("result count", where);
  for (size_t i = 0; i < want.size(); ++i) {
    const GearResult& g = got.results[i];
    const Expected& w = want[i];
    if (g.numerator != w.value.first || g.denominator != w.value.second) fail("value", where);
    if (g.train.totalTeeth != w.train.total) fail("total teeth", where);
    // The loop is bounded by the search's own stage count and reads the expected drivers and
    // drivens at the same index.
    for (size_t s = 0; s < g.train.stages.size(); ++s) {
      if (g.train.stages[s].first != w.train.drivers[s] ||
          g.train.stages[s].second != w.train.drivens[s]) {
        fail("train", where);
      }
    }
    // Only the sign of the brute force's side matters: negative, positive or zero.
    const GearSide side = w.side < 0   ? GearSide::kBelow
                          : w.side > 0 ? GearSide::kAbove
                                       : GearSide::kExact;
    if (g.side != side) fail("side", where);
    // The expected error text is the brute force's distance, scaled by the result's denominator
    // times the target's denominator.
    if (g.error != cutScientific(w.distance, mpz_class(std::to_string(w.value.second)) * d)) {
      fail("error text", where);
    }
  }
  return 0;
}
