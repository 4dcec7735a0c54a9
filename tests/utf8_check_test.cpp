// The UTF-8 check reads plain ASCII a machine word at a time and decodes only what is not:
// a byte that is not ASCII is found wherever it sits in a word of any length.

#include <gtest/gtest.h>

#include <string>

#include "cmdline/utf8.hpp"

namespace {

using cmdline::detail::is_valid_utf8;

TEST(Utf8Check, FindsABadByteAtEveryPositionOfEveryShortLength) {
  for (std::size_t length = 0; length <= 24; ++length) {
    const std::string ascii(length, 'a');
    EXPECT_TRUE(is_valid_utf8(ascii)) << length;
    for (std::size_t at = 0; at < length; ++at) {
      std::string bad = ascii;
      bad[at] = '\xFF';
      EXPECT_FALSE(is_valid_utf8(bad)) << "length " << length << ", at " << at;
      std::string two_bytes = ascii;  // a valid "é" in place of two letters
      if (at + 1 < length) {
        two_bytes.replace(at, 2, "\xC3\xA9");
        EXPECT_TRUE(is_valid_utf8(two_bytes)) << "length " << length << ", at " << at;
        two_bytes[at + 1] = 'a';  // a lead byte without its continuation
        EXPECT_FALSE(is_valid_utf8(two_bytes)) << "length " << length << ", at " << at;
      }
    }
  }
}

}  // namespace
