#pragma once
// A 64-bit FNV-1a digest built up from bytes: change detection and file checks, not security.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

class Digest64 {
 public:
  /// Mixes `n` bytes at `data` into the digest.
  void mix(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      value_ ^= p[i];
      value_ *= kPrime;
    }
  }
  /// Mixes the bytes of a trivially copyable value.
  template <class T>
  void mixValue(const T& v) { mix(&v, sizeof v); }
  void mixText(std::string_view s) {
    mixValue(s.size());
    mix(s.data(), s.size());
  }
  std::uint64_t value() const { return value_; }

 private:
  static constexpr std::uint64_t kOffset = 1469598103934665603ull;
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  std::uint64_t value_ = kOffset;
};

}  // namespace eng
