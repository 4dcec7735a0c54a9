// Suggestions for mistyped names: close typos get the nearest name, anything else gets none.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "cmdline/suggest.hpp"

namespace cmdline::detail {
namespace {

TEST(EditDistance, CountsInsertionsDeletionsSubstitutionsAndSwaps) {
  EXPECT_EQ(edit_distance("", ""), 0u);
  EXPECT_EQ(edit_distance("poll", "poll"), 0u);
  EXPECT_EQ(edit_distance("pol", "poll"), 1u);
  EXPECT_EQ(edit_distance("sned", "send"), 1u);
  EXPECT_EQ(edit_distance("stat", "start"), 1u);
  EXPECT_EQ(edit_distance("kitten", "sitting"), 3u);
  EXPECT_EQ(edit_distance("", "abc"), 3u);
  // Only two neighbours swapped make one step; a pair that matches the other on one side
  // only, or on neither, is two substitutions.
  EXPECT_EQ(edit_distance("ab", "ba"), 1u);
  EXPECT_EQ(edit_distance("stpx", "stop"), 2u);
  EXPECT_EQ(edit_distance("stxx", "stop"), 2u);
}

// A word is mostly a view into a longer text, such as a flag's name after its dashes: only its
// own bytes count, never those around it.
TEST(EditDistance, ReadsOnlyTheBytesOfTheTwoWords) {
  const std::string_view text = "aaaaa";
  const std::string_view last = text.substr(4);
  EXPECT_EQ(edit_distance(last, "aaa"), 2u);
  EXPECT_EQ(edit_distance("aaaaa", text.substr(3)), 3u);
}

TEST(Nearest, SuggestsOnlyLikelyTypos) {
  constexpr std::string_view names[] = {"setup", "poll", "send", "stop", "start", "help"};
  struct Case {
    std::string_view word;
    std::optional<std::string_view> suggestion;
  };
  const Case cases[] = {
      {"sned", "send"},         {"pol", "poll"},
      {"stpo", "stop"},         {"settup", "setup"},
      {"stpx", std::nullopt},   {"stxx", std::nullopt},
      {"foobar", std::nullopt}, {"x", std::nullopt},
      {"", std::nullopt},       {"sendsendsend", std::nullopt},
  };
  for (const auto& [word, suggestion] : cases) EXPECT_EQ(nearest(word, names), suggestion) << word;
  EXPECT_EQ(nearest(std::string(1000, 's'), names), std::nullopt);
}

// Words up to 64 bytes are compared, however long the names; a longer word is not a typo.
TEST(Nearest, ComparesWordsUpTo64BytesAgainstNamesAsLong) {
  const std::string name = std::string(62, 'a') + "bc";
  const std::string_view names[] = {"help", name};
  EXPECT_EQ(nearest(std::string(62, 'a') + "cb", names), name);
  EXPECT_EQ(nearest(std::string(62, 'a') + "b", names), name);
  EXPECT_EQ(nearest(std::string(62, 'a') + "bcd", names), std::nullopt);
  const std::string longer = std::string(63, 'a') + "bc";
  const std::string_view long_names[] = {longer};
  EXPECT_EQ(nearest(std::string(63, 'a') + "b", long_names), longer);
  EXPECT_EQ(nearest(std::string(63, 'a') + "bcd", long_names), std::nullopt);
}

}  // namespace
}  // namespace cmdline::detail
