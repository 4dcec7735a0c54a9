// A record with a member of a kind no field reads: `count` is an optional 32-bit number. It must
// not compile; the test record_member_of_an_unsupported_kind expects one assertion, below the
// line that names the member's type, listing the kinds a field reads.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/derive_commands.hpp"
#include "cli/field.hpp"

namespace demo {
struct Ping {
  std::string target{};
  std::optional<std::uint32_t> count{};
};
}  // namespace demo

template <>
struct tavrin::detail::Declaration<demo::Ping> {
  using R = demo::Ping;
  static constexpr CommandInfo info{.about = "Ping a perch", .effect = Effect::unknown()};
  static constexpr std::array fields{positional(&R::target, "target"), flag(&R::count, "count")};
};

[[maybe_unused]] const cmdline::Command& ping = tavrin::detail::command_of<demo::Ping>;
