#pragma once
// The model of a command tree that the references read: the commands they document, in order.

#include <vector>

#include "cmdline/command.hpp"

namespace cmdline::generate::detail {

/// The commands a reference documents, in reading order: each listed command below the root,
/// depth first, followed by its listed subcommands and then, when it has subcommands, by the
/// built-in `help` below it; the root's own `help` comes last. Each is given by its chain.
[[nodiscard]] std::vector<std::vector<const Command*>> documented_commands(const Command& root);

}  // namespace cmdline::generate::detail
