#pragma once
// The engine's declarations derived from the records' field declarations: each record's
// arguments, its argument group and its command, and the subcommand list of each union of
// records. All of it is constant data built at compile time, by loops over each record's array
// of fields, for whichever records' declarations the including file brings in (src/cli/grammar/).

#include <array>
#include <cstddef>
#include <type_traits>
#include <variant>

#include "cli/field.hpp"
#include "cli/live_commands.hpp"
#include "cmdline/command.hpp"

namespace tavrin::detail {

template <class Record>
inline constexpr std::array<Field<Record>, 0> no_fields{};

template <class Record>
consteval const auto& declared_fields() {
  if constexpr (requires { Declaration<Record>::fields; }) return Declaration<Record>::fields;
  else return no_fields<Record>;
}

/// A record's fields in declaration order, a std::array; none for a record without members.
// Arrays are viewed as spans only through (pointer, size): a span made from each record's own
// array type costs the compiler a check of the range concepts per type.
template <class Record>
inline constexpr const auto& fields_of = declared_fields<Record>();

// Counts an aggregate's members, so that a member left out of its declaration is a compile error.
struct AnyValue {
  template <class T>
  operator T() const;  // NOLINT(google-explicit-constructor): only used unevaluated
};
template <class T, class... Values>
consteval std::size_t member_count() {
  if constexpr (requires { T{Values{}..., AnyValue{}}; }) return member_count<T, Values..., AnyValue>();
  else return sizeof...(Values);
}

template <class Record>
consteval std::size_t arg_count() {
  std::size_t count = 0;
  for (const Field<Record>& field : fields_of<Record>) count += field.form != Form::subcommand ? 1 : 0;
  return count;
}

template <class Record>
consteval auto make_arg_texts() {
  std::array<ArgTexts, arg_count<Record>()> texts{};
  std::size_t n = 0;
  for (const Field<Record>& field : fields_of<Record>)
    if (field.form != Form::subcommand) texts[n++] = arg_texts(field);
  return texts;
}

template <class Record>
inline constexpr auto arg_texts_of = make_arg_texts<Record>();

template <class Record>
consteval auto make_args() {
  std::array<cmdline::Arg, arg_count<Record>()> args{};
  std::size_t n = 0;
  for (const Field<Record>& field : fields_of<Record>) {
    if (field.form == Form::subcommand) continue;
    args[n] = make_arg(field, arg_texts_of<Record>[n]);
    ++n;
  }
  return args;
}

template <class Record>
consteval auto make_member_ids() {
  std::array<std::string_view, arg_count<Record>()> ids{};
  std::size_t n = 0;
  for (const Field<Record>& field : fields_of<Record>)
    if (field.form != Form::subcommand) ids[n++] = field.name;
  return ids;
}

template <class Record>
inline constexpr auto args_of = make_args<Record>();

template <class Record>
inline constexpr auto member_ids_of = make_member_ids<Record>();

// A record with fields declares one group named after it, listing its argument fields.
template <class Record>
inline constexpr std::array<cmdline::Group, 1> group_of = {
    cmdline::Group{.id = record_name<Record>.view(),
                   .members = {member_ids_of<Record>.data(), member_ids_of<Record>.size()}}};

// The record's name in kebab case, after a `_` when the declaration gives it so.
template <class Record>
consteval FixedName make_command_name() {
  constexpr std::string_view given = Declaration<Record>::info.name;
  constexpr FixedName derived = kebab_name(record_name<Record>.view());
  static_assert(given.empty() || (given.starts_with('_') && given.substr(1) == derived.view()),
                "a declared command name is the record's name in kebab case after a `_` (a loop the tool "
                "spawns itself); leave it out to name the command after its record");
  if constexpr (given.empty()) {
    return derived;
  } else {
    FixedName out{};
    for (const char c : given) out.data.at(out.size++) = c;
    return out;
  }
}

template <class Record>
inline constexpr FixedName command_name_of = make_command_name<Record>();

template <class Union>
consteval auto make_subcommands();

template <class Union>
inline constexpr auto subcommands_of = make_subcommands<Union>();

// True when exactly the subcommand fields hold the union of the subcommands.
template <class Record>
consteval bool subcommands_fill_the_union() {
  for (const Field<Record>& field : fields_of<Record>)
    if ((field.form == Form::subcommand) != (field.member.type == MemberType::live_commands)) return false;
  return true;
}

// LiveCommands, named through the record so that the union's commands are made when the record's
// command is, once the declarations of every record are known.
template <class Record>
using union_below = std::conditional_t<std::is_class_v<Record>, LiveCommands, void>;

template <class Record>
consteval bool has_subcommand_field() {
  for (const Field<Record>& field : fields_of<Record>)
    if (field.form == Form::subcommand) return true;
  return false;
}

// True when the fields are declared in the order of the members they fill, so that reading,
// rendering and the arguments' order all walk a record as its struct lays it out. Members of
// one object compare by address in the order they are declared.
template <class Record>
consteval bool fields_in_member_order_of_object() {
  Record record{};
  const void* previous = nullptr;
  for (const Field<Record>& field : fields_of<Record>) {
    // A member of a type no field reads is left empty, its error already given (field.hpp).
    if (field.member.type == MemberType::text && field.member.text == nullptr) continue;
    const void* at = field.member.in(record);
    if (previous != nullptr && !(at > previous)) return false;
    previous = at;
  }
  return true;
}

// A record of one field has its fields in order by itself and is not built: a record holding a
// union of records (`Live`) cannot be built while compiling, since the union's destruction is
// compiled out of line.
template <class Record>
consteval bool fields_in_member_order() {
#if defined(__clang__)
  // clang does not order the addresses of members of different types while compiling; g++
  // does, and every build of this project's tests compiles with g++, so the rule still holds.
  return true;
#else
  if constexpr (fields_of<Record>.size() < 2) return true;
  else return fields_in_member_order_of_object<Record>();
#endif
}

template <class Record>
consteval cmdline::Command make_command() {
  constexpr const CommandInfo& info = Declaration<Record>::info;
  static_assert(member_count<Record>() == fields_of<Record>.size(),
                "every member of a record is declared as a field");
  static_assert(fields_in_member_order<Record>(),
                "the fields of a record are declared in the order of its members");
  static_assert(subcommands_fill_the_union<Record>(),
                "a member holding LiveCommands is declared as a subcommand field, and only such a member");
  cmdline::Command command{
      .name = command_name_of<Record>.view(),
      .about = info.about,
      .args = {args_of<Record>.data(), args_of<Record>.size()},
      .aliases = info.aliases,
      .hidden = info.hidden,
      .help_when_empty = info.help_when_empty,
      .subcommand_required = info.subcommand_required,
  };
  if constexpr (!fields_of<Record>.empty()) command.groups = group_of<Record>;
  if constexpr (has_subcommand_field<Record>()) command.subcommands = subcommands_of<union_below<Record>>;
  return command;
}

template <class Record>
inline constexpr cmdline::Command command_of = make_command<Record>();

template <class Union>
consteval auto make_subcommands() {
  return []<class... A>(std::type_identity<std::variant<A...>>) {
    return std::array<cmdline::Command, sizeof...(A)>{command_of<A>...};
  }(std::type_identity<typename Union::variant>{});
}

}  // namespace tavrin::detail
