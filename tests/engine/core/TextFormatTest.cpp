// Number formats of the game's labels.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/TextFormat.h"

namespace {

namespace text = eng::text;

// Compares each number formatter with tables of exact strings. Halves round away from zero, and a
// value that rounds to zero loses its minus sign. Rounding follows the exact value of the stored
// double, not the decimal text in the source. The last test compares very large, very small and
// long expansions with the C library's output.
struct Case {
  double value;
  std::string text;
};

class TwoDigits : public ::testing::TestWithParam<Case> {};
TEST_P(TwoDigits, PadsToTwoDigits) { EXPECT_EQ(text::twoDigits(GetParam().value), GetParam().text); }
// Two digits is a minimum, so 123 is not cut. The sign does not count towards the width: -5
// becomes -05. Rounding comes before padding, so 9.5 gives 10.
INSTANTIATE_TEST_SUITE_P(Table, TwoDigits,
                         ::testing::Values(Case{5, "05"}, Case{0, "00"}, Case{59, "59"}, Case{123, "123"},
                                           Case{9.5, "10"}, Case{1.4, "01"}, Case{-5, "-05"},
                                           Case{-0.4, "00"}));

class NoDecimals : public ::testing::TestWithParam<Case> {};
TEST_P(NoDecimals, RoundsHalvesAwayFromZero) { EXPECT_EQ(text::noDecimals(GetParam().value), GetParam().text); }
// 2.5 tells the rounding rules apart: rounding halves to even would give 2.
INSTANTIATE_TEST_SUITE_P(Table, NoDecimals,
                         ::testing::Values(Case{33.5, "34"}, Case{33.49, "33"}, Case{0.5, "1"}, Case{2.5, "3"},
                                           Case{-2.5, "-3"}, Case{99.99, "100"}, Case{0, "0"},
                                           Case{100, "100"}, Case{1e6, "1000000"}, Case{0.49999999, "0"}));

struct FixedCase {
  double value;
  int decimals;
  std::string text;
};

class Fixed : public ::testing::TestWithParam<FixedCase> {};
TEST_P(Fixed, ExactlyThatManyDecimals) {
  EXPECT_EQ(text::fixed(GetParam().value, GetParam().decimals), GetParam().text);
}
// 1.25 and 0.125 are exact in binary, so they are true halves and round away from zero. 0.05 and
// 0.005 are stored slightly above their written values and round up. 999.95 shows a carry that
// adds a digit in front.
INSTANTIATE_TEST_SUITE_P(Table, Fixed,
                         ::testing::Values(FixedCase{1.25, 1, "1.3"}, FixedCase{0.125, 2, "0.13"},
                                           FixedCase{3, 2, "3.00"}, FixedCase{-1.25, 1, "-1.3"},
                                           FixedCase{-0.04, 1, "0.0"}, FixedCase{0.05, 1, "0.1"},
                                           FixedCase{999.95, 1, "1000.0"}, FixedCase{7, 0, "7"},
                                           // the double nearest 1.005 lies below it
                                           FixedCase{1.005, 2, "1.00"}, FixedCase{0.004, 2, "0.00"},
                                           FixedCase{0.005, 2, "0.01"}, FixedCase{12.3456, 2, "12.35"}));

struct FloatCase {
  float value;
  std::string text;
};

class General : public ::testing::TestWithParam<FloatCase> {};
TEST_P(General, SevenSignificantDigitsNoTrailingZeros) {
  EXPECT_EQ(text::general(GetParam().value), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(
    Table, General,
    ::testing::Values(FloatCase{100, "100"}, FloatCase{33.333333f, "33.33333"}, FloatCase{100.0f / 3, "33.33333"},
                      FloatCase{200.0f / 3, "66.66666"}, FloatCase{0.1f, "0.1"}, FloatCase{0.9f, "0.9"},
                      FloatCase{1.5f, "1.5"}, FloatCase{0, "0"}, FloatCase{-0.0f, "0"}, FloatCase{-2.5f, "-2.5"},
                      FloatCase{1234567, "1234567"}, FloatCase{12345678, "1.234568E+07"},
                      FloatCase{1e7f, "1E+07"}, FloatCase{0.0001f, "0.0001"}, FloatCase{0.00001f, "1E-05"},
                      FloatCase{0.99999994f, "0.9999999"}, FloatCase{9.9999999f, "10"},
                      FloatCase{1048576.5f, "1048577"}));

TEST(General, NonFiniteValuesHaveNames) {
  // A NaN or an infinity has no digits to lay out, so these need their own branch before any digit
  // work.
  EXPECT_EQ(text::general(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(text::general(std::numeric_limits<float>::infinity()), "Infinity");
  EXPECT_EQ(text::general(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(Significant, OtherDigitCounts) {
  EXPECT_EQ(text::significant(1.0 / 3, 15), "0.333333333333333");
  EXPECT_EQ(text::significant(2.0 / 3, 3), "0.667");
  EXPECT_EQ(text::significant(1500, 4), "1500");
  // The digit count also decides the form: 1500 has four whole digits, so it stays plain with 4
  // significant digits but needs an exponent with 2.
  EXPECT_EQ(text::significant(1500, 2), "1.5E+03");
  EXPECT_EQ(text::significant(15000, 2), "1.5E+04");
}

TEST(Decimal, PlainIntegers) {
  EXPECT_EQ(text::decimal(0), "0");
  EXPECT_EQ(text::decimal(5), "5");
  EXPECT_EQ(text::decimal(-12), "-12");
  EXPECT_EQ(text::decimal(1000000), "1000000");
}

// The digits are kept in place, with room for the longest exact expansion: the largest, the
// smallest and a long-tailed double keep every digit (the C library prints them exactly too).
TEST(Fixed, ExtremeDoublesKeepEveryDigit) {
  // Room for the longest string here: 0, the point, 1074 decimals and the terminator make 1077
  // characters.
  char exact[1200];
  const double largest = std::numeric_limits<double>::max();
  std::snprintf(exact, sizeof exact, "%.0f", largest);
  EXPECT_EQ(text::whole(largest), exact);
  std::snprintf(exact, sizeof exact, "%.0f", -largest);
  EXPECT_EQ(text::fixed(-largest, 0), exact);
  std::snprintf(exact, sizeof exact, "%.60f", 0.1);
  // The double nearest 0.1 has 55 decimals, so 60 shows its full tail and then zeros.
  EXPECT_EQ(text::fixed(0.1, 60), exact);
  // This is 2^-1074, whose exact decimal form has 1074 places; asking for fewer would cut it.
  const double smallest = std::numeric_limits<double>::denorm_min();
  std::snprintf(exact, sizeof exact, "%.1074f", smallest);
  EXPECT_EQ(text::fixed(smallest, 1074), exact);
  EXPECT_EQ(text::fixed(smallest, 2), "0.00");
  // The exponent has at least two digits and grows to three when needed.
  EXPECT_EQ(text::significant(smallest, 3), "4.94E-324");
  EXPECT_EQ(text::significant(largest, 3), "1.8E+308");
}

}  // namespace
