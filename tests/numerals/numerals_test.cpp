// Numbers as digits: the ends of each range, and the padding and case of hexadecimal.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "numerals/numerals.hpp"

namespace {

TEST(Numerals, DecimalFromZeroToTheLargestU64) {
  static_assert(numerals::decimal(0) == "0");  // usable while compiling
  EXPECT_EQ(numerals::decimal(0), "0");
  EXPECT_EQ(numerals::decimal(10), "10");
  EXPECT_EQ(numerals::decimal(UINT64_MAX), "18446744073709551615");
  // The string starts non-empty because the digits must land after existing text, not replace it.
  std::string out = "n=";
  numerals::append_decimal(out, 4294967295U);
  EXPECT_EQ(out, "n=4294967295");
}

TEST(Numerals, HexIsPaddedToItsDigitsAndWrittenInTheCaseAsked) {
  struct Case {
    std::uint32_t value;
    bool upper_case;
    // A minimum, not a limit: 0x12345 with 2 still gives all five digits, while 0xffffffff with 10
    // gains two leading zeros.
    std::size_t min_digits;
    std::string_view hex;
  };
  constexpr Case cases[] = {
      {0x0, false, 1, "0"},         {0x1f, false, 4, "001f"},
      {0xA, true, 2, "0A"},         {0x1f600, false, 1, "1f600"},
      {0xe9, true, 4, "00E9"},      {0xffffffff, true, 1, "FFFFFFFF"},
      {0x12345, false, 2, "12345"}, {0xffffffff, false, 10, "00ffffffff"},
  };
  for (const Case& c : cases) {
    // The x stands for earlier text that must survive; if the call replaced it, substr(1) would
    // cut off a digit and the comparison would fail.
    std::string out = "x";
    numerals::append_hex(out, c.value, c.upper_case, c.min_digits);
    EXPECT_EQ(out.substr(1), c.hex) << c.hex;
  }
}

}  // namespace
