#pragma once
// The declarations of the top-level commands' records, `live` included but not its
// subcommands (live.hpp).

#include "cli/grammar/hooks.hpp"
#include "cli/grammar/live_group.hpp"
#include "cli/grammar/messaging.hpp"
#include "cli/grammar/session.hpp"
