// The parse entry: Cli::parse_argv matches the words against the command tree of `tavrin`,
// reads the record out of the matches and writes a refusal's text once. A
// record is read by one loop over its table of fields, one read per member type, for every
// record of both unions.

#include "cli/cli.hpp"

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "cli/record_table.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/programming_fault.hpp"
#include "cmdline/refusal_text.hpp"

namespace tavrin {

namespace {
using Failure = std::optional<ParseError>;
}  // namespace

namespace detail {

namespace {

// The words of one of extraction's refusals of matches of `command`; a missing field is named by
// its argument's id, which is the field's name.
std::string extraction_words(const ParseError& error, const cmdline::Command& command) {
  switch (error.kind) {
    case ErrorKind::MissingRequiredArgument: {
      const cmdline::Arg* const field = error.context.args[0];
      if (field == nullptr)
        cmdline::detail::programming_fault(cmdline::detail::FaultSubject::command, command.name,
                                           "a refusal of this kind names no argument");
      return "the following required argument was not provided: " + std::string(field->id);
    }
    case ErrorKind::MissingSubcommand: return "a subcommand is required but one was not provided";
    case ErrorKind::InvalidSubcommand:
      return "the subcommand '" + std::string(error.subcommand) + "' wasn't recognized";
    default:
      cmdline::detail::programming_fault(cmdline::detail::FaultSubject::command, command.name,
                                         "extraction has no refusal of this kind");
  }
}

// What extraction refuses, as values: the grammar and the records disagree. Their words are
// written once, by extraction_words; Cli::parse_argv frames them at the root as the parser's
// refusals are framed.
ParseError disagreement(ErrorKind kind) { return {{kind}, {}, RefusedBy::extraction}; }

ParseError missing_field(const cmdline::Arg& arg) {
  ParseError error = disagreement(ErrorKind::MissingRequiredArgument);
  error.context.args[0] = &arg;
  return error;
}

ParseError missing_subcommand() { return disagreement(ErrorKind::MissingSubcommand); }

ParseError unknown_alternative(std::string_view name) {
  ParseError error = disagreement(ErrorKind::InvalidSubcommand);
  error.subcommand = name;
  return error;
}

// The form the readers of matches return: the refusal with its words alone as its message.
// `command` is the command whose matches were read.
ParseError as_text(ParseError&& error, const cmdline::Command& command) {
  error.message = extraction_words(error, command);
  return std::move(error);
}

// The position of the alternative of `table` whose command is `sub`'s. The alternatives are
// declared in the order of the subcommands, so the position the parser recorded finds the
// record's own command at once in matches of this grammar; those of another tree are looked
// up by name.
std::optional<std::size_t> find_alternative(const UnionTable& table,
                                            const cmdline::SubcommandMatch& sub) noexcept {
  const auto alternatives = table.alternatives;
  if (sub.index < alternatives.size() && alternatives[sub.index].command == &sub.matches.command())
    return sub.index;
  for (std::size_t at = 0; at < alternatives.size(); ++at)
    if (alternatives[at].command->name == sub.name) return at;
  return std::nullopt;
}

Failure extract_into(const UnionTable& table, void* target, cmdline::ArgMatches& matches);

// A required value: the member, or the error naming the field's argument (its id is the field's
// name) when nothing is recorded.
template <class T, class Value>
Failure fill(void* member, const std::optional<Value>& value, const cmdline::Arg& arg) {
  if (!value) return missing_field(arg);
  if constexpr (std::is_same_v<T, std::string>) static_cast<std::string*>(member)->assign(*value);
  else *static_cast<T*>(member) = *value;
  return std::nullopt;
}

// Reads one field's value into its member, by the rule of the member's type.
Failure read_field(const FieldEntry& field, std::size_t arg, void* member, cmdline::ArgMatches& matches) {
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

// Reads `sub`, field by field in declaration order, into the union at `target` as its
// alternative `at`. The first field whose required read finds nothing ends the extraction with
// an error; the caller drops the record.
Failure read_alternative(const UnionTable& table, std::size_t at, void* target,
                         cmdline::SubcommandMatch& sub) {
  const RecordTable& alternative = table.alternatives[at];
  void* const record = table.emplace(target, at);
  // Matches of this grammar hold the record's own command, whose arguments are at the indices
  // the table gives; those of another tree are read by the fields' names.
  const bool own_command = &sub.matches.command() == alternative.command;
  for (std::size_t k = 0; k < alternative.fields.size(); ++k) {
    const FieldEntry& field = alternative.fields[k];
    const std::size_t arg = own_command || field.type == MemberType::live_commands
                                ? field.arg
                                : sub.matches.index_of(field.name);
    if (auto error = read_field(field, arg, member_in(alternative, record, k), sub.matches)) return error;
  }
  return std::nullopt;
}

// Takes the subcommand recorded below `matches` and reads it into the union at `target` as the
// matching alternative.
Failure extract_into(const UnionTable& table, void* target, cmdline::ArgMatches& matches) {
  auto sub = matches.remove_subcommand();
  if (!sub) return missing_subcommand();
  const auto at = find_alternative(table, *sub);
  if (!at) return unknown_alternative(sub->name);
  return read_alternative(table, *at, target, *sub);
}

// The union read out of `matches`, built in place and returned on every path, so the record is
// never moved on its way to the caller.
template <class Union>
std::expected<Union, ParseError> extract_union(const UnionTable& table, cmdline::ArgMatches& matches) {
  std::expected<Union, ParseError> result{std::in_place};
  if (auto error = extract_into(table, &*result, matches))
    result = std::unexpected(as_text(std::move(*error), matches.command()));
  return result;
}

}  // namespace

}  // namespace detail

namespace {

// Reads the record of the top-level command recorded in `matches` into `cli`, in place.
Failure read_into(Cli& cli, cmdline::ArgMatches matches) {
  // A subcommand that is none of the commands leaves the record without one.
  auto sub = matches.remove_subcommand();
  if (!sub) return std::nullopt;
  const auto at = detail::find_alternative(detail::commands_table, *sub);
  if (!at) return std::nullopt;
  return detail::read_alternative(detail::commands_table, *at, &cli.command.emplace(), *sub);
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
  if (auto refusal = read_into(*result, matches))
    result = std::unexpected(detail::as_text(std::move(*refusal), matches.command()));
  return result;
}

namespace {

// The message of `error` in `presentation`: the engine writes the parser's refusals and frames
// extraction's words as it frames those.
std::string message_of(const cmdline::Command& root, const ParseError& error,
                       const cmdline::Presentation& presentation) {
  if (error.refused_by == RefusedBy::extraction)
    return cmdline::render_framed(root, error.context, detail::extraction_words(error, root), presentation);
  return cmdline::render_message(root, error, presentation);
}

// Replaces the record in `result` with `error` and its text, written once, in the presentation
// `presentation_for` chooses for its kind. Out of line: a parse that succeeds never comes here.
[[gnu::cold, gnu::noinline]] void refuse(std::expected<Cli, ParseError>& result, const cmdline::Command& root,
                                         ParseError&& error, Cli::PresentationFor presentation_for) {
  const auto presentation = presentation_for ? presentation_for(error.kind) : cmdline::Presentation::plain();
  error.message = message_of(root, error, presentation);
  result = std::unexpected(std::move(error));
}

std::expected<Cli, ParseError> parse_words(std::span<const std::string_view> args,
                                           Cli::PresentationFor presentation_for) {
  std::expected<Cli, ParseError> result{std::in_place};
  const cmdline::Command root = Cli::build_command();
  auto matches = cmdline::parse(root, args);
  if (!matches) {
    refuse(result, root, ParseError{std::move(matches.error()), {}}, presentation_for);
  } else if (auto refusal = read_into(*result, matches->root())) {
    // Framed at the root, as the parser frames its own refusals.
    refusal->context.program = cmdline::kept_program_name(root,
                                                          args.empty() ? std::string_view{} : args.front());
    refuse(result, root, std::move(*refusal), presentation_for);
  }
  return result;
}

}  // namespace

namespace {}  // namespace

std::expected<Cli, ParseError> Cli::parse_views(std::span<const std::string_view> args) {
  return parse_words(args, nullptr);
}

std::expected<Cli, ParseError> Cli::parse_converted(const void* words, std::size_t count, ViewWords view) {
  // More words than a caller keeps views of on its own stack.
  const auto views = std::make_unique_for_overwrite<std::string_view[]>(count);
  view(words, count, views.get());
  return parse_words(std::span<const std::string_view>(views.get(), count), nullptr);
}

std::expected<Cli, ParseError> Cli::parse_argv(int argc, const char* const* argv,
                                               PresentationFor presentation_for) {
  // Views over the caller's words; the usual few stay on the stack, left uninitialised until
  // each is written.
  const std::size_t count = argc > 0 ? static_cast<std::size_t>(argc) : 0;
  union Few {
    Few() noexcept {}
    std::string_view views[few_words];
  } few;
  std::unique_ptr<std::string_view[]> many;
  if (count > few_words) many = std::make_unique_for_overwrite<std::string_view[]>(count);
  std::string_view* const views = many ? many.get() : few.views;
  for (std::size_t i = 0; i < count; ++i)
    ::new (static_cast<void*>(views + i)) std::string_view(argv[i] ? argv[i] : "");
  return parse_words(std::span<const std::string_view>(views, count), presentation_for);
}

const Commands& Cli::parsed_command() const& {
  if (!command)
    cmdline::detail::programming_fault(cmdline::detail::FaultSubject::command, build_command().name,
                                       "a parsed record holds no command");
  return *command;
}

Commands& Cli::parsed_command() & { return const_cast<Commands&>(std::as_const(*this).parsed_command()); }

Commands Cli::parsed_command() && { return std::move(parsed_command()); }

std::string Cli::render_message(const ParseError& error, const cmdline::Presentation& presentation) {
  return message_of(build_command(), error, presentation);
}

}  // namespace tavrin
