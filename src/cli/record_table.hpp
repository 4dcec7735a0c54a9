#pragma once
// Records as the code that treats every record alike reads them: for each union of records its
// alternatives, and for each record its name, its command and a table of its fields, each with
// the type of the member it fills and the argument it reads. The tables are constant data made
// from the records' declarations once (grammar.cpp); reading records out of matches, rendering,
// viewing, copying and comparing them are plain loops over the tables, compiled once for all
// records rather than once per record and field.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "cli/effect.hpp"
#include "cmdline/command.hpp"

namespace tavrin {
struct Commands;
struct LiveCommands;
}  // namespace tavrin

namespace tavrin::detail {

/// The types a record member may have. Each is read, rendered, viewed, copied and compared by
/// one piece of code, whichever record holds it.
enum class MemberType : std::uint8_t {
  text,           ///< std::string
  optional_text,  ///< std::optional<std::string>
  boolean,        ///< bool
  u64,            ///< std::uint64_t
  u32,            ///< std::uint32_t
  optional_u64,   ///< std::optional<std::uint64_t>
  optional_path,  ///< std::optional<std::filesystem::path>
  texts,          ///< std::vector<std::string>
  live_commands,  ///< LiveCommands: the subcommand given below the command
};

/// One field of a record.
struct FieldEntry {
  std::string_view name{};
  MemberType type{};
  std::uint32_t arg = 0;  ///< its argument's index among the command's args (not for live_commands)
  Effect raise = Effect::reads(Reach::own_machine);  ///< what giving it adds to the command's effect
};

/// One record: an alternative of a union of records.
struct RecordTable {
  std::string_view name{};               ///< `ListWorking`, as its struct is named
  const cmdline::Command* command{};     ///< its command in the tree: name, about, args
  std::span<const FieldEntry> fields{};  ///< in the order of the record's members
  Effect effect = Effect::unknown();     ///< what running its command does to the world
  Caller caller = Caller::anyone;        ///< who runs its command
  std::string_view stdin_body{};         ///< what its command reads from standard input, if anything
  bool waits = false;                    ///< its command may wait for something outside the call
  /// The member that field `field` fills in `record`: an address only, whatever the constness.
  void* (*member)(void* record, std::size_t field){};
};

/// A union of records (`Commands`, `LiveCommands`). Its functions, like a record's, only find
/// addresses; the helpers below give them back with the constness of the object asked about.
struct UnionTable {
  std::span<const RecordTable> alternatives{};  ///< in the order of the variant and of the subcommands
  std::size_t (*index)(const void* target){};   ///< the alternative the union at `target` holds
  void* (*held)(void* target){};                ///< the record the union at `target` holds
  /// Makes the union at `target` hold alternative `at`, its fields at their defaults; returns it.
  void* (*emplace)(void* target, std::size_t at){};
};

// What differs per alternative of a union, compiled once with the unions' other value operations
// (records.cpp) for Commands and LiveCommands: the functions of their tables.
template <class Union>
std::size_t alternative_index(const void* target);
template <class Union>
void* held_record(void* target);
template <class Union>
void* emplace_alternative(void* target, std::size_t at);

/// The tables of the two unions of records.
extern const UnionTable& commands_table;
extern const UnionTable& live_commands_table;

/// The table of `Union`, Commands or LiveCommands.
template <class Union>
[[nodiscard]] const UnionTable& table_of() noexcept {
  if constexpr (std::is_same_v<Union, Commands>) return commands_table;
  else return live_commands_table;
}

/// The member that field `field` of `record` fills.
[[nodiscard]] inline void* member_in(const RecordTable& table, void* record, std::size_t field) {
  return table.member(record, field);
}
[[nodiscard]] inline const void* member_in(const RecordTable& table, const void* record, std::size_t field) {
  return table.member(const_cast<void*>(record), field);  // an address only: nothing is written
}

/// The member at `member`, read as `T`, the type its field's MemberType names.
template <class T>
[[nodiscard]] const T& member_as(const void* member) {
  return *static_cast<const T*>(member);
}

/// The record that a union holds, with its table; `Object` is `void` or `const void`.
template <class Object>
struct Held {
  const RecordTable& table;
  Object* record;
};
[[nodiscard]] inline Held<void> held_in(const UnionTable& table, void* target) {
  return {table.alternatives[table.index(target)], table.held(target)};
}
[[nodiscard]] inline Held<const void> held_in(const UnionTable& table, const void* target) {
  return {table.alternatives[table.index(target)], table.held(const_cast<void*>(target))};  // an address only
}

}  // namespace tavrin::detail
