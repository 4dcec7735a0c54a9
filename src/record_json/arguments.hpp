#pragma once
// A record's arguments as JSON: the one object that both the front end's line for a parsed
// command and the examples of the tool definitions hold, so that a tool call and the parse of
// its command line read alike; and an effect as the hints both write of it.

#include "cli/record_view.hpp"
#include "json/writer.hpp"

namespace tavrin {

/// Writes the record's argument fields as one JSON object, each under its field's name: an
/// absent optional left out, a flag `true` or `false`, a number as its exact integer, a text or
/// a path as a string (which must be valid UTF-8), a list as an array of strings.
void write_arguments(json::Writer& json, const RecordView& record);

/// Writes an effect as MCP's four hints, all of them, in this order: readOnlyHint,
/// destructiveHint, idempotentHint and openWorldHint (the middle two, which MCP gives no meaning
/// for what only reads, `false` and `true`: it destroys nothing and changes nothing more).
void write_hints(json::Writer& json, const Effect& effect);

}  // namespace tavrin
