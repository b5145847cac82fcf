#pragma once

#include <cstring>
#include <memory>
#include <string_view>

#include "bigint/big_int.h"

// A growing text into which long numbers are written in place: a
// std::string would fill the room with zeros before the digits go in, which
// costs as much as the digits themselves when the output runs to megabytes.
class TextBuffer {
 public:
  TextBuffer& operator+=(std::string_view s) {
    std::memcpy(extend(s.size()), s.data(), s.size());
    return *this;
  }
  TextBuffer& operator+=(char c) {
    *extend(1) = c;
    return *this;
  }
  void appendInteger(const BigInt& v) {
    BigInt::writeIntegerText(extend(BigInt::integerTextLength(v)), v);
  }

  void reserve(size_t capacity) {
    if (capacity > capacity_) grow(capacity);
  }
  std::string_view view() const { return std::string_view(data_.get(), size_); }
  size_t size() const { return size_; }
  void clear() { size_ = 0; }

 private:
  // Room for n more bytes at the end, returned; the size grows by n.
  char* extend(size_t n) {
    if (size_ + n > capacity_) {
      size_t capacity = capacity_ == 0 ? 4096 : capacity_;
      while (capacity < size_ + n) capacity *= 2;
      grow(capacity);
    }
    char* end = data_.get() + size_;
    size_ += n;
    return end;
  }

  void grow(size_t capacity) {
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(grown.get(), data_.get(), size_);
    data_ = std::move(grown);
    capacity_ = capacity;
  }

  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};
