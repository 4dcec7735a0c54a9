// The name usage lines show for the program: the last component of the path it was started by,
// as long as that prints safely, else the root command's own name.

#include <gtest/gtest.h>

#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"

namespace cmdline {
namespace {

constexpr Command root{.name = "tool"};

TEST(ProgramName, TheLastComponentIsShownUnlessItCouldHarmATerminal) {
  const struct {
    std::string_view path;
    std::string_view shown;
  } cases[] = {
      {"tl", "tl"},
      {"/opt/bin/tl", "tl"},
      {"bin/", "tool"},
      {"", "tool"},
      // Blanks and characters outside ASCII print as they are, whatever stands before them.
      {"/opt/my tools/my tool", "my tool"},
      {" ", " "},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"tl\xC2\xA0x", "tl\xC2\xA0x"},  // no-break space, the first character after C1
      {"tl\xC2\xA9", "tl\xC2\xA9"},
      // Control characters of C0, DEL and C1, anywhere in the name, and bytes that are not UTF-8.
      {"tl\x1f", "tool"},
      {"\x01tl", "tool"},
      {"tl\x7f", "tool"},
      {"tl\xC2\x80", "tool"},
      {"tl\xC2\x9F", "tool"},
      {"tl\xFF", "tool"},
      // Only the last component counts: a control character in a folder does not reach the screen.
      {"/tmp/\x1b[31m/tl", "tl"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(program_name(root, c.path), c.shown) << testing::PrintToString(c.path);
    // A refusal keeps the name only where it differs from the root's.
    EXPECT_EQ(kept_program_name(root, c.path), c.shown == root.name ? std::string_view{} : c.shown)
        << testing::PrintToString(c.path);
  }
  EXPECT_EQ(kept_program_name(root, "/usr/bin/tool"), "");
}

}  // namespace
}  // namespace cmdline
