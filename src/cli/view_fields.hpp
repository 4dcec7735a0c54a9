#pragma once
// Reading a record through its declaration into a RecordView: its command's words, its about
// text, whether it is hidden, and each argument field with its value, in declaration order.
//
// The templates read the records' declarations, which the including file brings in: render.cpp
// views the top-level records, live_records.cpp those of `live`'s subcommands, which alone
// compiles append_view<LiveCommands>.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/derive_commands.hpp"
#include "cli/live_commands.hpp"
#include "cli/record_view.hpp"

namespace tavrin::detail {

inline FieldValue value_of(const std::string& text) { return std::string_view(text); }
inline FieldValue value_of(bool value) { return value; }
inline FieldValue value_of(std::uint64_t number) { return number; }
inline FieldValue value_of(std::uint32_t number) { return std::uint64_t{number}; }
inline FieldValue value_of(const std::filesystem::path& path) { return std::string_view(path.native()); }
inline FieldValue value_of(const std::vector<std::string>& texts) {
  return std::span<const std::string>(texts);
}
template <class T>
FieldValue value_of(const std::optional<T>& value) {
  return value ? value_of(*value) : FieldValue{};
}

template <class Union>
void append_view(RecordView& view, const Union& command);

/// Adds `field` to the view: one call per field, compiled once.
void add_field(RecordView& view, const FieldView& field);

// Adds field K of `record`, or the command its subcommand field holds.
template <class Record, std::size_t K>
void append_field(RecordView& view, const Record& record) {
  constexpr const auto& field = std::get<K>(fields_of<Record>);
  using F = std::remove_cvref_t<decltype(field)>;
  if constexpr (F::read == Read::nested) {
    append_view(view, record.*field.member);
  } else {
    add_field(view,
              {.arg = &args_of<Record>[arg_position<Record, K>()], .value = value_of(record.*field.member)});
  }
}

/// Adds the alternative `command` holds: its name to the words, then its fields.
template <class Union>
void append_view(RecordView& view, const Union& command) {
  std::visit(
      [&]<class Record>(const Record& record) {
        constexpr const CommandInfo& info = Declaration<Record>::info;
        view.command.push_back(command_name_of<Record>.view());
        view.about = info.about;
        view.hidden = view.hidden || info.hidden;
        const auto append_fields = [&]<std::size_t... K>(std::index_sequence<K...>) {
          (append_field<Record, K>(view, record), ...);
        };
        append_fields(std::make_index_sequence<field_count<Record>>{});
      },
      command.as_variant());
}

extern template void append_view<LiveCommands>(RecordView& view, const LiveCommands& command);

}  // namespace tavrin::detail
