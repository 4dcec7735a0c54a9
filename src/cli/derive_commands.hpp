#pragma once
// The engine's declarations derived from the records' field declarations: each record's
// arguments, its argument group and its command, and the subcommand list of each union of
// records. All of it is constant data built at compile time, by loops over each record's array
// of fields, for whichever records' declarations the including file brings in (src/cli/grammar/).

#include <array>
#include <cstddef>
#include <memory>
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
  constexpr FixedName derived = to_kebab_case(record_name<Record>.view());
  static_assert(given.empty() || (given.starts_with('_') && given.substr(1) == derived.view()),
                "a declared command name is the record's name in kebab case after a `_` (a loop the tool "
                "spawns itself); leave it out to name the command after its record");
  static_assert(given.empty() || Declaration<Record>::info.caller == Caller::spawned,
                "a command named after a `_` is a loop tavrin spawns itself: its caller is Caller::spawned");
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

// The addresses of a record's N members in the order they are declared, read through a
// structured binding of N names.
template <std::size_t N, class Record>
constexpr std::array<const void*, N> member_addresses(const Record& record) {
  if constexpr (N == 2) {
    const auto& [a, b] = record;
    return {&a, &b};
  } else if constexpr (N == 3) {
    const auto& [a, b, c] = record;
    return {&a, &b, &c};
  } else if constexpr (N == 4) {
    const auto& [a, b, c, d] = record;
    return {&a, &b, &c, &d};
  } else if constexpr (N == 5) {
    const auto& [a, b, c, d, e] = record;
    return {&a, &b, &c, &d, &e};
  } else if constexpr (N == 6) {
    const auto& [a, b, c, d, e, f] = record;
    return {&a, &b, &c, &d, &e, &f};
  } else if constexpr (N == 7) {
    const auto& [a, b, c, d, e, f, g] = record;
    return {&a, &b, &c, &d, &e, &f, &g};
  } else if constexpr (N == 8) {
    const auto& [a, b, c, d, e, f, g, h] = record;
    return {&a, &b, &c, &d, &e, &f, &g, &h};
  } else if constexpr (N == 9) {
    const auto& [a, b, c, d, e, f, g, h, i] = record;
    return {&a, &b, &c, &d, &e, &f, &g, &h, &i};
  } else if constexpr (N == 10) {
    const auto& [a, b, c, d, e, f, g, h, i, j] = record;
    return {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j};
  } else if constexpr (N == 11) {
    const auto& [a, b, c, d, e, f, g, h, i, j, k] = record;
    return {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j, &k};
  } else if constexpr (N == 12) {
    const auto& [a, b, c, d, e, f, g, h, i, j, k, l] = record;
    return {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j, &k, &l};
  } else {
    static_assert(N <= 12, "a record holds at most 12 members; give member_addresses a case for more");
    return {};
  }
}

// True when the fields are declared in the order of the members they fill, so that reading,
// rendering and the arguments' order all walk a record as its struct lays it out: field i fills
// member i. The record is not built, since not every record can be while compiling (libc++'s
// std::filesystem::path cannot, nor can a union of records, whose destruction is compiled out of
// line): storage for one is allocated and only its members' addresses are taken. Addresses are
// compared for equality only, since clang does not order two `const void*` while compiling.
template <class Record>
consteval bool fields_in_member_order_of_object() {
  std::allocator<Record> allocator;
  Record* const record = allocator.allocate(1);
  const auto members = member_addresses<fields_of<Record>.size()>(*record);
  bool in_order = true;
  for (std::size_t at = 0; at < fields_of<Record>.size(); ++at) {
    const Field<Record>& field = fields_of<Record>[at];
    // A member of a type no field reads is left empty, its error already given (field.hpp).
    if (field.member.type == MemberType::text && field.member.text == nullptr) continue;
    in_order = in_order && field.member.in(*record) == members[at];
  }
  allocator.deallocate(record, 1);
  return in_order;
}

// A record of one field has its fields in order by itself. A record with a member left out of
// its declaration is reported by the count of its members alone.
template <class Record>
consteval bool fields_in_member_order() {
  if constexpr (fields_of<Record>.size() < 2 || member_count<Record>() != fields_of<Record>.size())
    return true;
  else return fields_in_member_order_of_object<Record>();
}

// True when each argument declared to raise its command's effect is one whose giving the record
// shows (a flag set, an optional value present, a list not empty), so that a call's effect can be
// read from its record.
template <class Record>
consteval bool raising_fields_show_being_given() {
  for (const Field<Record>& field : fields_of<Record>) {
    const MemberType type = field.member.type;
    const bool shows = type == MemberType::boolean || type == MemberType::optional_text ||
                       type == MemberType::optional_u64 || type == MemberType::optional_path ||
                       type == MemberType::texts;
    if (!shows && field.raise != Effect::reads(Reach::own_machine)) return false;
  }
  return true;
}

// True when no argument is declared to raise its command's effect to what it already is.
template <class Record>
consteval bool raises_raise() {
  const Effect& effect = Declaration<Record>::info.effect;
  for (const Field<Record>& field : fields_of<Record>)
    if (field.raise != Effect::reads(Reach::own_machine) && effect.with(field.raise) == effect) return false;
  return true;
}

// True when no field takes the name under which a tool is given its command's standard input.
template <class Record>
consteval bool no_field_named_stdin() {
  for (const Field<Record>& field : fields_of<Record>)
    if (field.name == "stdin") return false;
  return true;
}

template <class Record>
consteval cmdline::Command make_command() {
  constexpr const CommandInfo& info = Declaration<Record>::info;
  static_assert(raising_fields_show_being_given<Record>(),
                "an argument that raises its command's effect is a flag, an optional value or a list, "
                "whose being given the record shows");
  static_assert(raises_raise<Record>(),
                "an argument declared to raise its command's effect raises it: the command's effect is "
                "that of a call without it");
  static_assert(no_field_named_stdin<Record>(),
                "no field is named `stdin`: a tool is given its command's standard input under that name");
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
