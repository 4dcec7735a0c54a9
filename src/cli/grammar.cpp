#include "cli/extraction.hpp"

namespace tavrin {

namespace detail {

ParseError missing_field(std::string_view name) {
  return {ErrorKind::MissingRequiredArgument,
          "the following required argument was not provided: " + std::string(name)};
}

ParseError missing_subcommand() {
  return {ErrorKind::MissingSubcommand, "a subcommand is required but one was not provided"};
}

ParseError unknown_alternative(std::string_view name) {
  return {ErrorKind::InvalidSubcommand, "the subcommand '" + std::string(name) + "' wasn't recognized"};
}

std::optional<ParseError> extract_commands(Commands& target, cmdline::ArgMatches& matches) {
  return extract_into(target, matches);
}

}  // namespace detail

bool Commands::is_command_name(std::string_view name) noexcept {
  for (const auto& command : detail::subcommands_of<Commands>)
    if (command.name == name) return true;
  return false;
}

namespace {
template <class Union>
std::expected<Union, ParseError> extract(cmdline::ArgMatches& matches) {
  std::expected<Union, ParseError> result{std::in_place};
  if (auto error = detail::extract_into(*result, matches)) result = std::unexpected(std::move(*error));
  return result;
}
}  // namespace

std::expected<Commands, ParseError> Commands::from_matches(cmdline::ArgMatches& matches) {
  return extract<Commands>(matches);
}

std::expected<LiveCommands, ParseError> LiveCommands::from_matches(cmdline::ArgMatches& matches) {
  return extract<LiveCommands>(matches);
}

}  // namespace tavrin
