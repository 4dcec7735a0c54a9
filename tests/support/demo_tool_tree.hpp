#pragma once
// The tree of demo-tool, a small program built on the engine alone: a root flag with a value,
// a subcommand with a positional, an alias, a value, a path and texts of several sentences,
// one with a trailing list, and a hidden one.

#include <string_view>

#include "cmdline/command.hpp"

namespace demo_tool {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::ValueKind;

inline constexpr Arg root_args[] = {
    {.id = "level",
     .long_name = "level",
     .short_name = 'l',
     .value_name = "LEVEL",
     .help = "How much to say. Zero is silent, nine says everything"},
    {.id = "quiet",
     .long_name = "quiet",
     .short_name = 'q',
     .kind = ValueKind::boolean,
     .action = Action::set_true,
     .help = "Say nothing"},
};
inline constexpr Arg fetch_args[] = {
    {.id = "source", .value_name = "SOURCE", .required = true, .help = "Where to fetch from"},
    {.id = "timeout",
     .long_name = "timeout",
     .value_name = "MS",
     .kind = ValueKind::u64,
     .help = "How long to wait, in milliseconds (default: 500). Longer is safer on a slow line"},
    {.id = "output",
     .long_name = "output",
     .short_name = 'o',
     .value_name = "FILE",
     .kind = ValueKind::path,
     .help = "Where to write it (e.g. `out.txt`). Written whole or not at all"},
};
inline constexpr std::string_view fetch_aliases[] = {"get"};
inline constexpr Arg serve_args[] = {
    {.id = "names", .value_name = "NAME", .action = Action::append, .multiple = true, .trailing = true},
};
inline constexpr Command subcommands[] = {
    {.name = "fetch",
     .about = "Fetch a file from a source. It is written beside the others",
     .args = fetch_args,
     .aliases = fetch_aliases},
    {.name = "serve",
     .about = "Serve the files named\n\nEach one is read once, when asked for",
     .args = serve_args},
    {.name = "debug", .about = "Internal", .hidden = true},
};
inline constexpr Command root{.name = "demo-tool",
                              .about = "A small tool built on the engine",
                              .version = "1.0",
                              .args = root_args,
                              .subcommands = subcommands};

}  // namespace demo_tool
