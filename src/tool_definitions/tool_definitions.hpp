#pragma once
// tavrin's commands as tool definitions for programs: the result of an MCP `tools/list`
// request, `{"tools": [...]}`, written from the records' declarations. Each tool carries a title
// for people, the JSON Schema of its arguments (and of the standard input its command reads, if
// any), the records of the examples of its command as argument objects, the largest effect any
// call of it can have (`annotations`) and what a program needs to write the command line back
// and run it (`_meta`: words, positionals, flags, standard input, whether it waits, and what
// each argument that raises its effect raises it to).

#include <span>
#include <string>
#include <vector>

#include "cli/commands.hpp"

namespace tavrin {

/// The records that are tools: one per visible command without subcommands and per visible
/// subcommand of `live` that anyone may run (not only the agent host's hooks or tavrin itself),
/// at their defaults, in the order help lists them.
[[nodiscard]] std::vector<Commands> tool_records();

/// The `tools/list` result as JSON text, ending in a line break; each tool's examples are those
/// of `examples` whose command is the tool's, in their order.
[[nodiscard]] std::string tool_definitions(std::span<const Commands> examples);

}  // namespace tavrin
