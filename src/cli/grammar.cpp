// The grammar of `tavrin`, made once from the records' declarations: the command tree
// (Cli::build_command) with its compile-time check, and the tables through which every record
// is read out of matches, rendered, viewed, copied and compared (record_table.hpp). The only
// file that includes the declarations, so an edit of a help text recompiles it alone.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <variant>

#include "cli/check_tool_names.hpp"
#include "cli/cli.hpp"
#include "cli/commands.hpp"
#include "cli/derive_commands.hpp"
#include "cli/grammar/root.hpp"
#include "cli/record_table.hpp"
#include "cmdline/check_tree.hpp"

namespace tavrin {

// A declaration that breaks a rule of the engine stops the build here, naming the command and
// the argument; so does a command whose tool name hosts would refuse or that another shares.
static_assert(cmdline::check_tree<detail::root_command>());
static_assert(check_tool_names<detail::root_command>());

cmdline::Command Cli::build_command() noexcept { return detail::root_command; }

bool Commands::is_command_name(std::string_view name) noexcept {
  for (const cmdline::Command& command : detail::root_command.subcommands)
    if (command.name == name) return true;
  return false;
}

namespace detail {

namespace {

// A record's fields as its table lists them.
template <class Record>
consteval auto make_field_entries() {
  std::array<FieldEntry, fields_of<Record>.size()> entries{};
  std::uint32_t arg = 0;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const Field<Record>& field = fields_of<Record>[k];
    entries[k] = {.name = field.name, .type = field.member.type, .arg = arg, .raise = field.raise};
    if (field.form != Form::subcommand) ++arg;
  }
  return entries;
}

template <class Record>
constexpr auto field_entries_of = make_field_entries<Record>();

template <class Record>
consteval auto make_members() {
  std::array<Member<Record>, fields_of<Record>.size()> members{};
  for (std::size_t k = 0; k < members.size(); ++k) members[k] = fields_of<Record>[k].member;
  return members;
}

template <class Record>
constexpr auto members_of = make_members<Record>();

// What is particular to each record is only how to reach its members: a few lines each. The
// loops over the tables do the rest.
template <class Record>
void* member_of_record(void* record, std::size_t field) {
  return members_of<Record>[field].in(*static_cast<Record*>(record));
}

template <class Union, std::size_t I>
consteval RecordTable make_record_table() {
  using Record = std::variant_alternative_t<I, typename Union::variant>;
  RecordTable table{
      .name = record_name<Record>.view(),
      .command = &subcommands_of<Union>[I],
      .fields = {field_entries_of<Record>.data(), field_entries_of<Record>.size()},
      .effect = Declaration<Record>::info.effect,
      .caller = Declaration<Record>::info.caller,
      .stdin_body = Declaration<Record>::info.stdin_body,
      .waits = Declaration<Record>::info.waits,
  };
  if constexpr (!fields_of<Record>.empty()) table.member = &member_of_record<Record>;
  return table;
}

template <class Union, std::size_t... I>
consteval auto make_alternatives(std::index_sequence<I...>) {
  return std::array<RecordTable, sizeof...(I)>{make_record_table<Union, I>()...};
}

template <class Union>
constexpr auto alternatives_of =
    make_alternatives<Union>(std::make_index_sequence<std::variant_size_v<typename Union::variant>>{});

template <class Union>
constexpr UnionTable union_table_of{
    .alternatives = {alternatives_of<Union>.data(), alternatives_of<Union>.size()},
    .index = &alternative_index<Union>,
    .held = &held_record<Union>,
    .emplace = &emplace_alternative<Union>};

}  // namespace

constinit const UnionTable& commands_table = union_table_of<Commands>;
constinit const UnionTable& live_commands_table = union_table_of<LiveCommands>;

}  // namespace detail

}  // namespace tavrin
