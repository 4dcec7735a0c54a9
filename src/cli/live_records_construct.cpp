// Copying, moving and destroying the union of the `live` records, compiled once here (see
// records_construct.cpp).

#include "cli/live_commands.hpp"

namespace tavrin {

LiveCommands::LiveCommands(const LiveCommands& other) = default;
LiveCommands::LiveCommands(LiveCommands&& other) noexcept = default;
LiveCommands::~LiveCommands() = default;

}  // namespace tavrin
