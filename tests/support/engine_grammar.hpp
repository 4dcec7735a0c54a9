#pragma once
// A small grammar of the engine's own, unrelated to tavrin, that exercises every feature the
// engine offers: aliases, hidden commands, defaults, every value kind, short flags, a
// conflict, a trailing list, a plain list, a group that requires a subcommand, a command with
// as many arguments as the engine allows and a group with more subcommands than a screen.

#include <array>
#include <string>

#include "cmdline/command.hpp"
#include "cmdline/limits.hpp"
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

// Names by the dozen: "<prefix>00", "<prefix>01", ... (prefix f or s, up to 99). Written as
// literals: the compile-time tree check reads them, and a name pointing into a computed array
// is not a constant expression under AddressSanitizer.
inline constexpr std::string_view f_names[] = {
    "f00", "f01", "f02", "f03", "f04", "f05", "f06", "f07", "f08", "f09", "f10", "f11", "f12", "f13", "f14",
    "f15", "f16", "f17", "f18", "f19", "f20", "f21", "f22", "f23", "f24", "f25", "f26", "f27", "f28", "f29",
    "f30", "f31", "f32", "f33", "f34", "f35", "f36", "f37", "f38", "f39", "f40", "f41", "f42", "f43", "f44",
    "f45", "f46", "f47", "f48", "f49", "f50", "f51", "f52", "f53", "f54", "f55", "f56", "f57", "f58", "f59",
    "f60", "f61", "f62", "f63", "f64", "f65", "f66", "f67", "f68", "f69", "f70", "f71", "f72", "f73", "f74",
    "f75", "f76", "f77", "f78", "f79", "f80", "f81", "f82", "f83", "f84", "f85", "f86", "f87", "f88", "f89",
    "f90", "f91", "f92", "f93", "f94", "f95", "f96", "f97", "f98", "f99",
};
inline constexpr std::string_view s_names[] = {
    "s00", "s01", "s02", "s03", "s04", "s05", "s06", "s07", "s08", "s09", "s10", "s11", "s12", "s13", "s14",
    "s15", "s16", "s17", "s18", "s19", "s20", "s21", "s22", "s23", "s24", "s25", "s26", "s27", "s28", "s29",
    "s30", "s31", "s32", "s33", "s34", "s35", "s36", "s37", "s38", "s39", "s40", "s41", "s42", "s43", "s44",
    "s45", "s46", "s47", "s48", "s49", "s50", "s51", "s52", "s53", "s54", "s55", "s56", "s57", "s58", "s59",
    "s60", "s61", "s62", "s63", "s64", "s65", "s66", "s67", "s68", "s69", "s70", "s71", "s72", "s73", "s74",
    "s75", "s76", "s77", "s78", "s79", "s80", "s81", "s82", "s83", "s84", "s85", "s86", "s87", "s88", "s89",
    "s90", "s91", "s92", "s93", "s94", "s95", "s96", "s97", "s98", "s99",
};
template <char prefix, std::size_t count>
constexpr std::string_view numbered(std::size_t i) {
  static_assert((prefix == 'f' || prefix == 's') && count <= 100);
  return prefix == 'f' ? f_names[i] : s_names[i];
}

// As many arguments as a command may have: sixty-three flags, f00 to f62, then a required
// positional.
using cmdline::max_args;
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
