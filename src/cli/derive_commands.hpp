#pragma once
// The engine's declarations derived from the records' field declarations: each record's
// arguments, its argument group and its command, and the subcommand list of each union of
// records. All of it is constant data built at compile time, for whichever records' declarations
// the including file brings in (src/cli/grammar/).

#include <array>
#include <cstddef>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli/field.hpp"
#include "cmdline/command.hpp"

namespace tavrin::detail {

template <class Record>
inline constexpr auto& fields_of = Declaration<Record>::fields;

template <class Record>
inline constexpr std::size_t field_count =
    std::tuple_size_v<std::remove_cvref_t<decltype(fields_of<Record>)>>;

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
  return std::apply([](const auto&... f) { return (std::size_t{0} + ... + (f.form != Form::subcommand)); },
                    fields_of<Record>);
}

template <class Record>
constexpr auto make_args() {
  std::array<cmdline::Arg, arg_count<Record>()> args{};
  std::size_t n = 0;
  std::apply(
      [&](const auto&... f) { ((f.form != Form::subcommand ? void(args[n++] = f.arg()) : void()), ...); },
      fields_of<Record>);
  return args;
}

template <class Record>
constexpr auto make_member_ids() {
  std::array<std::string_view, arg_count<Record>()> ids{};
  std::size_t n = 0;
  std::apply(
      [&](const auto&... f) { ((f.form != Form::subcommand ? void(ids[n++] = f.name) : void()), ...); },
      fields_of<Record>);
  return ids;
}

template <class Record>
inline constexpr auto args_of = make_args<Record>();

/// Position of field K of Record among the record's arguments (a subcommand field has none).
template <class Record, std::size_t K>
consteval std::size_t arg_position() {
  const auto args_among = []<std::size_t... I>(std::index_sequence<I...>) {
    return (std::size_t{0} + ... + (std::get<I>(fields_of<Record>).form != Form::subcommand));
  };
  return args_among(std::make_index_sequence<K>{});
}

template <class Record>
inline constexpr auto member_ids_of = make_member_ids<Record>();

// A record with fields declares one group named after it, listing its argument fields.
template <class Record>
inline constexpr std::array<cmdline::Group, 1> group_of = {
    cmdline::Group{.id = record_name<Record>.view(), .members = member_ids_of<Record>}};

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
constexpr auto make_subcommands();

template <class Union>
inline constexpr auto subcommands_of = make_subcommands<Union>();

// The union a record's subcommand field holds, or void.
template <class FieldTuple>
struct NestedUnion {
  using type = void;
};
template <class F, class... Rest>
struct NestedUnion<std::tuple<F, Rest...>> {
  using type = std::conditional_t<F::read == Read::nested, typename F::value_type,
                                  typename NestedUnion<std::tuple<Rest...>>::type>;
};
template <class Record>
using nested_union_t = typename NestedUnion<std::remove_cvref_t<decltype(fields_of<Record>)>>::type;

// True when the fields are declared in the order of the members they fill, so that reading,
// rendering and the arguments' order all walk a record as its struct lays it out. Members of
// one object compare by address in the order they are declared.
template <class Record>
consteval bool fields_in_member_order_of_object() {
  Record record{};
  bool in_order = true;
  const void* previous = nullptr;
  std::apply(
      [&](const auto&... field) {
        [[maybe_unused]] const auto follows = [&](const void* at) {
          in_order = in_order && (previous == nullptr || at > previous);
          previous = at;
        };
        (follows(static_cast<const void*>(&(record.*field.member))), ...);
      },
      fields_of<Record>);
  return in_order;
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
  if constexpr (field_count<Record> < 2) return true;
  else return fields_in_member_order_of_object<Record>();
#endif
}

template <class Record>
constexpr cmdline::Command make_command() {
  constexpr const CommandInfo& info = Declaration<Record>::info;
  static_assert(member_count<Record>() == field_count<Record>,
                "every member of a record is declared as a field");
  static_assert(fields_in_member_order<Record>(),
                "the fields of a record are declared in the order of its members");
  cmdline::Command command{
      .name = command_name_of<Record>.view(),
      .about = info.about,
      .args = args_of<Record>,
      .aliases = info.aliases,
      .hidden = info.hidden,
      .help_when_empty = info.help_when_empty,
      .subcommand_required = info.subcommand_required,
  };
  if constexpr (field_count<Record> != 0) command.groups = group_of<Record>;
  using Nested = nested_union_t<Record>;
  if constexpr (!std::is_void_v<Nested>) command.subcommands = subcommands_of<Nested>;
  return command;
}

template <class Record>
inline constexpr cmdline::Command command_of = make_command<Record>();

template <class Union>
constexpr auto make_subcommands() {
  return []<class... A>(std::type_identity<std::variant<A...>>) {
    return std::array<cmdline::Command, sizeof...(A)>{command_of<A>...};
  }(std::type_identity<typename Union::variant>{});
}

}  // namespace tavrin::detail
