// The reference of the digits benchmark: pi to N decimals cut toward zero,
// printed as velmora-cli --expr pi --digits N --print-target prints it, by
// MPFR alone (64 guard bits; the cut of pi is never near a boundary).
#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const long decimals = argc > 1 ? std::atol(argv[1]) : 8000;
  mpfr_t pi;
  mpfr_init2(pi, static_cast<mpfr_prec_t>(static_cast<double>(decimals) * 3.3219280948873623) + 64);
  mpfr_const_pi(pi, MPFR_RNDN);
  mpfr_exp_t exponent = 0;
  char* digits =
      mpfr_get_str(nullptr, &exponent, 10, static_cast<size_t>(decimals) + 1, pi, MPFR_RNDZ);
  std::string text(1, digits[0]);
  text.push_back('.');
  text.append(digits + 1);
  text.push_back('\n');
  mpfr_free_str(digits);
  mpfr_clear(pi);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
