#pragma once
// The engine's declarations derived from the records' field declarations: each record's
// arguments, its argument group and its command, and the subcommand list of each union of
// records. All of it is constant data built at compile time, for whichever records' declarations
// the including file brings in (src/cli/grammar/).

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli/field.hpp"
#include "cmdline/command.hpp"

namespace tavrin::detail {

// True when every field of the declaration fills a member of a type a field reads.
template <class Record>
inline constexpr bool reads_every_member = []<class... F>(std::type_identity<std::tuple<F...>>) {
  return (field_reads<typename F::value_type> && ...);
}(std::type_identity<std::remove_cvref_t<decltype(Declaration<Record>::fields)>>{});

inline constexpr std::tuple<> no_fields{};

// The fields every derivation walks. A declaration with a field of a member no field reads has
// already stopped the build (require_field_member, field.hpp); it is walked as declaring no
// fields, so that no reading, rendering or view of that member adds errors after the assertion.
template <class Record>
constexpr const auto& walked_fields() {
  if constexpr (reads_every_member<Record>) return Declaration<Record>::fields;
  else return no_fields;
}

template <class Record>
inline constexpr auto& fields_of = walked_fields<Record>();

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
  const auto members = member_addresses<field_count<Record>>(*record);
  bool in_order = true;
  std::size_t at = 0;
  std::apply(
      [&](const auto&... field) {
        ((in_order = in_order && static_cast<const void*>(&(record->*field.member)) == members[at++]), ...);
      },
      fields_of<Record>);
  allocator.deallocate(record, 1);
  return in_order;
}

// A record of one field has its fields in order by itself. A record with a member left out of
// its declaration is reported by the count of its members alone.
template <class Record>
consteval bool fields_in_member_order() {
  if constexpr (field_count<Record> < 2 || member_count<Record>() != field_count<Record>) return true;
  else return fields_in_member_order_of_object<Record>();
}

template <class Record>
constexpr cmdline::Command make_command() {
  constexpr const CommandInfo& info = Declaration<Record>::info;
  static_assert(!reads_every_member<Record> || member_count<Record>() == field_count<Record>,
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
