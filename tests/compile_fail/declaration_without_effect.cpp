// A command declared without what running it does to the world. It must not compile; the test
// every_command_declares_its_effect expects the compiler to stop at the deleted constructor.

#include <array>
#include <string>

#include "cli/derive_commands.hpp"
#include "cli/field.hpp"

namespace demo {
struct Ping {
  std::string id{};
};
}  // namespace demo

template <>
struct tavrin::detail::Declaration<demo::Ping> {
  using R = demo::Ping;
  static constexpr CommandInfo info{.about = "Ping a perch"};
  static constexpr std::array fields{positional(&R::id, "id")};
};

[[maybe_unused]] const cmdline::Command& ping = tavrin::detail::command_of<demo::Ping>;
