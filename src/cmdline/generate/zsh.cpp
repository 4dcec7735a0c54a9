#include "cmdline/generate/completion.hpp"

#include <string_view>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/generate/shell_text.hpp"
#include "cmdline/generate/tree_model.hpp"

namespace cmdline::generate {

using namespace detail;

namespace {

// Text inside the brackets of an _arguments item: backslash and closing bracket escaped.
std::string zsh_description(std::string_view text) {
  std::string out;
  for (const char c : one_line(text)) {
    if (c == '\\' || c == ']') out += '\\';
    out += c;
  }
  return out;
}

// The message of an _arguments item. zsh ends it at the first colon that does not follow a
// backslash it has not yet paired, and then drops only the backslash before each colon: so
// every colon gets a backslash (two after an odd run of backslashes, which zsh then shows
// with one backslash more: no spelling shows it as written), other backslashes stay as they
// are, and a text ending in one gets a blank, which zsh trims, so that the colon ending the
// message stays unescaped. `%` is doubled since messages are shown through prompt expansion.
std::string zsh_field(std::string_view text) {
  std::string out;
  std::size_t backslashes = 0;  // in a row just before c
  for (const char c : one_line(text)) {
    if (c == ':') out += backslashes % 2 == 0 ? "\\" : "\\\\";
    if (c == '%') out += '%';
    out += c;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  if (backslashes != 0) out += ' ';
  return out;
}

// A name or description in a _describe pair: colon and backslash escaped.
std::string zsh_name(std::string_view text) {
  std::string out;
  for (const char c : one_line(text)) {
    if (c == '\\' || c == ':') out += '\\';
    out += c;
  }
  return out;
}

std::string zsh_action(char value) { return value == 'f' ? "_files" : " "; }

std::string zsh_function(const std::string& prefix, std::size_t id) {
  return "_" + prefix + "_cmd_" + std::to_string(id);
}

void zsh_describe(std::string& out, const Command& command, std::string_view indent) {
  out += std::string(indent) + "local -a commands=(\n";
  for (const Offered& sub : offered_subcommands(command)) {
    std::string pair = zsh_name(sub.name);
    if (!sub.about.empty()) pair += ':' + zsh_name(sub.about);
    out += std::string(indent) + "    " + sh_quote(pair) + '\n';
  }
  out += std::string(indent) + ")\n";
  out += std::string(indent) + "_describe -t commands 'command' commands && ret=0\n";
}

// `case` arms sending the words after a subcommand to that subcommand's function.
void zsh_dispatch(std::string& out, const std::vector<Node>& nodes, std::size_t id, const std::string& prefix,
                  bool help) {
  for (const std::size_t child : nodes[id].children) {
    if (help && nodes[child].children.empty()) continue;
    out += "        (";
    const auto names = names_of(*nodes[child].command);
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (i > 0) out += '|';
      out += sh_quote(names[i]);
    }
    out += ") " + zsh_function(prefix, child) + (help ? "_help" : "") + " && ret=0 ;;\n";
  }
  if (!help)
    out += "        (" + sh_quote(builtins::help_command.name) + ") " + zsh_function(prefix, id) +
           "_help && ret=0 ;;\n";
}

}  // namespace

std::string zsh_completion(const Command& root) {
  const std::vector<Node> nodes = flatten(root);
  const std::string prefix = identifier(root.name);

  std::string out = "#compdef " + one_line(root.name) + "\n";
  out += "# zsh completion for " + one_line(root.name) +
         ", written from its command tree; regenerate it rather than edit it.\n";

  for (std::size_t id = 0; id < nodes.size(); ++id) {
    const Command& command = *nodes[id].command;
    out += "\n# " + one_line(nodes[id].path) + "\n";
    out += zsh_function(prefix, id) + "() {\n";
    out += "    local curcontext=$curcontext state state_descr line ret=1\n";
    out += "    typeset -A opt_args\n";
    out += "    _arguments -C -s -S :";
    const std::vector<Flag> flags = flags_of(command);
    for (const Flag& flag : flags) {
      // Exclusions: its own other name, the flags it conflicts with; help and version end
      // the command line.
      std::string exclusions;
      if (flag.ends_line) {
        exclusions = "- : *";
      } else {
        std::vector<std::string> names;
        if (!flag.long_name.empty() && !flag.short_name.empty() && !flag.repeatable)
          names = {flag.short_name, flag.long_name};
        for (const std::size_t other : flag.excludes) {
          if (!flags[other].short_name.empty()) names.push_back(flags[other].short_name);
          if (!flags[other].long_name.empty()) names.push_back(flags[other].long_name);
        }
        for (const auto& name : names) exclusions += (exclusions.empty() ? "" : " ") + name;
      }
      std::string tail;
      if (!flag.help.empty()) tail += '[' + zsh_description(flag.help) + ']';
      if (flag.value != '\0') tail += ':' + zsh_field(flag.value_name) + ':' + zsh_action(flag.value);
      for (const std::string* name : {&flag.short_name, &flag.long_name}) {
        if (name->empty()) continue;
        std::string shape;
        if (!exclusions.empty()) shape += '(' + exclusions + ')';
        if (flag.repeatable) shape += '*';
        shape += *name;
        if (flag.value != '\0') shape += name == &flag.short_name ? "+" : "=";
        shape += tail;
        out += " \\\n        " + sh_quote(shape);
      }
    }
    if (command.has_subcommands()) {
      // The first word is the subcommand; the rest belong to it.
      out += " \\\n        " + sh_quote(": :->command") + " \\\n        " + sh_quote("*:: :->argument");
    } else {
      for (const Arg& arg : command.args) {
        if (!arg.is_positional()) continue;
        // Once a trailing positional has a value, no word after it is a flag.
        std::string shape = arg.multiple ? (arg.trailing ? "(-)*" : "*") : "";
        if (!arg.required && !arg.multiple) shape += ':';
        shape += ':' + zsh_field(arg.help.empty() ? arg.value_name : arg.help) + ':' +
                 zsh_action(value_class(arg.kind));
        out += " \\\n        " + sh_quote(shape);
      }
    }
    out += " && ret=0\n";
    if (command.has_subcommands()) {
      out += "    case $state in\n    (command)\n";
      zsh_describe(out, command, "        ");
      out += "        ;;\n    (argument)\n";
      out += "        curcontext=${curcontext%:*:*}:" + identifier(nodes[id].path) + "-$words[1]:\n";
      out += "        case $words[1] in\n";
      zsh_dispatch(out, nodes, id, prefix, false);
      out += "        esac\n        ;;\n    esac\n";
    }
    out += "    return ret\n}\n";

    if (command.has_subcommands()) {
      // `help` takes subcommand names, each below the one before.
      out += "\n# " + one_line(nodes[id].path) + ' ' + std::string(builtins::help_command.name) + "\n";
      out += zsh_function(prefix, id) + "_help() {\n";
      out += "    local curcontext=$curcontext state state_descr line ret=1\n";
      out += "    _arguments -C : " + sh_quote(": :->command") + ' ' + sh_quote("*:: :->argument") +
             " && ret=0\n";
      out += "    case $state in\n    (command)\n";
      zsh_describe(out, command, "        ");
      out += "        ;;\n    (argument)\n        case $words[1] in\n";
      zsh_dispatch(out, nodes, id, prefix, true);
      out += "        esac\n        ;;\n    esac\n    return ret\n}\n";
    }
  }

  // Autoloaded from $fpath, under whatever name it was installed, the file is the body of
  // the completion function; sourced, it registers that function instead.
  out += "\nif [[ $zsh_eval_context[-1] != file ]]; then\n";
  out += "    " + zsh_function(prefix, 0) + " \"$@\"\n";
  out += "else\n";
  out += "    compdef " + zsh_function(prefix, 0) + ' ' + sh_quote(root.name) + "\n";
  out += "fi\n";
  return out;
}

}  // namespace cmdline::generate
