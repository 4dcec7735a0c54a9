#pragma once
// Reading records out of a match result, field by field in declaration order. The first field
// whose required read finds nothing ends the extraction with an error; the caller discards
// whatever was read before it.
//
// Records are built where they end up: the alternative is emplaced in its union and each field
// is filled in place, its argument found by position, never by name.
//
// The templates read the records' declarations, which the including file brings in: the
// top-level records in src/cli/parse_and_extract.cpp, those of `live`'s subcommands in
// src/cli/live_records.cpp, which alone compiles extract_into<LiveCommands>.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "cli/commands.hpp"
#include "cli/derive_commands.hpp"
#include "cmdline/matches.hpp"

namespace tavrin::detail {

// What extraction refuses, as values: the grammar and the records disagree. Cli::parse_argv
// frames them at the root.
[[nodiscard]] ParseError missing_field(const cmdline::Arg& arg);
[[nodiscard]] ParseError missing_subcommand();
[[nodiscard]] ParseError unknown_alternative(std::string_view name);
/// The form the readers of matches return: the kind, and the text of the refusal alone as its
/// message. `command` is the command whose matches were read.
[[nodiscard]] ParseError as_text(const ParseError& refusal, const cmdline::Command& command);

/// Takes the subcommand recorded below `matches` and reads it into `target` as the matching
/// alternative of Union; an error when no alternative matches or a required field is missing.
template <class Union>
[[nodiscard]] std::optional<ParseError> extract_into(Union& target, cmdline::ArgMatches& matches);

// Reading one field's value out of the matches, one function per member type, compiled once
// (in parse_and_extract.cpp) rather than once per field. Those of a required member return
// false, with `error` naming the field's argument (its id is the field's name), when the value
// is missing.
[[nodiscard]] bool read_member(std::string& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg,
                               std::optional<ParseError>& error);
[[nodiscard]] bool read_member(bool& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg,
                               std::optional<ParseError>& error);
[[nodiscard]] bool read_member(std::uint64_t& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg,
                               std::optional<ParseError>& error);
[[nodiscard]] bool read_member(std::uint32_t& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg,
                               std::optional<ParseError>& error);
void read_member(std::optional<std::string>& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg);
void read_member(std::optional<std::uint64_t>& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg);
void read_member(std::optional<std::filesystem::path>& slot, cmdline::ArgMatches& matches,
                 const cmdline::Arg& arg);
void read_member(std::vector<std::string>& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg);

// Reads field K into `record`; false (with `error` set) ends the extraction.
template <class Record, std::size_t K>
bool read_field(Record& record, cmdline::ArgMatches& matches, std::optional<ParseError>& error) {
  constexpr const auto& field = std::get<K>(fields_of<Record>);
  using F = std::remove_cvref_t<decltype(field)>;
  auto& slot = record.*field.member;
  if constexpr (F::read == Read::nested) {
    error = extract_into(slot, matches);
    return !error;
  } else {
    const cmdline::Arg& arg = args_of<Record>[arg_position<Record, K>()];
    if constexpr (F::read == Read::required) {
      return read_member(slot, matches, arg, error);
    } else {
      read_member(slot, matches, arg);
      return true;
    }
  }
}

template <class Union, class Record>
std::optional<ParseError> extract_record(Union& target, cmdline::ArgMatches& matches) {
  Record& record = target.template emplace<Record>();
  std::optional<ParseError> error;
  const auto read_fields_in_order = [&]<std::size_t... K>(std::index_sequence<K...>) {
    (void)(read_field<Record, K>(record, matches, error) && ...);
  };
  read_fields_in_order(std::make_index_sequence<field_count<Record>>{});
  return error;
}

template <class Union>
inline constexpr auto alternative_names = []<class... A>(std::type_identity<std::variant<A...>>) {
  return std::array<std::string_view, sizeof...(A)>{command_name_of<A>.view()...};
}(std::type_identity<typename Union::variant>{});

/// The position of the alternative of Union named `name`. The alternatives are declared in the
/// order of the subcommands, so `hint`, the position of the subcommand the parser recorded,
/// finds it at once in matches of this grammar; matches of another tree are looked up by name.
template <class Union>
std::optional<std::size_t> find_alternative(std::string_view name, std::size_t hint) noexcept {
  constexpr const auto& names = alternative_names<Union>;
  if (hint < names.size() && names[hint] == name) return hint;
  for (std::size_t at = 0; at < names.size(); ++at)
    if (names[at] == name) return at;
  return std::nullopt;
}

template <class Union>
std::optional<ParseError> extract_into(Union& target, cmdline::ArgMatches& matches) {
  using Reader = std::optional<ParseError> (*)(Union&, cmdline::ArgMatches&);
  static constexpr auto readers = []<class... A>(std::type_identity<std::variant<A...>>) {
    return std::array<Reader, sizeof...(A)>{&extract_record<Union, A>...};
  }(std::type_identity<typename Union::variant>{});
  auto sub = matches.remove_subcommand();
  if (!sub) return missing_subcommand();
  const auto at = find_alternative<Union>(sub->name, sub->index);
  if (!at) return unknown_alternative(sub->name);
  return readers[*at](target, sub->matches);
}

/// The union read out of `matches` by extract_into, built in place and returned on every path,
/// so the record is never moved on its way to the caller.
template <class Union>
[[nodiscard]] std::expected<Union, ParseError> extract_union(cmdline::ArgMatches& matches) {
  std::expected<Union, ParseError> result{std::in_place};
  if (auto error = extract_into(*result, matches))
    result = std::unexpected(as_text(*error, matches.command()));
  return result;
}

extern template std::optional<ParseError> extract_into<LiveCommands>(LiveCommands& target,
                                                                     cmdline::ArgMatches& matches);

}  // namespace tavrin::detail
