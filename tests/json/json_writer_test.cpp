// Tests for the JSON writer, compact and indented: what it writes is read back by a JSON library
// and written again by it byte for byte the same.

#include "json/writer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "json_reader.hpp"

namespace {

// Gives the 32 bytes 0x00 to 0x1F, which JSON allows in a string only when escaped. They are
// appended one at a time because a plain literal would end at the leading NUL.
std::string every_control_character() {
  std::string text;
  for (char c = 0; c < 0x20; ++c) text += c;
  return text;
}

// One document of every kind of value, nested, written with `indent` (0: compact).
std::string document(unsigned indent) {
  std::string out;
  json::Writer json = indent == 0 ? json::Writer(out) : json::Writer(out, indent);
  json.begin_object();
  json.key("controls").string(every_control_character());
  json.key("quoted").string(R"(say "hi" \ bye / ok)");
  // UTF-8 sequences of two, three and four bytes, then DEL. The library's dump leaves all of these
  // unescaped, so the writer must too for the bytes to match.
  json.key("unicode").string("caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x98\x80 \x7F");
  json.key("largest").number(std::numeric_limits<std::uint64_t>::max());
  json.key("zero").number(0);
  json.key("yes").boolean(true);
  json.key("nothing").null();
  json.key("empty object").begin_object().end_object();
  json.key("empty array").begin_array().end_array();
  // Makes ["a", {"b": false}, ["c", "d"]], so the pointer /nested/list/2/1 leads to "d".
  json.key("nested").begin_object().key("list").begin_array();
  json.string("a").begin_object().key("b").boolean(false).end_object();
  json.begin_array().string("c").string("d").end_array();
  json.end_array().end_object();
  json.end_object();
  return out;
}

TEST(JsonWriter, WritesWhatAJsonLibraryReadsAndWritesAlike) {
  for (const unsigned indent : {0U, 2U}) {
    const std::string written = document(indent);
    // The library writes compactly for -1. An indent of 0 would still break lines there, so it
    // cannot be passed on as it is.
    EXPECT_EQ(json_reader::rewritten(written, indent == 0 ? -1 : static_cast<int>(indent)), written);
    EXPECT_EQ(json_reader::string_at(written, "/controls"), every_control_character());
    EXPECT_EQ(json_reader::number_at(written, "/largest"), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(json_reader::string_at(written, "/nested/list/2/1"), "d");
  }
}

TEST(JsonWriter, CompactIsOneLineWithoutBlanksAndIndentedPutsEachValueOnItsLine) {
  const auto write = [](json::Writer json) {
    json.begin_object().key("a").begin_array().number(1).boolean(true).end_array();
    json.key("b").begin_object().end_object().key("c").begin_array().end_array().end_object();
  };
  std::string compact;
  write(json::Writer(compact));
  EXPECT_EQ(compact, R"({"a":[1,true],"b":{},"c":[]})");
  std::string indented;
  write(json::Writer(indented, 1));
  // Each level adds one blank: members stand behind one, elements of "a" behind two. Empty
  // containers stay closed on the line of their key.
  EXPECT_EQ(indented, "{\n \"a\": [\n  1,\n  true\n ],\n \"b\": {},\n \"c\": []\n}");
}

}  // namespace
