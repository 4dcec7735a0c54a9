#pragma once
// The one-line rendering of one record, `Name { field: value, ... }`, read through its
// declaration. The templates read the records' declarations, which the including file brings in:
// render.cpp renders the top-level records, live_records.cpp those of `live`'s subcommands.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "cli/derive_commands.hpp"
#include "cli/live_commands.hpp"

namespace tavrin::detail {

// The rendering of each kind of value, compiled once (render.cpp).
void render_value(std::string& out, std::string_view text);
void render_value(std::string& out, const std::string& text);
void render_value(std::string& out, const std::filesystem::path& path);
void render_value(std::string& out, bool value);
void render_value(std::string& out, std::uint64_t number);
void render_value(std::string& out, std::uint32_t number);
void render_value(std::string& out, const std::vector<std::string>& texts);
void render_value(std::string& out, const LiveCommands& command);

template <class T>
void render_value(std::string& out, const std::optional<T>& value) {
  if (!value) {
    out += "None";
    return;
  }
  out += "Some(";
  render_value(out, *value);
  out += ')';
}

/// `, name: ` before every field but the first: one call per field, not the appends repeated in
/// the rendering of every record.
void begin_field(std::string& out, bool& first, std::string_view name);

/// `Name`, or `Name { field: value, ... }` with every field in declaration order.
template <class Record>
void render_record(std::string& out, const Record& record) {
  out += record_name<Record>.view();
  if constexpr (field_count<Record> != 0) {
    out += " { ";
    bool first = true;
    std::apply(
        [&](const auto&... field) {
          ((begin_field(out, first, field.name), render_value(out, record.*field.member)), ...);
        },
        fields_of<Record>);
    out += " }";
  }
}

}  // namespace tavrin::detail
