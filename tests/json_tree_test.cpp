// Tests for JsonTree, the writer of the tool definitions: what it writes is read back by a JSON
// library and written again by it byte for byte the same.

#include "cli/json_tree.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "json_reader.hpp"

namespace {

using tavrin::JsonTree;

// The 32 bytes below the blank, NUL first. Being a std::string, the text carries its length and
// the NUL does not cut it short.
std::string every_control_character() {
  std::string text;
  for (char c = 0; c < 0x20; ++c) text += c;
  return text;
}

TEST(JsonTree, WritesWhatAJsonLibraryReadsAndWritesAlike) {
  JsonTree document = JsonTree::object();
  document["controls"] = every_control_character();
  document["quoted"] = R"(say "hi" \ bye / ok)";
  document["unicode"] = "caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x98\x80 \x7F";
  document["largest"] = std::numeric_limits<std::uint64_t>::max();
  // The type is spelled out because a plain 0 is an int and also a null pointer constant, so it
  // could fit several kinds of value.
  document["zero"] = std::uint64_t{0};
  document["yes"] = true;
  document["nothing"] = JsonTree();
  document["empty object"] = JsonTree::object();
  document["empty array"] = JsonTree::array();
  // Neither level is declared first: indexing has to make "nested" an object, and the first
  // push_back has to make "list" an array. No other member is set while this reference is in use.
  JsonTree& nested = document["nested"]["list"];
  nested.push_back("a");
  nested.push_back(JsonTree::object().with("b", false));
  nested.push_back(JsonTree(std::vector<std::string>{"c", "d"}));

  const std::string written = document.dump(2);
  EXPECT_EQ(json_reader::rewritten(written, 2), written);
  EXPECT_EQ(json_reader::string_at(written, "/controls"), every_control_character());
  EXPECT_EQ(json_reader::number_at(written, "/largest"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(json_reader::string_at(written, "/nested/list/2/1"), "d");
}

TEST(JsonTree, KeepsMembersInTheOrderTheyWereFirstSet) {
  JsonTree object = JsonTree::object();
  object["b"] = std::uint64_t{1};
  object["a"] = std::uint64_t{2};
  object["b"] = std::uint64_t{3};  // set again: stays first
  // The whole text is compared, so a second "b" or the old value 1 would show as well as a changed
  // order.
  EXPECT_EQ(object.dump(1), "{\n \"b\": 3,\n \"a\": 2\n}");
  EXPECT_EQ(JsonTree::array().dump(2), "[]");
  EXPECT_EQ(JsonTree::object().dump(2), "{}");
}

}  // namespace
