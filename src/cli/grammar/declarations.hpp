#pragma once
// Every record's declaration: its command's name, about text and fields with their help texts.
// Only src/cli/grammar.cpp includes them, so an edit of a help text recompiles that file alone.

#include "cli/grammar/hooks.hpp"
#include "cli/grammar/live.hpp"
#include "cli/grammar/messaging.hpp"
#include "cli/grammar/session.hpp"
