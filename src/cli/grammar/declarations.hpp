#pragma once
// Every record's declaration: its command's name, about text and fields with their help texts.
// Only src/cli/render.cpp includes them all. The records are read out of matches by
// parse_and_extract.cpp (top_level.hpp) and live_records.cpp (live.hpp), so that an edit of a
// help text recompiles render.cpp and one of those two, and no other file.

#include "cli/grammar/live.hpp"
#include "cli/grammar/top_level.hpp"
