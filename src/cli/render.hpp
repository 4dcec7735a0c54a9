#pragma once
// The one-line rendering of records, appended to a string. to_string and the stream
// operators both write what these functions produce.

#include <string>

#include "cli/commands.hpp"
#include "cli/live_commands.hpp"

namespace tavrin::detail {

void append_rendering(std::string& out, const Commands& command);
void append_rendering(std::string& out, const LiveCommands& command);

}  // namespace tavrin::detail
