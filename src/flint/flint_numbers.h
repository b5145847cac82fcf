#pragma once

#include <arb.h>
#include <flint/fmpq.h>
#include <flint/fmpz.h>

// Owners of Arb's and FLINT's numbers, so that an early return or an
// exception never leaks one. Each gives the raw pointer to the library's
// functions through get(); copies are deep.

// A ball [m +- r] of Arb: every operation on it returns a ball that holds the
// true value. Its midpoint is never the value: only the two ends are facts.
class ArbBall {
 public:
  ArbBall() { arb_init(value_); }
  ~ArbBall() { arb_clear(value_); }
  ArbBall(const ArbBall& other) : ArbBall() { arb_set(value_, other.value_); }
  ArbBall(ArbBall&& other) noexcept : ArbBall() { arb_swap(value_, other.value_); }
  ArbBall& operator=(const ArbBall& other) {
    arb_set(value_, other.value_);
    return *this;
  }
  ArbBall& operator=(ArbBall&& other) noexcept {
    arb_swap(value_, other.value_);
    return *this;
  }

  arb_ptr get() { return value_; }
  arb_srcptr get() const { return value_; }

 private:
  arb_t value_;
};

// An exact rational, always in lowest terms with a positive denominator.
class Rational {
 public:
  Rational() { fmpq_init(value_); }
  ~Rational() { fmpq_clear(value_); }
  Rational(const Rational& other) : Rational() { fmpq_set(value_, other.value_); }
  Rational(Rational&& other) noexcept : Rational() { fmpq_swap(value_, other.value_); }
  Rational& operator=(const Rational& other) {
    fmpq_set(value_, other.value_);
    return *this;
  }
  Rational& operator=(Rational&& other) noexcept {
    fmpq_swap(value_, other.value_);
    return *this;
  }

  fmpq* get() { return value_; }
  const fmpq* get() const { return value_; }

 private:
  fmpq_t value_;
};

// An exact integer.
class Integer {
 public:
  Integer() { fmpz_init(value_); }
  ~Integer() { fmpz_clear(value_); }
  Integer(const Integer& other) : Integer() { fmpz_set(value_, other.value_); }
  Integer(Integer&& other) noexcept : Integer() { fmpz_swap(value_, other.value_); }
  Integer& operator=(const Integer& other) {
    fmpz_set(value_, other.value_);
    return *this;
  }
  Integer& operator=(Integer&& other) noexcept {
    fmpz_swap(value_, other.value_);
    return *this;
  }

  fmpz* get() { return value_; }
  const fmpz* get() const { return value_; }

 private:
  fmpz_t value_;
};
