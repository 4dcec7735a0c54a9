/*
 * Walks a command tree and collects, for each command to document, the chain of commands from the
 * root down to it. One chain serves the whole recursion and is copied into the result at every
 * stop; the chains hold pointers, so the tree must outlive them.
 */
#include "cmdline/generate/tree_model.hpp"

#include "cmdline/builtins.hpp"
#include "cmdline/help.hpp"

namespace cmdline::generate::detail {

namespace {

void add_documented(std::vector<std::vector<const Command*>>& out, std::vector<const Command*>& chain) {
  out.push_back(chain);
  const Command& command = *chain.back();
  for (const Command& sub : command.subcommands) {
    if (!is_listed(sub)) continue;
    // Popped again after the call, so that chain ends in this command for the next sibling and for
    // `help`.
    chain.push_back(&sub);
    add_documented(out, chain);
    chain.pop_back();
  }
  if (command.has_subcommands()) {
    chain.push_back(&builtins::help_command);
    out.push_back(chain);
    chain.pop_back();
  }
}

}  // namespace

std::vector<std::vector<const Command*>> documented_commands(const Command& root) {
  std::vector<std::vector<const Command*>> out;
  std::vector<const Command*> chain{&root};
  add_documented(out, chain);
  out.erase(out.begin());  // the root is what the whole document is about, not one of its commands
  return out;
}

}  // namespace cmdline::generate::detail
