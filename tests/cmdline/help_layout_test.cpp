// How help screens and usage lines use the width they are given, on a small tree of the
// engine's own: no line is wider, a text stays beside its label while it keeps 30 columns
// there, and a word or usage unit that just fits stays on its line.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "cmdline/help.hpp"
#include "cmdline/utf8.hpp"

namespace cmdline {
namespace {

constexpr Arg copy_args[] = {
    {.id = "name",
     .long_name = "name",
     .short_name = 'n',
     .value_name = "NAME",
     .help = "The name the copy is given, which goes on for long enough to wrap at every width"},
    {.id = "mode", .long_name = "mode", .value_name = "MODE", .required = true, .help = "How to copy"},
    {.id = "file", .value_name = "FILE", .required = true, .help = "What to copy"},
    {.id = "rest", .value_name = "REST", .action = Action::append, .multiple = true},
};
constexpr Command copy_commands[] = {{.name = "now", .about = "Copy at once"}};
constexpr Command copy{.name = "copy",
                       .about = "Copies one file to another place, keeping every byte of it as it was",
                       .args = copy_args,
                       .subcommands = copy_commands};
constexpr std::array<const Command*, 1> copy_chain{&copy};
constexpr CommandPath copy_path = CommandPath::of(copy_chain);

// A command whose only options are the built-in help and `--abcd`: both labels are 10 wide.
constexpr Arg plain_args[] = {{.id = "abcd",
                               .long_name = "abcd",
                               .kind = ValueKind::boolean,
                               .action = Action::set_true,
                               .help = "Four letters"}};
constexpr Command plain{.name = "prog", .args = plain_args};
constexpr std::array<const Command*, 1> plain_chain{&plain};
constexpr CommandPath plain_path = CommandPath::of(plain_chain);

// A short program name with one long positional.
constexpr Arg long_args[] = {
    {.id = "value", .value_name = "A-VALUE-NAME-LONGER-THAN-THE-ROOM-LEFT", .required = true}};
constexpr Command short_name{.name = "tl", .args = long_args};
constexpr std::array<const Command*, 1> short_chain{&short_name};
constexpr CommandPath short_path = CommandPath::of(short_chain);

std::string help_at(const CommandPath& path, std::size_t width) {
  return render_help(path, Presentation{.styled = false, .width = width});
}

TEST(HelpLayout, NoLineIsWiderThanTheWidth) {
  for (std::size_t width = 40; width <= 100; ++width) {
    const std::string help = help_at(copy_path, width);
    std::string_view rest = help;
    while (!rest.empty()) {
      const auto end = rest.find('\n');
      const std::string_view line = rest.substr(0, end);
      EXPECT_LE(display_width(line), width) << width << ": " << line;
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
  }
}

TEST(HelpLayout, TextsStayBesideTheirLabelsWhileThirtyColumnsAreLeft) {
  // Labels of 10 columns, two blanks before and after them: 44 columns hold 30 of text.
  EXPECT_NE(help_at(plain_path, 44).find("\n  -h, --help  Print help"), std::string::npos)
      << help_at(plain_path, 44);
  EXPECT_NE(help_at(plain_path, 43).find("\n  -h, --help\n          Print help"), std::string::npos)
      << help_at(plain_path, 43);
}

TEST(HelpLayout, AUsageUnitThatJustFitsStaysOnItsLine) {
  const auto copy_usage = [](std::size_t width) {
    const std::string help = help_at(copy_path, width);
    const auto start = help.find("Usage:");
    return help.substr(start, help.find("\n\n", start) - start);
  };
  // "Usage: copy [OPTIONS] --mode <MODE> <FILE>" is 42 columns. A wrapped usage line goes on
  // under the first word after the path while that leaves 30 columns, else two columns in.
  EXPECT_EQ(copy_usage(42), "Usage: copy [OPTIONS] --mode <MODE> <FILE>\n            [REST]... [COMMAND]");
  // Where the path ends at the column a wrapped line would start at, a unit too wide for the
  // room stays after it: a line break would gain nothing.
  EXPECT_TRUE(help_at(short_path, 39).starts_with("Usage: tl <A-VALUE-NAME-LONGER-THAN-THE-ROOM-LEFT>\n"))
      << help_at(short_path, 39);
  EXPECT_EQ(copy_usage(41), "Usage: copy [OPTIONS] --mode <MODE>\n         <FILE> [REST]... [COMMAND]");
}

}  // namespace
}  // namespace cmdline
