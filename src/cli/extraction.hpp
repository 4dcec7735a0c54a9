#pragma once
// Reading records out of a match result, field by field in declaration order. The first field
// whose required read finds nothing ends the extraction with an error; the caller discards
// whatever was read before it.
//
// Records are built where they end up: the alternative is emplaced in its union and each field
// is filled in place, its argument found by position, never by name.
//
// The templates read the records' declarations, which the including file brings in; only
// src/cli/parse_and_extract.cpp does.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli/commands.hpp"
#include "cli/derive_commands.hpp"
#include "cmdline/matches.hpp"

namespace tavrin::detail {

[[nodiscard]] ParseError missing_field(std::string_view name);
[[nodiscard]] ParseError missing_subcommand();
[[nodiscard]] ParseError unknown_alternative(std::string_view name);

/// Takes the subcommand recorded below `matches` and reads it into `target` as the matching
/// alternative of Union; an error when no alternative matches or a required field is missing.
template <class Union>
[[nodiscard]] std::optional<ParseError> extract_into(Union& target, cmdline::ArgMatches& matches);

// Reads field K into `record`; false (with `error` set) ends the extraction.
template <class Record, std::size_t K>
bool read_field(Record& record, cmdline::ArgMatches& matches, std::optional<ParseError>& error) {
  using cmdline::ValueKind;
  constexpr const auto& field = std::get<K>(fields_of<Record>);
  using F = std::remove_cvref_t<decltype(field)>;
  auto& slot = record.*field.member;
  if constexpr (F::read == Read::nested) {
    error = extract_into(slot, matches);
    return !error;
  } else {
    const cmdline::Arg& arg = args_of<Record>[arg_position<Record, K>()];
    if constexpr (F::read == Read::list) {
      slot = matches.take_texts(arg);
    } else if constexpr (F::kind == ValueKind::text) {
      const auto text = matches.take_text_view(arg);
      if constexpr (F::read == Read::optional) {
        if (text) slot.emplace(*text);
      } else {
        if (!text) {
          error = missing_field(field.name);
          return false;
        }
        slot.assign(*text);
      }
    } else {
      auto value = [&] {
        if constexpr (F::kind == ValueKind::boolean) return matches.take_bool(arg);
        else if constexpr (F::kind == ValueKind::u64) return matches.take_u64(arg);
        else if constexpr (F::kind == ValueKind::u32) return matches.take_u32(arg);
        else return matches.take_path(arg);
      }();
      if constexpr (F::read == Read::optional) {
        slot = std::move(value);
      } else {
        if (!value) {
          error = missing_field(field.name);
          return false;
        }
        slot = std::move(*value);
      }
    }
  }
  return true;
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

}  // namespace tavrin::detail
