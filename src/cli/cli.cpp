#include "cli/cli.hpp"

#include <array>
#include <memory>

#include "cli/extraction.hpp"
#include "cli/grammar.hpp"
#include "cmdline/parser.hpp"

namespace tavrin {

cmdline::Command Cli::build_command() noexcept { return detail::root_command; }

namespace {
// Reads the record of the top-level command recorded in `matches` into `cli`, in place.
std::optional<ParseError> read_into(Cli& cli, cmdline::ArgMatches matches) {
  // A subcommand that is none of the commands leaves the record without one.
  const auto name = matches.subcommand_name();
  if (!name || !detail::find_alternative<Commands>(*name, *matches.subcommand_index())) return std::nullopt;
  return detail::extract_commands(cli.command.emplace(), matches);
}
}  // namespace

// Each function below builds its one result object in place and returns it on every path,
// so the record is never moved on its way to the caller.

std::expected<Cli, ParseError> Cli::from_matches(cmdline::ArgMatches matches) {
  std::expected<Cli, ParseError> result{std::in_place};
  if (auto error = read_into(*result, matches)) result = std::unexpected(std::move(*error));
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
    // A fresh description frames the extraction error like the parser's own errors.
    const cmdline::Command framing = build_command();
    result = std::unexpected(cmdline::frame_at_root(framing, args.empty() ? std::string_view{} : args.front(),
                                                    error->kind, error->message, presentation));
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

}  // namespace tavrin
