// The parse that matches words against the command tree of `tavrin`, and the reading of the
// top-level records out of its matches (those of `live`'s subcommands are read in
// live_records.cpp). With render.cpp (the tree itself, its compile-time check, rendering and the
// field view of records) and live_records.cpp, the only files that include records'
// declarations; everything else reaches the tree through Cli::build_command, so that an edit of
// a help text recompiles two of these files and no other.

#include "cli/cli.hpp"
#include "cli/extraction.hpp"
#include "cli/grammar/top_level.hpp"
#include "cmdline/help.hpp"
#include "cmdline/parser.hpp"

namespace tavrin {

namespace detail {

// The refusals of extraction say what disagreed; their texts are written by the engine's
// rendering, like the parser's.
namespace {

ParseError disagreement(ErrorKind kind) {
  ParseError error{kind, {}};
  error.context.reason = cmdline::Reason::records_disagree;
  return error;
}

}  // namespace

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

ParseError as_text(const ParseError& refusal, const cmdline::Command& command) {
  return {refusal.kind, cmdline::render_summary(command, refusal)};
}

bool read_member(std::string& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg,
                 std::optional<ParseError>& error) {
  const auto text = matches.take_text_view(arg);
  if (!text) {
    error = missing_field(arg);
    return false;
  }
  slot.assign(*text);
  return true;
}

namespace {

template <class T>
bool read_value(T& slot, std::optional<T> value, const cmdline::Arg& arg, std::optional<ParseError>& error) {
  if (!value) {
    error = missing_field(arg);
    return false;
  }
  slot = *value;
  return true;
}

}  // namespace

bool read_member(bool& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg,
                 std::optional<ParseError>& error) {
  return read_value(slot, matches.take_bool(arg), arg, error);
}

bool read_member(std::uint64_t& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg,
                 std::optional<ParseError>& error) {
  return read_value(slot, matches.take_u64(arg), arg, error);
}

bool read_member(std::uint32_t& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg,
                 std::optional<ParseError>& error) {
  return read_value(slot, matches.take_u32(arg), arg, error);
}

void read_member(std::optional<std::string>& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg) {
  if (const auto text = matches.take_text_view(arg)) slot.emplace(*text);
}

void read_member(std::optional<std::uint64_t>& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg) {
  slot = matches.take_u64(arg);
}

void read_member(std::optional<std::filesystem::path>& slot, cmdline::ArgMatches& matches,
                 const cmdline::Arg& arg) {
  slot = matches.take_path(arg);
}

void read_member(std::vector<std::string>& slot, cmdline::ArgMatches& matches, const cmdline::Arg& arg) {
  slot = matches.take_texts(arg);
}

}  // namespace detail

namespace {

// Reads the record of the top-level command recorded in `matches` into `cli`, in place.
std::optional<ParseError> read_into(Cli& cli, cmdline::ArgMatches matches) {
  // A subcommand that is none of the commands leaves the record without one.
  const auto name = matches.subcommand_name();
  if (!name || !detail::find_alternative<Commands>(*name, *matches.subcommand_index())) return std::nullopt;
  return detail::extract_into(cli.command.emplace(), matches);
}

}  // namespace

std::expected<Commands, ParseError> Commands::from_matches(cmdline::ArgMatches& matches) {
  return detail::extract_union<Commands>(matches);
}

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

}  // namespace tavrin
