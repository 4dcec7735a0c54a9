#pragma once
// Every record's declaration: its command's name, about text and fields with their help texts.
// Only src/cli/parse_and_extract.cpp and src/cli/render.cpp include this, so an edit of a help
// text recompiles those two files and no other.

#include "cli/grammar/hooks.hpp"
#include "cli/grammar/live.hpp"
#include "cli/grammar/messaging.hpp"
#include "cli/grammar/session.hpp"
