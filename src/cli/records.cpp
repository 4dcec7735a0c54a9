// The copying, moving, destruction and comparison of the record unions. Each visits every
// alternative, and the unions are handled in many files: defined here, they are compiled once.

#include "cli/commands.hpp"
#include "cli/live_commands.hpp"

namespace tavrin {

Commands::Commands(const Commands& other) = default;
Commands::Commands(Commands&& other) noexcept = default;
Commands& Commands::operator=(const Commands& other) = default;
Commands& Commands::operator=(Commands&& other) noexcept = default;
Commands::~Commands() = default;
bool operator==(const Commands&, const Commands&) = default;

LiveCommands::LiveCommands(const LiveCommands& other) = default;
LiveCommands::LiveCommands(LiveCommands&& other) noexcept = default;
LiveCommands& LiveCommands::operator=(const LiveCommands& other) = default;
LiveCommands& LiveCommands::operator=(LiveCommands&& other) noexcept = default;
LiveCommands::~LiveCommands() = default;
bool operator==(const LiveCommands&, const LiveCommands&) = default;

}  // namespace tavrin
