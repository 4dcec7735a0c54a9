// A declaration whose fields are not in the order of the record's members: `from` is declared
// before `target`. It must not compile; the test fields_follow_the_members_order expects the
// assertion that says so.

#include <array>
#include <string>

#include "cli/derive_commands.hpp"
#include "cli/field.hpp"

namespace demo {
struct Send {
  std::string target{};
  std::string from{};
};
}  // namespace demo

template <>
struct tavrin::detail::Declaration<demo::Send> {
  using R = demo::Send;
  static constexpr CommandInfo info{.about = "Send a message"};
  static constexpr std::array fields{positional(&R::from, "from"), positional(&R::target, "target")};
};

[[maybe_unused]] const cmdline::Command& send = tavrin::detail::command_of<demo::Send>;
