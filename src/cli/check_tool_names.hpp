#pragma once
// The rule that keeps tool names names hosts take, checked while the program compiles, like the
// engine's rules of a tree (cmdline/check_tree.hpp):
//
//   static_assert(tavrin::check_tool_names<root>());
//
// stops the build when a visible leaf command's tool name is not 1 to 64 letters, digits, `_` or
// `-`, or is also another's, with a message that names the command. A hidden command and all
// below it are never a tool.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/tool_name.hpp"
#include "cmdline/check_tree.hpp"
#include "cmdline/command.hpp"
#include "cmdline/command_path.hpp"
#include "numerals/numerals.hpp"

namespace tavrin {

namespace detail {

// A visible leaf below the root: the commands from the root down to it.
using ToolChain = std::vector<const cmdline::Command*>;

constexpr void gather_tools(ToolChain& chain, std::vector<ToolChain>& tools) {
  for (const cmdline::Command& sub : chain.back()->subcommands) {
    if (sub.hidden) continue;  // a hidden command and all below it are never a tool
    chain.push_back(&sub);
    if (sub.has_subcommands()) gather_tools(chain, tools);
    else tools.push_back(chain);
    chain.pop_back();
  }
}

constexpr std::string tool_name_of(const ToolChain& chain) {
  std::vector<std::string_view> words;
  for (std::size_t k = 1; k < chain.size(); ++k) words.push_back(chain[k]->name);
  return tool_name(words);
}

constexpr std::string path_of(const ToolChain& chain) { return cmdline::CommandPath::of(chain).text(); }

}  // namespace detail

/// The first visible leaf command below `root` whose tool name a host would refuse, or that
/// another leaf also flattens to, as text that names the command; empty when there is none.
/// Usable while compiling and at run time.
[[nodiscard]] constexpr std::string tool_name_fault(const cmdline::Command& root) {
  detail::ToolChain chain{&root};
  std::vector<detail::ToolChain> tools;
  detail::gather_tools(chain, tools);
  // Each name is made once: comparing every pair then builds no string, which keeps the check
  // of a large tree within clang's limit of steps while compiling.
  std::vector<std::string> names;
  names.reserve(tools.size());
  for (std::size_t a = 0; a < tools.size(); ++a) {
    const std::string& name = names.emplace_back(detail::tool_name_of(tools[a]));
    if (!is_tool_name(name))
      return detail::path_of(tools[a]) + ": its tool name " + name + " is not 1 to " +
             numerals::decimal(max_tool_name) + " letters, digits, _ or -";
    for (std::size_t b = 0; b < a; ++b)
      if (names[b] == name)
        return detail::path_of(tools[a]) + ": its tool name " + name + " is also that of " +
               detail::path_of(tools[b]);
  }
  return {};
}

namespace detail {

// The fault as lines, made apart from the template argument they are passed as: clang takes no
// string that is made and destroyed within a template argument.
consteval cmdline::FaultLines tool_name_fault_lines(const cmdline::Command& root) {
  return cmdline::fault_lines(tool_name_fault(root));
}

}  // namespace detail

/// True when every visible leaf command below `Root` has a tool name of its own that hosts take;
/// otherwise the build stops, and the compiler's message names the command.
template <const cmdline::Command& Root>
[[nodiscard]] consteval bool check_tool_names() {
  return cmdline::no_fault<detail::tool_name_fault_lines(Root)>();
}

}  // namespace tavrin
