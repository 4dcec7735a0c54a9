/*
 * Builds JSON text directly in the caller's string, in the order of the calls. Keys and values
 * first pass before_value, which decides from `first_` and `after_key_` whether a comma or line
 * break is due. Opening a container sets `first_`, and close clears it, so that the finished
 * container counts as an entry of its parent. Callers must match each begin with its end and
 * follow a key with one value.
 */
#include "json/writer.hpp"

#include "numerals/numerals.hpp"

namespace json {

// With an indent of 2 and a depth of 2, a line break and 4 spaces.
void Writer::next_line() {
  if (indent_ == 0) return;
  out_ += '\n';
  out_.append(static_cast<std::size_t>(indent_) * depth_, ' ');
}

void Writer::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_) out_ += ',';
  if (depth_ != 0) next_line();
  first_ = false;
}

void Writer::close(char bracket) {
  // Lowered before the line break, so that the bracket stands at its container's own indentation;
  // an empty container skips the break.
  --depth_;
  if (!first_) next_line();
  out_ += bracket;
  first_ = false;
}

Writer& Writer::begin_object() {
  before_value();
  out_ += '{';
  ++depth_;
  first_ = true;
  return *this;
}

Writer& Writer::end_object() {
  close('}');
  return *this;
}

Writer& Writer::begin_array() {
  before_value();
  out_ += '[';
  ++depth_;
  first_ = true;
  return *this;
}

Writer& Writer::end_array() {
  close(']');
  return *this;
}

Writer& Writer::key(std::string_view name) {
  before_value();
  append_string(out_, name);
  out_ += indent_ == 0 ? ":" : ": ";
  after_key_ = true;
  return *this;
}

Writer& Writer::string(std::string_view text) {
  before_value();
  append_string(out_, text);
  return *this;
}

Writer& Writer::number(std::uint64_t value) {
  before_value();
  numerals::append_decimal(out_, value);
  return *this;
}

Writer& Writer::boolean(bool value) {
  before_value();
  out_ += value ? "true" : "false";
  return *this;
}

Writer& Writer::null() {
  before_value();
  out_ += "null";
  return *this;
}

void append_string(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        // Where char is signed, UTF-8 bytes from 0x80 up are negative; without the cast they would
        // compare below 0x20 and be escaped.
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u";
          numerals::append_hex(out, static_cast<unsigned char>(c), false, 4);
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace json
