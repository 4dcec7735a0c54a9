// A tree that keeps the engine's rules but not the tool names' rule: `demo a b-c` and
// `demo a-b c` are both the tool a_b_c. It must not compile; the test tool_names_stop_the_build
// expects the compiler to refuse it with a message that names both commands.

#include "cli/check_tool_names.hpp"

namespace {

using cmdline::Command;

constexpr Command below_a[] = {{.name = "b-c"}};
constexpr Command below_a_b[] = {{.name = "c"}};
constexpr Command demo_commands[] = {{.name = "a", .subcommands = below_a},
                                     {.name = "a-b", .subcommands = below_a_b}};
constexpr Command demo{.name = "demo", .subcommands = demo_commands};

static_assert(cmdline::check_tree<demo>());
static_assert(tavrin::check_tool_names<demo>());

}  // namespace
