#pragma once
// A record's arguments as JSON: the one object that both the front end's line for a parsed
// command and the examples of the tool definitions hold, so that a tool call and the parse of
// its command line read alike.

#include "cli/record_view.hpp"
#include "json/writer.hpp"

namespace tavrin {

/// Writes the record's argument fields as one JSON object, each under its field's name: an
/// absent optional left out, a flag `true` or `false`, a number as its exact integer, a text or
/// a path as a string (which must be valid UTF-8), a list as an array of strings.
void write_arguments(json::Writer& json, const RecordView& record);

}  // namespace tavrin
