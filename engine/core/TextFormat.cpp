#include "engine/core/TextFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace eng::text {

namespace {

// The digits of a decimal expansion in place: 800 hold the exact expansion of any double, and a
// number formatted each frame (a HUD clock, a counter) allocates nothing for them.
class Digits {
 public:
  std::size_t size() const { return n_; }
  char& operator[](std::size_t i) { return d_[i]; }
  char operator[](std::size_t i) const { return d_[i]; }
  char back() const { return d_[n_ - 1]; }
  void push_back(char c) { d_[n_++] = c; }
  void pop_back() { --n_; }
  void resize(std::size_t n) { n_ = n; }
  void assign(char c) {
    d_[0] = c;
    n_ = 1;
  }
  void prepend(char c) {
    std::copy_backward(d_.begin(), d_.begin() + static_cast<std::ptrdiff_t>(n_), d_.begin() + static_cast<std::ptrdiff_t>(n_ + 1));
    d_[0] = c;
    ++n_;
  }
  std::string_view view() const { return {d_.data(), n_}; }

 private:
  std::array<char, 802> d_{'0'};
  std::size_t n_ = 1;
};

// |v| = d0.d1d2... x 10^exponent, with every digit of the exact binary value.
struct Decimal {
  bool negative = false;
  Digits digits;
  int exponent = 0;
};

Decimal exactDecimal(double v) {
  Decimal d;
  d.negative = std::signbit(v);
  if (v == 0) return d;
  // 800 digits after the point hold the exact expansion of any double.
  char buf[840];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 800);
  const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = s.find('e');
  d.digits.resize(0);
  for (char c : s.substr(0, e))
    if (c != '.') d.digits.push_back(c);
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), d.exponent);
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

bool isZero(const Decimal& d) { return d.digits.view() == "0"; }

// Keeps `keep` leading digits, rounding half away from zero; keep may be 0 or negative.
void roundTo(Decimal& d, int keep) {
  if (isZero(d) || keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0 || (keep == 0 && d.digits[0] < '5')) {
    d.digits.assign('0');
    d.exponent = 0;
    return;
  }
  if (keep == 0) {  // 0.5 and up of the next power of ten rounds up to it
    d.digits.assign('1');
    d.exponent += 1;
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) d.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.prepend('1');
      d.exponent += 1;
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// Positional text with exactly `decimals` digits after the point (none and no point for 0).
std::string positional(const Decimal& d, int decimals) {
  std::string out;
  if (d.negative && !isZero(d)) out.push_back('-');
  const int n = static_cast<int>(d.digits.size());
  auto digitAt = [&](int power) {  // digit of 10^power
    const int i = d.exponent - power;
    return i >= 0 && i < n ? d.digits[static_cast<std::size_t>(i)] : '0';
  };
  for (int p = std::max(d.exponent, 0); p >= 0; --p) out.push_back(digitAt(p));
  if (decimals > 0) {
    out.push_back('.');
    for (int p = -1; p >= -decimals; --p) out.push_back(digitAt(p));
  }
  return out;
}

const char* special(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  return nullptr;
}

}  // namespace

std::string decimal(long long v) { return std::to_string(v); }

std::string fixed(double v, int decimals) {
  if (const char* s = special(v)) return s;
  decimals = std::max(decimals, 0);
  Decimal d = exactDecimal(v);
  roundTo(d, d.exponent + 1 + decimals);
  return positional(d, decimals);
}

std::string whole(double v, int minDigits) {
  std::string s = fixed(v, 0);
  if (special(v)) return s;
  const std::size_t sign = s[0] == '-' ? 1 : 0;
  const std::size_t have = s.size() - sign;
  if (static_cast<int>(have) < minDigits) s.insert(sign, static_cast<std::size_t>(minDigits) - have, '0');
  return s;
}

std::string significant(double v, int digits) {
  if (const char* s = special(v)) return s;
  digits = std::max(digits, 1);
  Decimal d = exactDecimal(v);
  roundTo(d, digits);
  if (isZero(d)) return "0";
  if (d.exponent >= digits || d.exponent < -4) {
    std::string out = d.negative ? "-" : "";
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) out.append(".").append(d.digits.view().substr(1));
    const int e = std::abs(d.exponent);
    out += d.exponent < 0 ? "E-" : "E+";
    if (e < 10) out.push_back('0');
    out += std::to_string(e);
    return out;
  }
  const int decimals = std::max(0, static_cast<int>(d.digits.size()) - 1 - d.exponent);
  return positional(d, decimals);
}

}  // namespace eng::text
