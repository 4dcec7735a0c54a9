// Where a match result keeps what it recorded: a few values, levels and bytes of text in place,
// more of them on the heap, and consecutive values of a list as one run. Whichever way they are
// stored, the values come back complete, in the order given, and whatever has become of the
// words they were parsed from.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cmdline/detail/small_vector.hpp"
#include "cmdline/parser.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::ValueKind;
using cmdline::detail::SmallVector;

struct Item {
  int value;
  char tag;
};

std::vector<int> values_of(const SmallVector<Item, 4>& items) {
  std::vector<int> out;
  for (const Item& item : items) out.push_back(item.value);
  return out;
}

SmallVector<Item, 4> filled(int count) {
  SmallVector<Item, 4> items;
  for (int i = 0; i < count; ++i) items.push_back({i, 'x'});
  return items;
}

std::vector<int> ascending(int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(i);
  return out;
}

TEST(SmallVector, FirstElementsInPlaceTheRestOnTheHeap) {
  for (const int count : {0, 1, 4, 5, 8, 9, 1000}) {
    const auto items = filled(count);
    EXPECT_EQ(values_of(items), ascending(count)) << count;
    EXPECT_EQ(items.is_inline(), count <= 4) << count;
    EXPECT_GE(items.capacity(), static_cast<std::size_t>(count));
    EXPECT_LE(items.capacity(), std::max<std::size_t>(4, 2 * static_cast<std::size_t>(count))) << count;
  }
}

TEST(SmallVector, CopiesAndMovesCarryEveryElementWhereverItLives) {
  for (const int count : {3, 4, 5, 40}) {
    auto source = filled(count);
    SmallVector<Item, 4> copy(source);
    copy.push_back({-1, 'c'});
    EXPECT_EQ(values_of(source), ascending(count)) << "a copy shares nothing, " << count;

    SmallVector<Item, 4> moved(std::move(source));
    EXPECT_EQ(values_of(moved), ascending(count)) << count;
    EXPECT_TRUE(source.empty());
    source.push_back({7, 's'});  // a moved-from vector is usable again
    EXPECT_EQ(values_of(source), std::vector<int>{7});

    SmallVector<Item, 4> assigned = filled(2);
    assigned = std::move(moved);
    EXPECT_EQ(values_of(assigned), ascending(count)) << count;
    assigned = copy;
    EXPECT_EQ(assigned.size(), static_cast<std::size_t>(count) + 1);
    EXPECT_EQ(assigned.back().value, -1);
    EXPECT_EQ(std::as_const(assigned).back().value, -1);
  }
}

TEST(SmallVector, PushingItsOwnElementWhileGrowingCopiesIt) {
  // Full in place, then full on the heap: the element lives in the storage the growth replaces.
  for (const int count : {4, 8}) {
    auto items = filled(count);
    ASSERT_EQ(items.size(), items.capacity());
    items.push_back(items[1]);
    auto expected = ascending(count);
    expected.push_back(1);
    EXPECT_EQ(values_of(items), expected) << count;
  }
}

// Room that is already there is used: filling the places kept in place, by extending or after
// reserving them, leaves the elements there.
TEST(SmallVector, GrowsOnlyPastTheRoomItHas) {
  SmallVector<char, 4> bytes;
  bytes.reserve(4);
  EXPECT_TRUE(bytes.is_inline());
  (void)bytes.extend(4);
  EXPECT_TRUE(bytes.is_inline());
  EXPECT_EQ(bytes.capacity(), 4u);
  (void)bytes.extend(1);
  EXPECT_FALSE(bytes.is_inline());
}

TEST(SmallVector, ExtendingKeepsWhatWasWrittenAndGrowsByDoubling) {
  SmallVector<char, 4> bytes;
  std::string expected;
  for (const std::size_t count : {3u, 1u, 2u, 9u, 0u, 40u}) {
    char* out = bytes.extend(count);
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = static_cast<char>('a' + expected.size() % 26);
      expected += out[i];
    }
    ASSERT_EQ(std::string(bytes.data(), bytes.size()), expected) << count;
    EXPECT_LE(bytes.capacity(), std::max<std::size_t>(4, 2 * bytes.size())) << count;
  }
}

// A command with a repeatable flag and a list of positionals, and a chain of nested commands
// deeper than a match result keeps in place.
constexpr Arg list_args[] = {
    {.id = "names", .value_name = "NAMES", .action = Action::append, .multiple = true},
    {.id = "tag", .long_name = "tag", .value_name = "TAG", .action = Action::append},
    {.id = "count", .long_name = "count", .value_name = "COUNT", .kind = ValueKind::u64},
    {.id = "note", .long_name = "note", .value_name = "NOTE"},
    {.id = "file", .long_name = "file", .value_name = "FILE", .kind = ValueKind::path},
};
constexpr Arg leaf_args[] = {{.id = "leaf", .value_name = "LEAF", .required = true}};
constexpr Command level6[] = {{.name = "f", .args = leaf_args}};
constexpr Command level5[] = {{.name = "e", .subcommands = level6}};
constexpr Command level4[] = {{.name = "d", .subcommands = level5}};
constexpr Command level3[] = {{.name = "c", .subcommands = level4}};
constexpr Command level2[] = {{.name = "b", .subcommands = level3}};
constexpr Command commands[] = {
    {.name = "list", .args = list_args},
    {.name = "a", .subcommands = level2},
};
constexpr Command root{.name = "tool", .subcommands = commands};

struct Lists {
  std::vector<std::string> names;
  std::vector<std::string> tags;
  std::optional<std::uint64_t> count;
};

Lists parse_lists(const std::vector<std::string_view>& words) {
  auto matches = cmdline::parse(root, words);
  if (!matches) {
    ADD_FAILURE() << matches.error().kind;
    return {};
  }
  auto list = matches->root().remove_subcommand();
  auto& values = list->matches;
  return {values.take_texts(values.index_of("names")), values.take_texts(values.index_of("tag")),
          values.take_u64(values.index_of("count"))};
}

using Texts = std::vector<std::string>;

TEST(MatchStorage, ListValuesKeepTheirOrderThroughInterruptions) {
  const struct {
    std::vector<std::string_view> words;
    Texts names;
    Texts tags;
  } cases[] = {
      {{"tool", "list", "a", "b", "c"}, {"a", "b", "c"}, {}},
      {{"tool", "list", "a", "--tag", "t", "b", "c"}, {"a", "b", "c"}, {"t"}},
      {{"tool", "list", "a", "--tag=t", "b", "--", "--c"}, {"a", "b", "--c"}, {"t"}},
      {{"tool", "list", "--tag", "t", "--tag", "u", "a", "--tag", "v"}, {"a"}, {"t", "u", "v"}},
      {{"tool", "list", "--count", "3", "a", "b", "--tag", "t", "c", "d"}, {"a", "b", "c", "d"}, {"t"}},
  };
  for (const auto& c : cases) {
    const auto lists = parse_lists(c.words);
    EXPECT_EQ(lists.names, c.names) << c.words.size();
    EXPECT_EQ(lists.tags, c.tags) << c.words.size();
  }
}

// Each value is read once: a second read of the same argument finds nothing, for a list
// recorded in several runs as for a single value.
TEST(MatchStorage, AValueIsTakenOnce) {
  const std::vector<std::string_view> words = {"tool",    "list", "a",      "--tag", "t",     "b",
                                               "--count", "3",    "--note", "n",     "--tag", "u"};
  auto matches = cmdline::parse(root, words);
  ASSERT_TRUE(matches.has_value()) << matches.error().kind;
  auto list = matches->root().remove_subcommand();
  ASSERT_TRUE(list.has_value());
  auto& values = list->matches;
  const auto names = values.index_of("names"), tag = values.index_of("tag");
  EXPECT_EQ(values.take_texts(names), (Texts{"a", "b"}));
  EXPECT_EQ(values.take_texts(names), Texts{});
  EXPECT_EQ(values.take_texts(tag), (Texts{"t", "u"}));
  EXPECT_EQ(values.take_texts(tag), Texts{});
  EXPECT_EQ(values.take_u64(values.index_of("count")), 3u);
  EXPECT_EQ(values.take_u64(values.index_of("count")), std::nullopt);
  EXPECT_EQ(values.take_text(values.index_of("note")), "n");
  EXPECT_EQ(values.take_text(values.index_of("note")), std::nullopt);
}

TEST(MatchStorage, ManyValuesAndLongListsAreKeptWhole) {
  // Each --tag is a value of its own, far more than are kept in place, with a number among them.
  std::vector<std::string_view> words = {"tool", "list", "first"};
  const std::array<std::string_view, 3> tags = {"x", "y", "z"};
  Texts expected_tags;
  for (int i = 0; i < 30; ++i) {
    words.push_back("--tag");
    words.push_back(tags[i % 3]);
    expected_tags.emplace_back(tags[i % 3]);
    if (i == 17) {
      words.push_back("--count");
      words.push_back("42");
    }
  }
  // Then one run of many consecutive names.
  Texts expected_names = {"first"};
  for (int i = 0; i < 5000; ++i) {
    words.push_back(i % 2 == 0 ? "even" : "odd");
    expected_names.emplace_back(words.back());
  }
  const auto lists = parse_lists(words);
  EXPECT_EQ(lists.tags, expected_tags);
  EXPECT_EQ(lists.names, expected_names);
  EXPECT_EQ(lists.count, 42u);
}

// The result keeps its own copy of every value's text: it reads the same after the words it
// was parsed from are overwritten and destroyed (under AddressSanitizer, a read of them would be
// a use after free), and after it is moved, whether its texts are in place or on the heap.
TEST(MatchStorage, ValuesOutliveTheWordsTheyWereParsedFrom) {
  // Lengths around each step of the length written before a text, up to one far past the
  // bytes kept in place.
  const std::string long_note(100'000, 'n');
  for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 127u, 128u, 16'383u, 16'384u}) {
    const std::string name(length, 'x');
    std::optional<cmdline::Matches> kept;
    {
      std::vector<std::string> owned = {"tool",
                                        "list",
                                        "first-name-longer-than-a-short-string",
                                        name,
                                        "--tag=attached-after-the-equals-sign",
                                        "--note",
                                        long_note,
                                        "--file",
                                        "/a/path/longer-than-a-short-string",
                                        name,
                                        "last"};
      std::vector<std::string_view> words(owned.begin(), owned.end());
      auto parsed = cmdline::parse(root, words);
      ASSERT_TRUE(parsed.has_value()) << parsed.error().kind;
      kept.emplace(std::move(*parsed));
      for (std::string& word : owned) word.assign(word.size(), '?');
    }
    cmdline::Matches moved = std::move(*kept);
    kept.reset();
    auto list = moved.root().remove_subcommand();
    ASSERT_TRUE(list.has_value());
    auto& matches = list->matches;
    EXPECT_EQ(matches.take_texts(matches.index_of("names")),
              (Texts{"first-name-longer-than-a-short-string", name, name, "last"}))
        << length;
    EXPECT_EQ(matches.take_texts(matches.index_of("tag")), Texts{"attached-after-the-equals-sign"}) << length;
    EXPECT_EQ(matches.take_text(matches.index_of("note")), long_note) << length;
    EXPECT_EQ(matches.take_path(matches.index_of("file")), "/a/path/longer-than-a-short-string") << length;
  }
}

TEST(MatchStorage, NestingDeeperThanKeptInPlaceReachesTheLastLevel) {
  const std::vector<std::string_view> words = {"tool", "a", "b", "c", "d", "e", "f", "leaf-value"};
  auto matches = cmdline::parse(root, words);
  ASSERT_TRUE(matches.has_value()) << matches.error().kind;
  auto level = matches->root();
  std::string path;
  std::vector<std::size_t> positions;
  for (;;) {
    const auto index = level.subcommand_index();
    auto sub = level.remove_subcommand();
    EXPECT_EQ(index, sub ? std::optional(sub->index) : std::nullopt) << path;
    if (!sub) break;
    EXPECT_EQ(level.subcommand_index(), std::nullopt) << "a subcommand is taken once: " << sub->name;
    path += sub->name;
    positions.push_back(sub->index);
    level = sub->matches;
  }
  EXPECT_EQ(path, "abcdef");
  EXPECT_EQ(positions, (std::vector<std::size_t>{1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(level.take_text(level.index_of("leaf")), "leaf-value");

  // A copy of the result reads the same, and is read independently.
  auto again = cmdline::parse(root, words);
  ASSERT_TRUE(again.has_value());
  cmdline::Matches copy = *again;
  auto original_level = again->root();
  while (auto sub = original_level.remove_subcommand()) original_level = sub->matches;
  EXPECT_EQ(original_level.take_text(level.index_of("leaf")), "leaf-value");
  auto copy_level = copy.root();
  while (auto sub = copy_level.remove_subcommand()) copy_level = sub->matches;
  EXPECT_EQ(copy_level.take_text(level.index_of("leaf")), "leaf-value");
}

}  // namespace
