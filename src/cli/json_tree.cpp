/*
 * Builds a JSON value in memory and serializes it by recursion. For an object, `names_` and
 * `values_` grow together and share an index; an array uses `values_` alone. `dump` starts `write`
 * at depth 0, and every nested value appends to the same string.
 */
#include "cli/json_tree.hpp"

#include <charconv>

#include "cmdline/text_escape.hpp"

namespace tavrin {

JsonTree::JsonTree(const std::vector<std::string>& texts) : kind_(Kind::array) {
  values_.reserve(texts.size());
  for (const std::string& text : texts) values_.emplace_back(std::string_view(text));
}

// Call this only on a null or an object, as other kinds are not checked. Adding a member may
// reallocate `values_`, so a reference returned earlier may dangle.
JsonTree& JsonTree::operator[](std::string_view name) {
  if (kind_ == Kind::null) kind_ = Kind::object;
  for (std::size_t at = 0; at < names_.size(); ++at)
    if (names_[at] == name) return values_[at];
  names_.emplace_back(name);
  return values_.emplace_back();
}

JsonTree& JsonTree::push_back(JsonTree value) {
  if (kind_ == Kind::null) kind_ = Kind::array;
  return values_.emplace_back(std::move(value));
}

JsonTree&& JsonTree::with(std::string_view name, JsonTree value) && {
  (*this)[name] = std::move(value);
  // This is a reference to the object itself, so a chain begun on a temporary must be stored by
  // value.
  return std::move(*this);
}

namespace {

void new_line(std::string& out, int spaces) {
  out += '\n';
  out.append(static_cast<std::size_t>(spaces), ' ');
}

}  // namespace

void JsonTree::write(std::string& out, int indent, int depth) const {
  switch (kind_) {
    case Kind::null: out += "null"; return;
    case Kind::boolean: out += boolean_ ? "true" : "false"; return;
    case Kind::number: {
      // The largest 64-bit value, 18446744073709551615, has exactly 20 digits, so the conversion
      // cannot run out of room.
      char digits[20];
      out.append(digits, std::to_chars(digits, digits + sizeof digits, number_).ptr);
      return;
    }
    case Kind::string: cmdline::append_json_string(out, text_); return;
    case Kind::array:
    case Kind::object: break;
  }
  const bool object = kind_ == Kind::object;
  out += object ? '{' : '[';
  if (values_.empty()) {
    out += object ? '}' : ']';
    return;
  }
  for (std::size_t at = 0; at < values_.size(); ++at) {
    if (at > 0) out += ',';
    // With indent 2, members at depth 0 get 2 spaces and those at depth 1 get 4.
    new_line(out, indent * (depth + 1));
    if (object) {
      cmdline::append_json_string(out, names_[at]);
      out += ": ";
    }
    values_[at].write(out, indent, depth + 1);
  }
  new_line(out, indent * depth);
  out += object ? '}' : ']';
}

std::string JsonTree::dump(int indent) const {
  std::string out;
  write(out, indent, 0);
  return out;
}

}  // namespace tavrin
