// A record's view, read through its table: its command's words and each argument field with its
// value, one view per member type, for every record of both unions; what a call of it does; tool
// names; and one record of every command, made through the tables.

#include "cli/record_view.hpp"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "cli/commands.hpp"
#include "cli/record_table.hpp"

namespace tavrin {

namespace {

using detail::member_as;
using detail::MemberType;

FieldValue value_of(MemberType type, const void* member) {
  switch (type) {
    case MemberType::text: return std::string_view(member_as<std::string>(member));
    case MemberType::optional_text: {
      const auto& text = member_as<std::optional<std::string>>(member);
      return text ? FieldValue(std::string_view(*text)) : FieldValue();
    }
    case MemberType::boolean: return member_as<bool>(member);
    case MemberType::u64: return member_as<std::uint64_t>(member);
    case MemberType::u32: return std::uint64_t{member_as<std::uint32_t>(member)};
    case MemberType::optional_u64: {
      const auto& number = member_as<std::optional<std::uint64_t>>(member);
      return number ? FieldValue(*number) : FieldValue();
    }
    case MemberType::optional_path: {
      const auto& path = member_as<std::optional<std::filesystem::path>>(member);
      return path ? FieldValue(std::string_view(path->native())) : FieldValue();
    }
    case MemberType::texts: return std::span<const std::string>(member_as<std::vector<std::string>>(member));
    case MemberType::live_commands: break;  // viewed as the command below, not as a value
  }
  return {};
}

// Adds the alternative the union at `target` holds: its name to the words, then its fields.
void append_view(RecordView& view, const detail::UnionTable& table, const void* target) {
  const auto held = detail::held_in(table, target);
  const cmdline::Command& command = *held.table.command;
  view.command.push_back(command.name);
  view.about = command.about;
  view.hidden = view.hidden || command.hidden;
  view.effect = held.table.effect;
  view.stdin_body = held.table.stdin_body;
  view.waits = held.table.waits;
  if (held.table.caller != Caller::anyone) view.caller = held.table.caller;
  const auto fields = held.table.fields;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const void* member = detail::member_in(held.table, held.record, k);
    if (fields[k].type == MemberType::live_commands) append_view(view, detail::live_commands_table, member);
    else
      view.fields.push_back({.arg = &command.args[fields[k].arg],
                             .value = value_of(fields[k].type, member),
                             .raise = fields[k].raise});
  }
}

}  // namespace

RecordView view_of(const Commands& command) {
  RecordView view;
  append_view(view, detail::commands_table, &command);
  return view;
}

namespace {

// Whether the call gives the field: only fields whose being given the record shows raise an
// effect (a flag, an optional value, a list), which the grammar holds while compiling.
bool given(const FieldValue& value) noexcept {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag;
  if (const auto* list = std::get_if<std::span<const std::string>>(&value)) return !list->empty();
  return !std::holds_alternative<std::monostate>(value);
}

}  // namespace

Effect effect_of_call(const RecordView& record) noexcept {
  Effect effect = record.effect;
  for (const FieldView& field : record.fields)
    if (given(field.value)) effect = effect.with(field.raise);
  return effect;
}

Effect largest_effect(const RecordView& record) noexcept {
  Effect effect = record.effect;
  for (const FieldView& field : record.fields) effect = effect.with(field.raise);
  return effect;
}

std::optional<std::string> tool_of(const RecordView& record) {
  if (record.hidden || record.caller != Caller::anyone) return std::nullopt;
  return tool_name(record.command);
}

std::vector<Commands> one_record_per_command() {
  // Each top-level command once, and a command that holds the subcommands of `live` once per
  // subcommand.
  const auto below = [](const detail::RecordTable& record) -> const detail::FieldEntry* {
    for (const detail::FieldEntry& field : record.fields)
      if (field.type == detail::MemberType::live_commands) return &field;
    return nullptr;
  };
  std::size_t count = 0;
  for (const detail::RecordTable& record : detail::commands_table.alternatives)
    count += below(record) ? detail::live_commands_table.alternatives.size() : 1;
  std::vector<Commands> records;
  records.reserve(count);
  for (std::size_t at = 0; at < detail::commands_table.alternatives.size(); ++at) {
    const detail::RecordTable& record = detail::commands_table.alternatives[at];
    const detail::FieldEntry* const field = below(record);
    if (!field) {
      detail::commands_table.emplace(&records.emplace_back(), at);
      continue;
    }
    for (std::size_t below_at = 0; below_at < detail::live_commands_table.alternatives.size(); ++below_at) {
      void* const made = detail::commands_table.emplace(&records.emplace_back(), at);
      const auto k = static_cast<std::size_t>(field - record.fields.data());
      detail::live_commands_table.emplace(record.member(made, k), below_at);
    }
  }
  return records;
}

}  // namespace tavrin
