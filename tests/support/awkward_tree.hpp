#pragma once
// A small tree made to be awkward for the writers of documents: texts full of shell, roff and
// Markdown syntax, short flags, clustered and attached values, a repeatable flag, conflicting
// flags, path values and positionals, a trailing positional, an alias, a hidden command and
// nested subcommands, and examples whose words a shell would act on.

#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/generate/example.hpp"

namespace test_support::awkward {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::ValueKind;

// Quotes of each kind, command substitution, expansions, escapes, brackets and colons (the
// syntax of zsh specs), a percent sign (zsh prompts), angle brackets, a pipe and characters
// outside ASCII.
inline constexpr std::string_view hostile =
    "It's \"quoted\" `ticked` $(touch injected) ${HOME} back\\slash [x]: 100% <a>|b \u2014 c \u2192 d ~^";

inline constexpr std::string_view force_conflicts[] = {"dry_run"};
inline constexpr Arg root_args[] = {
    {.id = "color", .long_name = "color", .short_name = 'c', .value_name = "WHEN", .help = hostile},
    {.id = "verbose",
     .long_name = "verbose",
     .short_name = 'v',
     .action = Action::set_true,
     .help = "More output"},
    {.id = "include",
     .long_name = "include",
     .short_name = 'I',
     .value_name = "DIR",
     .kind = ValueKind::path,
     .action = Action::append,
     .help = "Add a directory"},
};
inline constexpr Arg copy_args[] = {
    {.id = "source", .value_name = "SOURCE", .kind = ValueKind::path, .required = true},
    {.id = "dest", .value_name = "DEST", .kind = ValueKind::path, .required = true},
    {.id = "force",
     .long_name = "force",
     .short_name = 'f',
     .action = Action::set_true,
     .conflicts = force_conflicts,
     .help = "Overwrite"},
    {.id = "dry_run",
     .long_name = "dry-run",
     .action = Action::set_true,
     .help = "Only show what would be copied"},
};
inline constexpr std::string_view copy_aliases[] = {"cp"};
// A value name and a message with the characters zsh's specs give a meaning to: colons,
// backslashes (one before a blank, two in a row, one at the end) and percent signs.
inline constexpr std::string_view token_value_name = "KEY:VALUE\\PATH 100%";
inline constexpr std::string_view scope_help = "where: 50% of C:\\ or \\\\server\\";
inline constexpr Arg secret_args[] = {
    {.id = "token", .long_name = "token", .value_name = token_value_name},
    {.id = "scope", .value_name = "SCOPE", .help = scope_help},
};
inline constexpr Arg add_args[] = {
    {.id = "name", .value_name = "NAME", .required = true},
    {.id = "url", .value_name = "URL", .required = true},
};
inline constexpr Command remote_subcommands[] = {
    {.name = "add", .about = "Add a remote", .args = add_args},
    {.name = "remove", .about = "Remove a remote"},
};
inline constexpr Arg run_args[] = {
    {.id = "program", .value_name = "PROGRAM", .required = true},
    {.id = "args",
     .value_name = "ARGS",
     .kind = ValueKind::path,
     .action = Action::append,
     .multiple = true,
     .trailing = true},
    {.id = "env",
     .long_name = "env",
     .short_name = 'e',
     .value_name = "VAR",
     .action = Action::append,
     .help = "Set a variable"},
};
// Line breaks of either kind and a tab: each shell shows the description on one line.
inline constexpr std::string_view remote_about = ".starts with a dot\r\nthen\ta new line";
inline constexpr std::string_view remote_about_shown = ".starts with a dot  then a new line";
inline constexpr Command demo_subcommands[] = {
    {.name = "copy", .about = hostile, .args = copy_args, .aliases = copy_aliases},
    {.name = "secret", .about = "Internal", .args = secret_args, .hidden = true},
    {.name = "remote", .about = remote_about, .subcommands = remote_subcommands, .subcommand_required = true},
    {.name = "run", .about = "Run a program", .args = run_args},
};
inline constexpr Command demo{
    .name = "demo", .about = hostile, .version = "2.0", .args = root_args, .subcommands = demo_subcommands};

// Examples: words a shell, roff or Markdown would act on, and one of a hidden command, which
// no document shows.
inline constexpr std::string_view copy_example[] = {"copy",   "It's",  "-x", "", "a b", "$(touch injected)",
                                                    "\u2014", "`tick`"};
inline constexpr std::string_view add_example[] = {"remote", "add", "origin", "--", "-url"};
inline constexpr std::string_view secret_example[] = {"secret", "--token", "t"};
inline constexpr cmdline::generate::Example demo_examples[] = {copy_example, add_example, secret_example};
inline constexpr std::string_view copy_line =
    "demo copy 'It'\\''s' -x '' 'a b' '$(touch injected)' \u2014 '`tick`'";

}  // namespace test_support::awkward
