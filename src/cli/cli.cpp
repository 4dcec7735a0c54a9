// The parse entry for each form a caller may hold its words in: each is viewed as a span of
// string views and parsed by Cli::parse_argv(std::span<const std::string_view>), which
// parse_and_extract.cpp defines.

#include "cli/cli.hpp"

#include <array>
#include <memory>

#include "cmdline/help.hpp"

namespace tavrin {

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
