// Comparing the record unions, compiled once here (see records_construct.cpp).

#include "cli/commands.hpp"
#include "cli/live_commands.hpp"

namespace tavrin {

bool operator==(const Commands&, const Commands&) = default;
bool operator==(const LiveCommands&, const LiveCommands&) = default;

}  // namespace tavrin
