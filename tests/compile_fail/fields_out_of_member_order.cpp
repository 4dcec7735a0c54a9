// A declaration whose fields are not in the order of the record's members: `from` is declared
// before `target`. It must not compile; the test fields_follow_the_members_order expects the
// assertion that says so. The record also holds a path, which libc++ cannot build while
// compiling: the order is checked without building the record.

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "cli/derive_commands.hpp"
#include "cli/field.hpp"

namespace demo {
struct Send {
  std::string target{};
  std::string from{};
  std::optional<std::filesystem::path> message_file{};
};
}  // namespace demo

template <>
struct tavrin::detail::Declaration<demo::Send> {
  using R = demo::Send;
  static constexpr CommandInfo info{.about = "Send a message", .effect = Effect::unknown()};
  static constexpr std::array fields{positional(&R::from, "from"), positional(&R::target, "target"),
                                     flag(&R::message_file, "message_file")};
};

[[maybe_unused]] const cmdline::Command& send = tavrin::detail::command_of<demo::Send>;
