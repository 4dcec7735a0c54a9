// A tree that breaks a rule: `demo copy` gives two arguments the long flag --force. It must not
// compile; the test tree_check_stops_the_build expects the compiler to refuse it with a message
// that names the command and the argument.

#include "cmdline/check_tree.hpp"

namespace {

using cmdline::Action;
using cmdline::Arg;
using cmdline::Command;
using cmdline::ValueKind;

constexpr Arg copy_args[] = {
    {.id = "force", .long_name = "force", .kind = ValueKind::boolean, .action = Action::set_true},
    {.id = "overwrite", .long_name = "force", .kind = ValueKind::boolean, .action = Action::set_true},
};
constexpr Command demo_commands[] = {{.name = "copy", .args = copy_args}};
constexpr Command demo{.name = "demo", .subcommands = demo_commands};

static_assert(cmdline::check_tree<demo>());

}  // namespace
