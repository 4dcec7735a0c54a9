// The diagnostic form of records, on one line, `Name { field: value, ... }`: one loop over a
// record's table of fields, one form per member type, for every record of both unions; and the
// same diagnostic form of a ParseError.
//
// The text is built by appending to a string; the stream operators write that string. A
// program that only calls to_string links no stream code (the front end is linked with
// --gc-sections).

#include "cli/diagnostic.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/parse_error.hpp"
#include "cli/record_table.hpp"
#include "cmdline/text_escape.hpp"
#include "numerals/numerals.hpp"

namespace tavrin {

namespace detail {

namespace {

void append_union(std::string& out, const UnionTable& table, const void* target);

void append_value(std::string& out, std::string_view text) {
  out += '"';
  cmdline::append_escaped(out, text);
  out += '"';
}
void append_value(std::string& out, const std::string& text) { append_value(out, std::string_view(text)); }
void append_value(std::string& out, const std::filesystem::path& path) {
  append_value(out, std::string_view(path.native()));
}
void append_value(std::string& out, std::uint64_t number) { numerals::append_decimal(out, number); }

template <class T>
void append_value(std::string& out, const std::optional<T>& value) {
  if (!value) {
    out += "None";
    return;
  }
  out += "Some(";
  append_value(out, *value);
  out += ')';
}

void append_member(std::string& out, MemberType type, const void* member) {
  switch (type) {
    case MemberType::text: append_value(out, member_as<std::string>(member)); return;
    case MemberType::optional_text: append_value(out, member_as<std::optional<std::string>>(member)); return;
    case MemberType::boolean: out += member_as<bool>(member) ? "true" : "false"; return;
    case MemberType::u64: append_value(out, member_as<std::uint64_t>(member)); return;
    case MemberType::u32: append_value(out, std::uint64_t{member_as<std::uint32_t>(member)}); return;
    case MemberType::optional_u64: append_value(out, member_as<std::optional<std::uint64_t>>(member)); return;
    case MemberType::optional_path:
      append_value(out, member_as<std::optional<std::filesystem::path>>(member));
      return;
    case MemberType::texts: {
      const auto& texts = member_as<std::vector<std::string>>(member);
      out += '[';
      for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ", ";
        append_value(out, texts[i]);
      }
      out += ']';
      return;
    }
    case MemberType::live_commands: append_union(out, live_commands_table, member); return;
  }
}

// `Name`, or `Name { field: value, ... }` with every field in declaration order.
void append_union(std::string& out, const UnionTable& table, const void* target) {
  const auto held = held_in(table, target);
  out += held.table.name;
  const auto fields = held.table.fields;
  if (fields.empty()) return;
  out += " { ";
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) out += ", ";
    out += fields[k].name;
    out += ": ";
    append_member(out, fields[k].type, member_in(held.table, held.record, k));
  }
  out += " }";
}

}  // namespace

void append_diagnostic(std::string& out, const Commands& command) {
  append_union(out, commands_table, &command);
}

void append_diagnostic(std::string& out, const LiveCommands& command) {
  append_union(out, live_commands_table, &command);
}

}  // namespace detail

std::string to_string(const Commands& command) {
  std::string out;
  detail::append_diagnostic(out, command);
  return out;
}

std::ostream& operator<<(std::ostream& out, const LiveCommands& command) {
  std::string text;
  detail::append_diagnostic(text, command);
  return out << text;
}

std::ostream& operator<<(std::ostream& out, const Commands& command) {
  std::string text;
  detail::append_diagnostic(text, command);
  return out << text;
}

std::ostream& operator<<(std::ostream& out, const ParseError& error) {
  return out << "ParseError { kind: " << error.kind
             << ", message: " << cmdline::double_quoted_escaped(error.message) << " }";
}

}  // namespace tavrin
