// demo-tool: a program built on the engine alone, which completes in the shells through the
// files written from its tree and its own completion variable, DEMO_TOOL_COMPLETE. Otherwise
// it says whether its command line is accepted, and shows its help and version.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/check_tree.hpp"
#include "cmdline/complete.hpp"
#include "cmdline/error.hpp"
#include "cmdline/parser.hpp"
#include "cmdline/refusal_text.hpp"
#include "demo_tool_tree.hpp"

static_assert(cmdline::check_tree<demo_tool::root>());

int main(int argc, char** argv) {
  if (const auto status = cmdline::answer_completion_request(demo_tool::root, argc, argv)) return *status;
  const std::vector<std::string_view> words(argv, argv + argc);
  const auto matches = cmdline::parse(demo_tool::root, words);
  if (matches) return std::puts("accepted") >= 0 ? 0 : 1;
  // Help and version are asked for and go to stdout; a refusal goes to stderr.
  const bool display = cmdline::is_display(matches.error().kind);
  const std::string text = cmdline::render_summary(demo_tool::root, matches.error());
  std::fprintf(display ? stdout : stderr, "%s\n", text.c_str());
  return display ? 0 : 2;
}
