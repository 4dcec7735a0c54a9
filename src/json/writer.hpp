#pragma once
// The one JSON writer: objects, arrays, strings, unsigned integers, booleans and null, appended
// to one string in the order they are written, compact on one line or indented. The front end
// writes its one line per run with it, and the tool definitions their indented document; what
// reads JSON back (the tests) uses a JSON library.

#include <cstdint>
#include <string>
#include <string_view>

namespace json {

/// Appends JSON to `out`, putting the commas, and when indenting the line breaks, itself.
class Writer {
 public:
  /// Compact: no blank and no line break anywhere, `{"a":[1,2]}`.
  explicit Writer(std::string& out) noexcept : out_(out) {}
  /// Each member and element on a line of its own, `indent` spaces further in than its
  /// container, a blank after each name's colon; an empty object or array as `{}` or `[]`.
  Writer(std::string& out, unsigned indent) noexcept : out_(out), indent_(indent) {}

  Writer& begin_object();
  Writer& end_object();
  Writer& begin_array();
  Writer& end_array();
  /// The name of the next member; the value follows with the next call.
  Writer& key(std::string_view name);
  /// `text` as a JSON string; it must be valid UTF-8, which is written as is.
  Writer& string(std::string_view text);
  /// The exact integer, whatever its size.
  Writer& number(std::uint64_t value);
  Writer& boolean(bool value);
  Writer& null();

 private:
  void before_value();
  void next_line();
  void close(char bracket);

  std::string& out_;
  unsigned indent_ = 0;
  unsigned depth_ = 0;      // containers open around the next value
  bool first_ = true;       // nothing written yet in the innermost object or array
  bool after_key_ = false;  // a member's name was written, its value comes next
};

/// Appends `text` as a JSON string, quotes included: `"` `\` and the control characters are
/// escaped as JSON requires (`\n`, `\u001f`, ...), everything else is copied as is, so `text`
/// must be valid UTF-8.
void append_string(std::string& out, std::string_view text);

}  // namespace json
