#pragma once
// A writer of the few fixed JSON shapes the front end prints: objects, arrays, strings,
// unsigned integers, booleans and null, appended to one string on one line.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin {

/// Appends JSON to `out`, putting the commas between members and elements itself.
class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) noexcept : out_(out) {}

  JsonWriter& begin_object();
  JsonWriter& end_object();
  JsonWriter& begin_array();
  JsonWriter& end_array();
  /// The name of the next member; the value follows with the next call.
  JsonWriter& key(std::string_view name);
  /// `text` as a JSON string; it must be valid UTF-8 (is_valid_utf8), which is written as is.
  JsonWriter& string(std::string_view text);
  /// The exact integer, whatever its size.
  JsonWriter& number(std::uint64_t value);
  JsonWriter& boolean(bool value);
  JsonWriter& null();

 private:
  void before_value();

  std::string& out_;
  bool first_ = true;       // nothing written yet in the innermost object or array
  bool after_key_ = false;  // a member's name was written, its value comes next
};

}  // namespace tavrin
