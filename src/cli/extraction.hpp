#pragma once
// Reading records out of a match result, field by field in declaration order. The first field
// whose required read finds nothing ends the extraction; nothing of the record survives.

#include <expected>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli/grammar.hpp"
#include "cmdline/matches.hpp"

namespace tavrin::detail {

[[nodiscard]] ParseError missing_field(std::string_view name);
[[nodiscard]] ParseError missing_subcommand();
[[nodiscard]] ParseError unknown_alternative(std::string_view name);

template <class F>
auto take_value(cmdline::ArgMatches& matches, const F& field) {
  using cmdline::ValueKind;
  if constexpr (F::kind == ValueKind::text) return matches.take_text(field.name);
  else if constexpr (F::kind == ValueKind::boolean) return matches.take_bool(field.name);
  else if constexpr (F::kind == ValueKind::u64) return matches.take_u64(field.name);
  else if constexpr (F::kind == ValueKind::u32) return matches.take_u32(field.name);
  else return matches.take_path(field.name);
}

template <class Union>
std::expected<Union, ParseError> extract_union(cmdline::ArgMatches& matches);

// Reads one field into `record`; false (with `error` set) ends the extraction.
template <class Record, class F>
bool read_field(Record& record, const F& field, cmdline::ArgMatches& matches, std::optional<ParseError>& error) {
  auto& slot = record.*field.member;
  if constexpr (F::read == Read::nested) {
    auto nested = extract_union<typename F::value_type>(matches);
    if (!nested) {
      error = std::move(nested.error());
      return false;
    }
    slot = std::move(*nested);
  } else if constexpr (F::read == Read::list) {
    slot = matches.take_texts(field.name);
  } else if constexpr (F::read == Read::optional) {
    slot = take_value(matches, field);
  } else {
    auto value = take_value(matches, field);
    if (!value) {
      error = missing_field(field.name);
      return false;
    }
    slot = std::move(*value);
  }
  return true;
}

template <class Union, class Record>
std::expected<Union, ParseError> extract_record(cmdline::ArgMatches& matches) {
  Record record{};
  std::optional<ParseError> error;
  std::apply([&](const auto&... field) { (void)(read_field(record, field, matches, error) && ...); },
             fields_of<Record>);
  if (error) return std::unexpected(std::move(*error));
  return Union{std::in_place_type<Record>, std::move(record)};
}

template <class Union>
std::expected<Union, ParseError> extract_union(cmdline::ArgMatches& matches) {
  auto sub = matches.remove_subcommand();
  if (!sub) return std::unexpected(missing_subcommand());
  std::optional<std::expected<Union, ParseError>> result;
  [&]<class... A>(std::type_identity<std::variant<A...>>) {
    (void)((Declaration<A>::info.name == sub->name &&
            (result.emplace(extract_record<Union, A>(sub->matches)), true)) ||
           ...);
  }(std::type_identity<typename Union::variant>{});
  if (!result) return std::unexpected(unknown_alternative(sub->name));
  return std::move(*result);
}

}  // namespace tavrin::detail
