#pragma once
// What the engine adds to every grammar on its own: help and version flags and the help
// subcommand. Kept as constant data so help, matching and tools see one definition.

#include <span>
#include <string_view>

#include "cmdline/command.hpp"

namespace cmdline::builtins {

inline constexpr std::string_view help_long = "help";
inline constexpr char help_short = 'h';
inline constexpr std::string_view help_text = "Print help";
inline constexpr std::string_view version_long = "version";
inline constexpr char version_short = 'V';
inline constexpr std::string_view version_text = "Print version";

/// The built-in flags as declarations, and both in the order help lists them.
inline constexpr Arg help_flag{.id = help_long,
                               .long_name = help_long,
                               .short_name = help_short,
                               .action = Action::set_true,
                               .help = help_text};
inline constexpr Arg version_flag{.id = version_long,
                                  .long_name = version_long,
                                  .short_name = version_short,
                                  .action = Action::set_true,
                                  .help = version_text};
inline constexpr Arg flags[] = {help_flag, version_flag};

/// The built-in flags `command` answers to: help, and version when it has a version.
[[nodiscard]] constexpr std::span<const Arg> flags_of(const Command& command) noexcept {
  return std::span<const Arg>(flags).first(command.version.empty() ? 1 : 2);
}

inline constexpr Arg help_command_args[] = {{
    .id = "command",
    .value_name = "COMMAND",
    .kind = ValueKind::text,
    .action = Action::append,
    .multiple = true,
    .help = "Print help for the subcommand(s)",
}};

/// Present on every command that has subcommands, listed after the declared ones.
inline constexpr Command help_command{
    .name = "help",
    .about = "Print this message or the help of the given subcommand(s)",
    .args = help_command_args,
};

}  // namespace cmdline::builtins
