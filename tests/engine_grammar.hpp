#pragma once
// A small grammar of the engine's own, unrelated to tavrin, that exercises every feature the
// engine offers: aliases, hidden commands, defaults, every value kind, short flags, a
// conflict, a trailing list, a plain list, a group that requires a subcommand, a command with
// as many arguments as the engine allows and a group with more subcommands than a screen.

#include <array>
#include <string>

#include "cmdline/command.hpp"
#include "cmdline/matches.hpp"

namespace engine_test {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::ValueKind;

inline constexpr std::string_view quiet_conflicts[] = {"force"};
inline constexpr Arg copy_args[] = {
    {.id = "src", .value_name = "SRC", .required = true, .help = "Where to copy from"},
    {.id = "dst", .value_name = "DST", .default_value = "out"},
    {.id = "force",
     .long_name = "force",
     .value_name = "FORCE",
     .kind = ValueKind::boolean,
     .action = Action::set_true,
     .help = "Overwrite what is there"},
    {.id = "quiet",
     .long_name = "quiet",
     .short_name = 'q',
     .value_name = "QUIET",
     .kind = ValueKind::boolean,
     .action = Action::set_true,
     .conflicts = quiet_conflicts},
    {.id = "level", .long_name = "level", .value_name = "LEVEL", .kind = ValueKind::u32},
    {.id = "size", .long_name = "size", .value_name = "SIZE", .kind = ValueKind::u64, .default_value = "10"},
    {.id = "file", .long_name = "file", .value_name = "FILE", .kind = ValueKind::path},
    {.id = "name",
     .long_name = "name",
     .short_name = 'n',
     .value_name = "NAME",
     .help = "A name long enough to wrap: it goes on and on, far past the width of a help screen, so that "
             "the words have to continue on the next line with the same indent"},
};
inline constexpr std::string_view copy_aliases[] = {"cp"};

inline constexpr Arg run_args[] = {
    {.id = "program", .value_name = "PROGRAM", .required = true},
    {.id = "args", .value_name = "ARGS", .action = Action::append, .multiple = true, .trailing = true},
};
inline constexpr Arg gather_args[] = {
    {.id = "items", .value_name = "ITEMS", .action = Action::append, .multiple = true},
    {.id = "all",
     .long_name = "all",
     .value_name = "ALL",
     .kind = ValueKind::boolean,
     .action = Action::set_true},
};
inline constexpr Arg sync_args[] = {
    {.id = "token", .long_name = "token", .value_name = "TOKEN", .required = true},
};

// Names by the dozen: "<prefix>00", "<prefix>01", ... up to `count`, each three letters.
template <char prefix, std::size_t count>
inline constexpr auto numbered_names = [] {
  std::array<char, 3 * count> text{};
  for (std::size_t i = 0; i < count; ++i) {
    text[3 * i] = prefix;
    text[3 * i + 1] = static_cast<char>('0' + i / 10);
    text[3 * i + 2] = static_cast<char>('0' + i % 10);
  }
  return text;
}();
template <char prefix, std::size_t count>
constexpr std::string_view numbered(std::size_t i) {
  return {numbered_names<prefix, count>.data() + 3 * i, 3};
}

// As many arguments as a command may have: sixty-three flags, f00 to f62, then a required
// positional.
inline constexpr std::size_t max_args = 64;
inline constexpr std::size_t wide_flag_count = max_args - 1;
inline constexpr auto wide_args = [] {
  std::array<Arg, max_args> args{};
  for (std::size_t i = 0; i < wide_flag_count; ++i)
    args[i] = {.id = numbered<'f', wide_flag_count>(i),
               .long_name = numbered<'f', wide_flag_count>(i),
               .value_name = "F",
               .kind = ValueKind::boolean,
               .action = Action::set_true};
  args[max_args - 1] = {.id = "last", .value_name = "LAST", .required = true};
  return args;
}();

// More subcommands than fit in any fixed list: s00 to s68, then zebra.
inline constexpr std::size_t many_count = 70;
inline constexpr auto many_commands = [] {
  std::array<Command, many_count> commands{};
  for (std::size_t i = 0; i + 1 < many_count; ++i) commands[i] = {.name = numbered<'s', many_count - 1>(i)};
  commands[many_count - 1] = {.name = "zebra"};
  return commands;
}();

inline constexpr Command group_commands[] = {
    {.name = "a", .about = "The first"},
    {.name = "b", .about = "The second", .hidden = true},
};

inline constexpr Command commands[] = {
    {.name = "copy", .about = "Copy a thing", .args = copy_args, .aliases = copy_aliases},
    {.name = "run", .about = "Run a program", .args = run_args},
    {.name = "gather", .about = "Gather items", .args = gather_args},
    {.name = "sync", .about = "Sync with a token", .args = sync_args},
    {.name = "group",
     .about = "A group",
     .subcommands = group_commands,
     .help_when_empty = true,
     .subcommand_required = true},
    {.name = "secret", .about = "Never listed", .hidden = true},
    {.name = "wide", .about = "Every argument a command may have", .args = wide_args},
    {.name = "many", .about = "Many subcommands", .subcommands = many_commands, .subcommand_required = true},
};

inline constexpr Command root{.name = "tool",
                              .about = "A tool for tests",
                              .version = "2.0",
                              .subcommands = commands,
                              .help_when_empty = true};

/// Every value recorded at every level, in declaration order: `copy{src="a" dst="out" ...}`.
std::string dump(cmdline::Matches& matches);

}  // namespace engine_test
