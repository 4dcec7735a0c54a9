// Copying, moving and destroying the record unions. Each visits every alternative, and the
// unions are handled in many files: defined here, they are compiled once (comparison is in a
// file of its own, so that neither file is slow to compile).

#include "cli/commands.hpp"
#include "cli/live_commands.hpp"

namespace tavrin {

Commands::Commands(const Commands& other) = default;
Commands::Commands(Commands&& other) noexcept = default;
Commands::~Commands() = default;

LiveCommands::LiveCommands(const LiveCommands& other) = default;
LiveCommands::LiveCommands(LiveCommands&& other) noexcept = default;
LiveCommands::~LiveCommands() = default;

}  // namespace tavrin
