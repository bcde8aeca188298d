#pragma once
// Number formats of the game's texts. Rounding is half away from zero on the exact binary value,
// and a negative value that rounds to zero prints without its sign.
#include <string>

namespace eng::text {

/// Plain decimal integer, no leading zeros: "5", "-12".
std::string decimal(long long v);
/// Rounded to a whole number with at least `minDigits` digits: "{0:0}" is 1, "{0:00}" is 2.
std::string whole(double v, int minDigits = 1);
/// "{0:00}": 5 -> "05", 123 -> "123".
inline std::string twoDigits(double v) { return whole(v, 2); }
/// "{0:0}": 33.5 -> "34".
inline std::string noDecimals(double v) { return whole(v, 1); }
/// Exactly `decimals` digits after the point ("F1", "F2"): fixed(0.125, 2) -> "0.13".
std::string fixed(double v, int decimals);
/// Up to `digits` significant digits without trailing zeros; exponent form ("1E+07", "1E-05")
/// when the exponent is at least `digits` or below -4.
std::string significant(double v, int digits);
/// A float as labels print it, 7 significant digits: 100 -> "100", 33.333333 -> "33.33333".
inline std::string general(float v) { return significant(v, 7); }

}  // namespace eng::text
