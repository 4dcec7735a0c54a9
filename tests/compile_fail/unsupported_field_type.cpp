// A record with a member of a kind no field reads: `count` is an optional 32-bit number. It must
// not compile; the test record_member_of_an_unsupported_kind expects one error only, the
// assertion that names the member's type and lists the kinds a field reads, although the record
// is derived, read, rendered and viewed as every command's record is.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <variant>

#include "cli/derive_commands.hpp"
#include "cli/extraction.hpp"
#include "cli/field.hpp"
#include "cli/record_view.hpp"
#include "cli/render_record.hpp"
#include "cli/view_fields.hpp"
#include "cmdline/matches.hpp"

namespace demo {
struct Ping {
  std::string target{};
  std::optional<std::uint32_t> count{};
};

struct Commands : std::variant<Ping> {
  using variant = std::variant<Ping>;
  [[nodiscard]] const variant& as_variant() const noexcept { return *this; }
};
}  // namespace demo

template <>
struct tavrin::detail::Declaration<demo::Ping> {
  using R = demo::Ping;
  static constexpr CommandInfo info{.about = "Ping a perch"};
  static constexpr auto fields = std::tuple{positional(&R::target, "target"), flag(&R::count, "count")};
};

namespace {

[[maybe_unused]] const cmdline::Command& ping = tavrin::detail::command_of<demo::Ping>;

[[maybe_unused]] void use(demo::Commands& command, cmdline::ArgMatches& matches, std::string& text,
                          tavrin::RecordView& view) {
  (void)tavrin::detail::extract_into(command, matches);
  tavrin::detail::render_record(text, std::get<demo::Ping>(command));
  tavrin::detail::append_view(view, command);
}

}  // namespace
