// Commands::is_command_name, read from the built tree: the primary names of the root's
// subcommands are exactly the commands' names.

#include "cli/cli.hpp"
#include "cli/commands.hpp"

namespace tavrin {

bool Commands::is_command_name(std::string_view name) noexcept {
  for (const auto& command : Cli::build_command().subcommands)
    if (command.name == name) return true;
  return false;
}

}  // namespace tavrin
