/*
 * Appends JSON straight to the caller's string, using two flags instead of a stack of open
 * containers to place commas. Calls must nest correctly, since no method checks the order.
 */
#include "front_end/json_writer.hpp"

#include <charconv>

#include "cmdline/text_escape.hpp"

namespace tavrin {

// For {"a":1,"b":2}, the first key follows '{' and 1 follows a key, so neither gets a comma; "b"
// gets one because both flags are then false.
void JsonWriter::before_value() {
  if (!first_ && !after_key_) out_ += ',';
  first_ = false;
  after_key_ = false;
}

JsonWriter& JsonWriter::begin_object() {
  before_value();
  out_ += '{';
  first_ = true;
  return *this;
}

JsonWriter& JsonWriter::end_object() {
  out_ += '}';
  // The enclosing container now holds at least this object, so whatever follows in it needs a
  // comma.
  first_ = false;
  return *this;
}

JsonWriter& JsonWriter::begin_array() {
  before_value();
  out_ += '[';
  first_ = true;
  return *this;
}

JsonWriter& JsonWriter::end_array() {
  out_ += ']';
  first_ = false;
  return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
  string(name);
  out_ += ':';
  // Set after string(), whose before_value() would clear it.
  after_key_ = true;
  return *this;
}

JsonWriter& JsonWriter::string(std::string_view text) {
  before_value();
  cmdline::append_json_string(out_, text);
  return *this;
}

JsonWriter& JsonWriter::number(std::uint64_t value) {
  before_value();
  // The largest 64-bit value has 20 digits, so the conversion cannot run out of room.
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out_.append(digits, end);
  return *this;
}

JsonWriter& JsonWriter::boolean(bool value) {
  before_value();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::null() {
  before_value();
  out_ += "null";
  return *this;
}

}  // namespace tavrin
