// An argument declared to raise its command's effect to what the command already does. It must
// not compile; the test every_raise_raises expects the compiler to stop at the assertion.

#include <array>

#include "cli/derive_commands.hpp"
#include "cli/field.hpp"

namespace demo {
struct Sweep {
  bool all = false;
};
}  // namespace demo

template <>
struct tavrin::detail::Declaration<demo::Sweep> {
  using R = demo::Sweep;
  static constexpr CommandInfo info{
      .about = "Sweep stale perches",
      .effect = Effect::writes(Change::may_destroy, Repeat::changes_nothing_more, Reach::own_machine)};
  static constexpr std::array fields{
      flag(&R::all, "all")
          .raises(Effect::writes(Change::may_destroy, Repeat::changes_nothing_more, Reach::own_machine)),
  };
};

[[maybe_unused]] const cmdline::Command& sweep = tavrin::detail::command_of<demo::Sweep>;
