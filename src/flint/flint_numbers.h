#pragma once

#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>

#include <type_traits>

// Owners of Arb's and FLINT's numbers, so that an early return or an
// exception never leaks one. Each gives the raw pointer to the library's
// functions through get(); copies are deep, moves swap.
//
// The three libraries' types share one life cycle (init, clear, set, swap on
// a one-element array type), so one class holds it; a kind names the
// library's type and its four functions.
template <class Kind>
class FlintValue {
 public:
  using Array = typename Kind::Array;           // arb_t, fmpq_t, fmpz_t
  using Element = std::remove_extent_t<Array>;  // arb_struct, fmpq, fmpz
  FlintValue() { Kind::init(value_); }
  ~FlintValue() { Kind::clear(value_); }
  FlintValue(const FlintValue& other) : FlintValue() { Kind::set(value_, other.value_); }
  FlintValue(FlintValue&& other) noexcept : FlintValue() { Kind::swap(value_, other.value_); }
  FlintValue& operator=(const FlintValue& other) {
    Kind::set(value_, other.value_);
    return *this;
  }
  FlintValue& operator=(FlintValue&& other) noexcept {
    Kind::swap(value_, other.value_);
    return *this;
  }

  Element* get() { return value_; }
  const Element* get() const { return value_; }

 private:
  Array value_;
};

struct ArbKind {
  using Array = arb_t;
  static void init(arb_ptr x) { arb_init(x); }
  static void clear(arb_ptr x) { arb_clear(x); }
  static void set(arb_ptr x, arb_srcptr y) { arb_set(x, y); }
  static void swap(arb_ptr x, arb_ptr y) { arb_swap(x, y); }
};

struct FmpqKind {
  using Array = fmpq_t;
  static void init(fmpq* x) { fmpq_init(x); }
  static void clear(fmpq* x) { fmpq_clear(x); }
  static void set(fmpq* x, const fmpq* y) { fmpq_set(x, y); }
  static void swap(fmpq* x, fmpq* y) { fmpq_swap(x, y); }
};

struct FmpzKind {
  using Array = fmpz_t;
  static void init(fmpz* x) { fmpz_init(x); }
  static void clear(fmpz* x) { fmpz_clear(x); }
  static void set(fmpz* x, const fmpz* y) { fmpz_set(x, y); }
  static void swap(fmpz* x, fmpz* y) { fmpz_swap(x, y); }
};

// A ball [m +- r] of Arb: every operation on it returns a ball that holds the
// true value. Its midpoint is never the value: only the two ends are facts.
using ArbBall = FlintValue<ArbKind>;
// An exact rational, always in lowest terms with a positive denominator.
using Rational = FlintValue<FmpqKind>;
// An exact integer.
using Integer = FlintValue<FmpzKind>;

// x = v and x = -y. FLINT's own fmpz_set_si and fmpz_neg are inline, and
// their branch for large values calls GMP, which the product reaches only
// through FLINT's library; these go through its out-of-line product instead.
inline void setSigned(fmpz* x, slong v) {
  fmpz_one(x);
  fmpz_mul_si(x, x, v);
}
inline void setNegated(fmpz* x, const fmpz* y) {
  fmpz_mul_si(x, y, -1);
}
