// The parse entry: Cli::parse_argv matches the words against the command tree of `tavrin`
// and reads the record out of the matches, for every form a caller may hold its words in. A
// record is read by one loop over its table of fields, one read per member type, for every
// record of both unions.

#include "cli/cli.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/record_table.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"

namespace tavrin {

namespace detail {

namespace {

// What extraction refuses, as values: the grammar and the records disagree. Their texts are
// written by the engine's rendering, like the parser's; Cli::parse_argv frames them at the root.
ParseError disagreement(ErrorKind kind) {
  ParseError error{kind, {}};
  error.context.reason = cmdline::Reason::records_disagree;
  return error;
}

ParseError missing_field(const cmdline::Arg& arg) {
  ParseError error = disagreement(ErrorKind::MissingRequiredArgument);
  error.context.args[0] = &arg;
  return error;
}

ParseError missing_subcommand() { return disagreement(ErrorKind::MissingSubcommand); }

ParseError unknown_alternative(std::string_view name) {
  ParseError error = disagreement(ErrorKind::InvalidSubcommand);
  error.context.name = name;
  return error;
}

// The form the readers of matches return: the kind, and the text of the refusal alone as its
// message. `command` is the command whose matches were read.
ParseError as_text(const ParseError& refusal, const cmdline::Command& command) {
  return {refusal.kind, cmdline::render_summary(command, refusal)};
}

// The position of the alternative of `table` whose command is named `name`. The alternatives
// are declared in the order of the subcommands, so `hint`, the position of the subcommand the
// parser recorded, finds it at once in matches of this grammar; others are looked up by name.
std::optional<std::size_t> find_alternative(const UnionTable& table, std::string_view name,
                                            std::size_t hint) noexcept {
  const auto alternatives = table.alternatives;
  if (hint < alternatives.size() && alternatives[hint].command->name == name) return hint;
  for (std::size_t at = 0; at < alternatives.size(); ++at)
    if (alternatives[at].command->name == name) return at;
  return std::nullopt;
}

std::optional<ParseError> extract_into(const UnionTable& table, void* target, cmdline::ArgMatches& matches);

// A required value: the member, or the error naming the field's argument (its id is the field's
// name) when nothing is recorded.
template <class T, class Value>
std::optional<ParseError> fill(void* member, const std::optional<Value>& value, const cmdline::Arg& arg) {
  if (!value) return missing_field(arg);
  if constexpr (std::is_same_v<T, std::string>) static_cast<std::string*>(member)->assign(*value);
  else *static_cast<T*>(member) = *value;
  return std::nullopt;
}

// Reads one field's value into its member, by the rule of the member's type.
std::optional<ParseError> read_field(const FieldEntry& field, std::size_t arg, void* member,
                                     cmdline::ArgMatches& matches) {
  const cmdline::Arg* const declared = field.type == MemberType::live_commands ? nullptr
                                                                               : &matches.command().args[arg];
  switch (field.type) {
    case MemberType::text: return fill<std::string>(member, matches.take_text(arg), *declared);
    case MemberType::optional_text:
      if (const auto text = matches.take_text(arg))
        static_cast<std::optional<std::string>*>(member)->emplace(*text);
      return std::nullopt;
    case MemberType::boolean: *static_cast<bool*>(member) = matches.take_boolean(arg); return std::nullopt;
    case MemberType::u64: return fill<std::uint64_t>(member, matches.take_u64(arg), *declared);
    case MemberType::u32: return fill<std::uint32_t>(member, matches.take_u32(arg), *declared);
    case MemberType::optional_u64:
      *static_cast<std::optional<std::uint64_t>*>(member) = matches.take_u64(arg);
      return std::nullopt;
    case MemberType::optional_path:
      if (const auto bytes = matches.take_path(arg))
        static_cast<std::optional<std::filesystem::path>*>(member)->emplace(*bytes);
      return std::nullopt;
    case MemberType::texts:
      *static_cast<std::vector<std::string>*>(member) = matches.take_texts(arg);
      return std::nullopt;
    case MemberType::live_commands: return extract_into(live_commands_table, member, matches);
  }
  return std::nullopt;
}

// Takes the subcommand recorded below `matches` and reads it, field by field in declaration
// order, into the union at `target` as the matching alternative. The first field whose required
// read finds nothing ends the extraction with an error; the caller drops the record.
std::optional<ParseError> extract_into(const UnionTable& table, void* target, cmdline::ArgMatches& matches) {
  auto sub = matches.remove_subcommand();
  if (!sub) return missing_subcommand();
  const auto at = find_alternative(table, sub->name, sub->index);
  if (!at) return unknown_alternative(sub->name);
  const RecordTable& alternative = table.alternatives[*at];
  void* const record = table.emplace(target, *at);
  // Matches of this grammar hold the record's own command, whose arguments are at the indices
  // the table gives; those of another tree are read by the fields' names.
  const bool own_command = &sub->matches.command() == alternative.command;
  for (std::size_t k = 0; k < alternative.fields.size(); ++k) {
    const FieldEntry& field = alternative.fields[k];
    const std::size_t arg = own_command || field.type == MemberType::live_commands
                                ? field.arg
                                : sub->matches.index_of(field.name);
    if (auto error = read_field(field, arg, member_in(alternative, record, k), sub->matches)) return error;
  }
  return std::nullopt;
}

// The union read out of `matches`, built in place and returned on every path, so the record is
// never moved on its way to the caller.
template <class Union>
std::expected<Union, ParseError> extract_union(const UnionTable& table, cmdline::ArgMatches& matches) {
  std::expected<Union, ParseError> result{std::in_place};
  if (auto error = extract_into(table, &*result, matches))
    result = std::unexpected(as_text(*error, matches.command()));
  return result;
}

}  // namespace

}  // namespace detail

namespace {

// Reads the record of the top-level command recorded in `matches` into `cli`, in place.
std::optional<ParseError> read_into(Cli& cli, cmdline::ArgMatches matches) {
  // A subcommand that is none of the commands leaves the record without one.
  const auto name = matches.subcommand_name();
  if (!name || !detail::find_alternative(detail::commands_table, *name, *matches.subcommand_index()))
    return std::nullopt;
  return detail::extract_into(detail::commands_table, &cli.command.emplace(), matches);
}

}  // namespace

template <class Union, class Variant>
std::expected<Union, ParseError> detail::RecordUnion<Union, Variant>::from_matches(
    cmdline::ArgMatches& matches) {
  return extract_union<Union>(table_of<Union>(), matches);
}

template std::expected<Commands, ParseError> detail::RecordUnion<Commands, Commands::variant>::from_matches(
    cmdline::ArgMatches& matches);
template std::expected<LiveCommands, ParseError>
detail::RecordUnion<LiveCommands, LiveCommands::variant>::from_matches(cmdline::ArgMatches& matches);

// Each function below builds its one result object in place and returns it on every path,
// so the record is never moved on its way to the caller.

std::expected<Cli, ParseError> Cli::from_matches(cmdline::ArgMatches matches) {
  std::expected<Cli, ParseError> result{std::in_place};
  if (auto error = read_into(*result, matches))
    result = std::unexpected(detail::as_text(*error, matches.command()));
  return result;
}

std::expected<Cli, ParseError> Cli::parse_argv(std::span<const std::string_view> args,
                                               const cmdline::Presentation& presentation) {
  std::expected<Cli, ParseError> result{std::in_place};
  const cmdline::Command root = build_command();
  auto matches = cmdline::parse(root, args, presentation);
  if (!matches) {
    result = std::unexpected(std::move(matches.error()));
  } else if (auto error = read_into(*result, matches->root())) {
    // Framed at the root, as the parser frames its own refusals.
    error->context.program = cmdline::kept_program_name(root,
                                                        args.empty() ? std::string_view{} : args.front());
    error->message = cmdline::render_message(root, *error, presentation);
    result = std::unexpected(std::move(*error));
  }
  return result;
}

std::expected<Cli, ParseError> Cli::parse_argv(std::initializer_list<std::string_view> args) {
  return parse_argv(std::span(args.begin(), args.size()));
}

namespace {
// Views over the caller's words; small vectors stay on the stack.
template <class Source>
std::expected<Cli, ParseError> parse_views(std::size_t count, Source word_at,
                                           const cmdline::Presentation& presentation = {}) {
  constexpr std::size_t on_stack = 32;
  if (count <= on_stack) {
    std::array<std::string_view, on_stack> views;
    for (std::size_t i = 0; i < count; ++i) views[i] = word_at(i);
    return Cli::parse_argv(std::span<const std::string_view>(views.data(), count), presentation);
  }
  const auto views = std::make_unique_for_overwrite<std::string_view[]>(count);
  for (std::size_t i = 0; i < count; ++i) views[i] = word_at(i);
  return Cli::parse_argv(std::span<const std::string_view>(views.get(), count), presentation);
}
}  // namespace

std::expected<Cli, ParseError> Cli::parse_argv(std::span<const std::string> args) {
  return parse_views(args.size(), [&](std::size_t i) { return std::string_view(args[i]); });
}

std::expected<Cli, ParseError> Cli::parse_argv(const std::vector<std::string>& args) {
  return parse_argv(std::span<const std::string>(args));
}

std::expected<Cli, ParseError> Cli::parse_argv(int argc, const char* const* argv,
                                               const cmdline::Presentation& presentation) {
  const std::size_t count = argc > 0 ? static_cast<std::size_t>(argc) : 0;
  return parse_views(
      count, [&](std::size_t i) { return std::string_view(argv[i] ? argv[i] : ""); }, presentation);
}

std::string Cli::render_message(const ParseError& error, const cmdline::Presentation& presentation) {
  const cmdline::Command root = build_command();
  return cmdline::render_message(root, error, presentation);
}

}  // namespace tavrin
