// Tool names: a visible leaf command's words flattened into the name a host lists it under, and
// the rule that each is one a host takes and no other leaf's. The faults are found while
// compiling; the comparison runs as a test, so a wrong message shows as a failure rather than a
// build that stops. tests/compile_fail/ shows the build stopping.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "cli/tool_name.hpp"

namespace {

using cmdline::Command;
using tavrin::tool_name;
using tavrin::tool_name_fault;

using CommandWords = std::vector<std::string_view>;

TEST(ToolName, JoinsWordsWithUnderscores) {
  EXPECT_EQ(tool_name(CommandWords{"send"}), "send");
  EXPECT_EQ(tool_name(CommandWords{"cleanup-session"}), "cleanup_session");
  EXPECT_EQ(tool_name(CommandWords{"live", "amend-signoff"}), "live_amend_signoff");
}

// A fault made while compiling, kept as characters a test can read at run time.
struct Fault {
  char text[240]{};
  std::size_t size = 0;
  [[nodiscard]] constexpr std::string_view view() const { return {text, size}; }
};

// The fault of `demo` over the subcommands given.
template <std::size_t N>
consteval Fault fault_of(const Command (&subs)[N]) {
  const std::string text = tool_name_fault(Command{.name = "demo", .subcommands = subs});
  Fault fault{};
  for (const char c : text) fault.text[fault.size++] = c;
  return fault;
}

// `demo a b-c` and `demo a-b c` both flatten to a_b_c.
consteval Fault same_name() {
  const Command below_a[] = {{.name = "b-c"}};
  const Command below_a_b[] = {{.name = "c"}};
  const Command subs[] = {{.name = "a", .subcommands = below_a}, {.name = "a-b", .subcommands = below_a_b}};
  return fault_of(subs);
}

consteval Fault name_with_space() {
  const Command subs[] = {{.name = "say hello"}};
  return fault_of(subs);
}

consteval Fault name_too_long() {
  const Command leaves[] = {{.name = "ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc"}};
  const Command subs[] = {{.name = "bbb", .subcommands = leaves}};
  return fault_of(subs);
}

TEST(ToolName, EachBrokenRuleNamesTheCommand) {
  constexpr Fault same = same_name();
  EXPECT_EQ(same.view(), "demo a-b c: its tool name a_b_c is also that of demo a b-c");
  constexpr Fault space = name_with_space();
  EXPECT_EQ(space.view(), "demo say hello: its tool name say hello is not 1 to 64 letters, digits, _ or -");
  constexpr Fault too_long = name_too_long();  // 65 characters
  EXPECT_EQ(too_long.view(),
            "demo bbb ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc: its tool name "
            "bbb_ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc is not 1 to 64 letters, "
            "digits, _ or -");
}

// Hidden commands, and the commands with subcommands, are no tools; neither is the root.
consteval Fault visible_leaves_only() {
  const Command hidden_below[] = {{.name = "c"}};
  const Command below_a[] = {{.name = "b-c"}};
  const Command subs[] = {{.name = "a", .subcommands = below_a},
                          {.name = "a-b", .subcommands = hidden_below, .hidden = true},
                          {.name = "a_b_c", .hidden = true},
                          {.name = "long name that is hidden", .hidden = true}};
  return fault_of(subs);
}

consteval Fault name_of_64() {
  const Command leaves[] = {{.name = "ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc"}};
  const Command subs[] = {{.name = "bbb-", .subcommands = leaves}};
  return fault_of(subs);
}

TEST(ToolName, TreesThatKeepTheRuleHaveNoFault) {
  constexpr Fault visible = visible_leaves_only();
  EXPECT_EQ(visible.view(), "");
  constexpr Fault longest = name_of_64();
  EXPECT_EQ(longest.view(), "");
  EXPECT_EQ(tool_name_fault(tavrin::Cli::build_command()), "");
}

}  // namespace
