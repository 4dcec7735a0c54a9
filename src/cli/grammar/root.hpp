#pragma once
// The root of the `tavrin` command tree: the program's name, about text and version, over
// the commands of every record declaration.

#include <array>

#include "cli/commands.hpp"
#include "cli/derive_commands.hpp"
#include "cli/grammar/declarations.hpp"
#include "cli/version.hpp"
#include "cmdline/command.hpp"

namespace tavrin::detail {

inline constexpr std::array<cmdline::Group, 1> root_groups = {cmdline::Group{.id = "Cli"}};

inline constexpr cmdline::Command root_command{
    .name = "tavrin",
    .about = "Carrier tavrin messaging for Claude Code",
    .version = package_version,
    .groups = root_groups,
    .subcommands = subcommands_of<Commands>,
    .help_when_empty = true,
};

}  // namespace tavrin::detail
