#pragma once
// The model of a command tree that the references read: the commands they document, in
// order, and the flags the engine adds to each.

#include <vector>

#include "cmdline/command.hpp"

namespace cmdline::generate::detail {

/// The commands a reference documents, in reading order: each listed command below the root,
/// depth first, followed by its listed subcommands and then, when it has subcommands, by the
/// built-in `help` below it; the root's own `help` comes last. Each is given by its chain.
[[nodiscard]] std::vector<std::vector<const Command*>> documented_commands(const Command& root);

/// The built-in flags of `command` as declarations: help, and version when it has one.
[[nodiscard]] std::vector<Arg> builtin_flags(const Command& command);

}  // namespace cmdline::generate::detail
