#include "app/number_text.h"

#include <charconv>

namespace {

std::string shortestText(double value, std::chars_format format) {
  // Wide enough for the longest fixed text, the smallest subnormal.
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, format);
  return std::string(text, result.ptr);
}

}  // namespace

std::string fixedDoubleText(double value) {
  return shortestText(value, std::chars_format::fixed);
}

std::string scientificDoubleText(double value) {
  return shortestText(value, std::chars_format::scientific);
}
