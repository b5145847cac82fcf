#include "gears/gear_stock.h"

#include <algorithm>
#include <map>

#include "cancel/cancel_flag.h"

namespace {

// Calls out(product) for every multiset of `left` more gears taken from
// counts[first..], each count at most as often as it is available.
template <typename Out>
void forEachMultiset(const GearStock& stock, size_t first, int32_t left, uint64_t product,
                     Out& out) {
  if (left == 0) {
    out(product);
    return;
  }
  for (size_t i = first; i < stock.counts.size(); ++i) {
    uint64_t p = product;
    for (int32_t used = 1; used <= std::min(left, stock.available[i]); ++used) {
      p *= static_cast<uint64_t>(stock.counts[i]);
      forEachMultiset(stock, i + 1, left - used, p, out);
    }
  }
}

void sortUnique(std::vector<uint64_t>& v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
}

std::vector<uint64_t> directProducts(const GearStock& stock, int32_t stages) {
  std::vector<uint64_t> products;
  auto add = [&](uint64_t p) { products.push_back(p); };
  forEachMultiset(stock, 0, stages, 1, add);
  sortUnique(products);
  return products;
}

uint64_t multisetCount(const GearStock& stock, int32_t stages) {
  uint64_t count = 0;
  auto add = [&](uint64_t) { ++count; };
  forEachMultiset(stock, 0, stages, 1, add);
  return count;
}

// Four stages in range mode meet in the middle: every product of four
// counts is a product of two products of two, so the pair products are
// formed once and multiplied pairwise.
bool meetsInTheMiddle(const GearStock& stock, int32_t stages) {
  return stages == 4 && !stock.limited;
}

}  // namespace

GearStock gearStock(const GearBox& box, int32_t stages) {
  GearStock stock;
  if (!box.isSet) {
    for (int32_t c = box.low; c <= box.high; ++c) {
      stock.counts.push_back(c);
      stock.available.push_back(2 * stages);
    }
    return stock;
  }
  std::map<int32_t, int32_t> tally;
  for (int32_t c : box.set) ++tally[c];
  for (const auto& [count, gears] : tally) {
    stock.counts.push_back(count);
    stock.available.push_back(gears);
  }
  stock.limited = true;
  return stock;
}

uint64_t sideProductWork(const GearStock& stock, int32_t stages) {
  if (!meetsInTheMiddle(stock, stages)) return multisetCount(stock, stages);
  const uint64_t pairs = directProducts(stock, 2).size();
  return pairs * (pairs + 1) / 2;
}

std::vector<uint64_t> sideProducts(const GearStock& stock, int32_t stages,
                                   const std::atomic<bool>* cancel) {
  if (!meetsInTheMiddle(stock, stages)) return directProducts(stock, stages);
  const std::vector<uint64_t> pairs = directProducts(stock, 2);
  std::vector<uint64_t> products;
  products.reserve(pairs.size() * (pairs.size() + 1) / 2);
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (isCancelled(cancel)) return {};
    for (size_t j = i; j < pairs.size(); ++j) products.push_back(pairs[i] * pairs[j]);
  }
  sortUnique(products);
  return products;
}
