// The UTF-8 check reads plain ASCII a machine word at a time and decodes only what is not:
// a byte that is not ASCII is found wherever it sits in a word of any length, and every
// sequence is judged by the edges of the encoding, not by the lead byte alone.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "cmdline/utf8.hpp"

namespace {

using cmdline::is_valid_utf8;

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
        two_bytes[at] = '\xC3';
        two_bytes[at + 1] = '\xA9';
        EXPECT_TRUE(is_valid_utf8(two_bytes)) << "length " << length << ", at " << at;
        two_bytes[at + 1] = 'a';  // a lead byte without its continuation
        EXPECT_FALSE(is_valid_utf8(two_bytes)) << "length " << length << ", at " << at;
      }
    }
  }
}

struct Sequence {
  const char* what;
  std::string bytes;
  bool valid;
};

// The first and last code point of each sequence length, those around the surrogates and the
// last one, each beside the form just past the edge: overlong, surrogate or out of range.
const Sequence edges[] = {
    {"U+007F", "\x7F", true},
    {"U+0080", "\xC2\x80", true},
    {"U+00BF", "\xC2\xBF", true},
    {"U+07FF", "\xDF\xBF", true},
    {"U+0800", "\xE0\xA0\x80", true},
    {"U+0FFF", "\xE0\xBF\xBF", true},
    {"U+D7FF", "\xED\x9F\xBF", true},
    {"U+E000", "\xEE\x80\x80", true},
    {"U+FFFF", "\xEF\xBF\xBF", true},
    {"U+10000", "\xF0\x90\x80\x80", true},
    {"U+3FFFF", "\xF0\xBF\xBF\xBF", true},
    {"U+100000", "\xF4\x80\x80\x80", true},
    {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
    {"U+0000 in two bytes", std::string("\xC0\x80", 2), false},
    {"U+007F in two bytes", "\xC1\xBF", false},
    {"U+07FF in three bytes", "\xE0\x9F\xBF", false},
    {"U+FFFF in four bytes", "\xF0\x8F\xBF\xBF", false},
    {"U+D800", "\xED\xA0\x80", false},
    {"U+DFFF", "\xED\xBF\xBF", false},
    {"U+110000", "\xF4\x90\x80\x80", false},
    {"U+13FFFF", "\xF4\xBF\xBF\xBF", false},
    {"lead F5", "\xF5\x80\x80\x80", false},
    {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
    {"lone continuation 80", "\x80", false},
    {"lone continuation BF", "\xBF", false},
    {"second byte C0", "\xC2\xC0", false},
    {"second byte 7F", "\xC2\x7F", false},
    {"third byte C0", "\xE2\x82\xC0", false},
    {"third byte 7F", "\xE2\x82\x7F", false},
    {"fourth byte C0", "\xF0\x9F\x98\xC0", false},
    {"fourth byte 7F", "\xF0\x9F\x98\x7F", false},
    {"two of three bytes", "\xE2\x82", false},
    {"three of four bytes", "\xF0\x9F\x98", false},
};

TEST(Utf8Check, JudgesEachSequenceByTheEdgesOfTheEncodingWhereverItStands) {
  // Alone, then after and before ASCII of the lengths read a byte, four bytes and eight
  // bytes at a time.
  for (const Sequence& sequence : edges) {
    for (const std::size_t before : {0, 3, 9}) {
      for (const std::size_t after : {0, 1, 8}) {
        const std::string word = std::string(before, 'a') + sequence.bytes + std::string(after, 'z');
        EXPECT_EQ(is_valid_utf8(word), sequence.valid)
            << sequence.what << " after " << before << " and before " << after << " ASCII bytes";
      }
    }
  }
}

// A word is often a view into a longer text: a character cut at the view's end is cut, whatever
// bytes follow it outside the view, and each of its bytes counts as one column.
TEST(Utf8Check, ACharacterCutAtTheEndOfAViewIsIllFormed) {
  const std::string_view text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, é, €, an emoji
  const struct {
    std::size_t bytes;
    bool valid;
    std::size_t width;
  } cuts[] = {{1, true, 1}, {2, false, 2}, {3, true, 2},  {4, false, 3}, {5, false, 4},
              {6, true, 3}, {7, false, 4}, {8, false, 5}, {9, false, 6}, {10, true, 4}};
  for (const auto& cut : cuts) {
    EXPECT_EQ(is_valid_utf8(text.substr(0, cut.bytes)), cut.valid) << cut.bytes;
    EXPECT_EQ(cmdline::display_width(text.substr(0, cut.bytes)), cut.width) << cut.bytes;
  }
}

}  // namespace
