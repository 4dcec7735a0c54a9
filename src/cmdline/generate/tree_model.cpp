/*
 * Turns a command tree into flat lists that the script and reference writers can loop over. Two
 * depth-first walks do the main work: one numbers the whole tree, the other keeps only listed
 * commands and adds the built-in help. The remaining functions describe a single command's flags,
 * positionals and names. Results hold pointers and views into the tree, so the tree must outlive
 * them.
 */
#include "cmdline/generate/tree_model.hpp"

#include "cmdline/builtins.hpp"
#include "cmdline/help.hpp"

namespace cmdline::generate::detail {

namespace {

// `chain` is taken by value, so siblings each extend their parent's chain and not one another's.
// For a root with `a` (holding `x`) and `b`, the numbers are root 0, a 1, x 2, b 3, and the root's
// children are 1 and 3.
void add_node(std::vector<Node>& nodes, const Command& command, std::vector<const Command*> chain) {
  const std::size_t id = nodes.size();
  chain.push_back(&command);
  nodes.push_back({&command, chain, CommandPath::of(chain).text(), {}});
  for (const Command& sub : command.subcommands) {
    // The child's number is the current size because the call below appends it first. The parent
    // is reached by index since that call may reallocate `nodes`.
    nodes[id].children.push_back(nodes.size());
    add_node(nodes, sub, chain);
  }
}

// One `chain` is shared by the whole walk: every push is matched by a pop, and `out` stores
// copies.
void add_documented(std::vector<std::vector<const Command*>>& out, std::vector<const Command*>& chain) {
  out.push_back(chain);
  const Command& command = *chain.back();
  for (const Command& sub : command.subcommands) {
    if (!is_listed(sub)) continue;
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

std::vector<Node> flatten(const Command& root) {
  std::vector<Node> nodes;
  add_node(nodes, root, {});
  return nodes;
}

std::vector<std::vector<const Command*>> documented_commands(const Command& root) {
  std::vector<std::vector<const Command*>> out;
  std::vector<const Command*> chain{&root};
  add_documented(out, chain);
  out.erase(out.begin());  // the root is what the whole document is about, not one of its commands
  return out;
}

std::vector<Arg> builtin_flags(const Command& command) {
  std::vector<Arg> flags{{.id = builtins::help_long,
                          .long_name = builtins::help_long,
                          .short_name = builtins::help_short,
                          .action = Action::set_true,
                          .help = builtins::help_text}};
  if (!command.version.empty())
    flags.push_back({.id = builtins::version_long,
                     .long_name = builtins::version_long,
                     .short_name = builtins::version_short,
                     .action = Action::set_true,
                     .help = builtins::version_text});
  return flags;
}

char value_class(ValueKind kind) noexcept { return kind == ValueKind::path ? 'f' : 't'; }

std::vector<Flag> flags_of(const Command& command) {
  std::vector<Flag> flags;
  // Runs parallel to `flags` while the declared flags are added, so one index serves both in the
  // conflict search. Built-in flags come after that search and leave those indices valid.
  std::vector<const Arg*> declared;
  for (const Arg& arg : command.args) {
    if (arg.is_positional()) continue;
    Flag flag;
    if (!arg.long_name.empty()) flag.long_name = "--" + std::string(arg.long_name);
    if (arg.short_name != '\0') flag.short_name = std::string{'-', arg.short_name};
    if (arg.takes_value()) flag.value = value_class(arg.kind);
    flag.repeatable = arg.action == Action::append;
    flag.value_name = arg.value_name;
    flag.help = arg.help;
    flags.push_back(std::move(flag));
    declared.push_back(&arg);
  }
  // A conflict forbids both flags together, whichever of them declares it.
  for (std::size_t a = 0; a < declared.size(); ++a)
    for (const std::string_view other : declared[a]->conflicts)
      for (std::size_t b = 0; b < declared.size(); ++b)
        if (declared[b]->id == other && b != a) {
          // Recorded on both sides; if both flags declare the conflict, each index appears twice.
          // An id that belongs to a positional matches nothing here.
          flags[a].excludes.push_back(b);
          flags[b].excludes.push_back(a);
        }
  for (const Arg& builtin : builtin_flags(command)) {
    Flag flag;
    flag.long_name = "--" + std::string(builtin.long_name);
    flag.short_name = std::string{'-', builtin.short_name};
    flag.ends_line = true;
    flag.help = builtin.help;
    flags.push_back(std::move(flag));
  }
  return flags;
}

std::string positional_shape(const Arg& arg) {
  std::string shape(1, value_class(arg.kind));
  // `trailing` counts only together with `multiple`: a repeated trailing path gives `fr`, a single
  // path just `f`.
  if (arg.multiple) shape += arg.trailing ? 'r' : 'm';
  return shape;
}

std::vector<Offered> offered_subcommands(const Command& command) {
  std::vector<Offered> out;
  if (!command.has_subcommands()) return out;
  for (const Command& sub : command.subcommands)
    if (is_listed(sub)) out.push_back({sub.name, sub.about});
  out.push_back({builtins::help_command.name, builtins::help_command.about});
  return out;
}

std::vector<std::string_view> names_of(const Command& command) {
  std::vector<std::string_view> names{command.name};
  names.insert(names.end(), command.aliases.begin(), command.aliases.end());
  return names;
}

}  // namespace cmdline::generate::detail
