/*
 * Builds a fish completion script as one string: generated lookup functions, a fixed walk over the
 * words typed so far, then the `complete` lines. Those that offer something carry a condition
 * calling `_at` with a command number; `_at` runs the walk afresh and holds only when it ended at
 * that number. The functions share no variables: they answer by printing lines and by their exit
 * status, so the order of the printed lines is a contract with the walk. Numbers are positions in
 * the flattened tree, and flag indices are positions in the list from flags_of.
 */
#include "cmdline/generate/completion.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/generate/shell_text.hpp"
#include "cmdline/generate/tree_model.hpp"

namespace cmdline::generate {

using namespace detail;

namespace {

// A word for fish: inside single quotes only a backslash and a quote need escaping.
std::string fish_quote(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    // Without the escaped backslash, a text ending in one would escape the closing quote. For
    // example, `it's` becomes `'it\'s'`.
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  out += '\'';
  return out;
}

// The same walk as the bash script's, over the words before the cursor. It prints six
// lines: the command's number, the mode (command, help, ended or trailing), the index of the
// next positional, whether a positional was seen, the value class a flag waits for ('-' for
// none) and "given" followed by the indices of the flags given to the command.
constexpr std::string_view fish_functions = R"(function __@P@_state
    set -l words (commandline -opc)
    set -e words[1]
    set -l key 0
    set -l mode command
    set -l index 0
    set -l seen 0
    set -l pending -
    set -l given
    for word in $words
        if test $pending != -
            set pending -
            continue
        end
        switch $mode
            case trailing
                continue
            case help
                set key (__@P@_child $key $word; or echo none)
                continue
        end
        if test $mode != ended
            if test "$word" = --
                set mode ended
                continue
            else if string match -q -- '--?*' $word
                if set -l flag (__@P@_flag $key (string split -m 1 = -- $word)[1])
                    set -a given $flag[2]
                    string match -q -- '*=*' $word
                    or set pending $flag[1]
                end
                continue
            else if string match -q -- '-?*' $word
                set -l length (string length -- $word)
                for j in (seq 2 $length)
                    set -l flag (__@P@_flag $key -(string sub -s $j -l 1 -- $word))
                    or continue
                    set -a given $flag[2]
                    if test $flag[1] != -
                        test $j -eq $length
                        and set pending $flag[1]
                        break
                    end
                end
                continue
            end
            if test $seen = 0; and __@P@_has_subcommands $key
                if set -l child (__@P@_child $key $word)
                    set key $child
                    set index 0
                    set given
                    continue
                end
                if test "$word" = @HELP@
                    set mode help
                    continue
                end
            end
        end
        set seen 1
        set -l shape (__@P@_positional $key $index)
        if string match -q -- '?r' $shape
            set mode trailing
        else if string match -q -- '?' $shape
            set index (math $index + 1)
        end
    end
    printf '%s\n' $key $mode $index $seen $pending "given $given"
end

# True when the word being completed is, for the command numbered $argv[1], of the kind
# $argv[2]: sub (a subcommand name), help (a name after help), flag, or file (a file name
# for a positional). For a flag follow its index, 1 when it may be repeated, and the indices
# of the flags it may not be given with.
function __@P@_at --argument-names key what
    set -l state (__@P@_state)
    test $state[1] = $key
    or return 1
    switch $what
        case sub
            test $state[2] = command -a $state[4] = 0 -a $state[5] = -
            and __@P@_has_subcommands $key
        case help
            test $state[2] = help
        case flag
            test $state[2] = command
            or return 1
            # Completing a flag's value: fish asks whether that flag applies.
            test $state[5] = -
            or return 0
            set -l given (string split ' ' -- $state[6])[2..-1]
            if test $argv[4] = 0; and contains -- $argv[3] $given
                return 1
            end
            for other in $argv[5..-1]
                contains -- $other $given
                and return 1
            end
            return 0
        case file
            test $state[5] = -
            or return 1
            switch $state[2]
                case command ended trailing
                    string match -q -- 'f*' (__@P@_positional $key $state[3])
                case '*'
                    return 1
            end
    end
end
)";

}  // namespace

std::string fish_completion(const Command& root) {
  // The position in this vector is the command's number in the functions and conditions below. The
  // walk starts at 0, so the root has to come first.
  const std::vector<Node> nodes = flatten(root);
  const std::string prefix = identifier(root.name);
  const std::string program = fish_quote(root.name);

  std::string out = "# fish completion for " + one_line(root.name) +
                    ", written from its command tree; regenerate it rather than edit it.\n\n";

  out += "# Prints the number of the subcommand that word $argv[2] names below command $argv[1].\n";
  out += "function __" + prefix + "_child --argument-names key word\n    switch $key\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    if (nodes[id].children.empty()) continue;
    out += "        case " + std::to_string(id) + "\n";
    bool first = true;
    for (const std::size_t child : nodes[id].children) {
      out += first ? "            if" : "            else if";
      first = false;
      // `--` keeps a word that starts with a dash from being read as an option of contains. Child
      // 2 with the names remove and rm gives `contains -- $word 'remove' 'rm'`, followed by `echo
      // 2`.
      out += " contains -- $word";
      for (const auto name : names_of(*nodes[child].command)) out += ' ' + fish_quote(name);
      out += "\n                echo " + std::to_string(child) + "\n                return 0\n";
    }
    out += "            end\n";
  }
  // Reached when no name matched. The walk depends on this failure: it then tries the word as
  // `help` or a positional, or, when already under `help`, switches to the number `none`, which no
  // condition asks for.
  out += "    end\n    return 1\nend\n\n";

  out += "function __" + prefix + "_has_subcommands --argument-names key\n";
  // The exit status of contains becomes the function's. In a tree without subcommands the list is
  // empty, so it fails for every number.
  out += "    contains -- $key";
  for (std::size_t id = 0; id < nodes.size(); ++id)
    if (!nodes[id].children.empty()) out += ' ' + std::to_string(id);
  out += "\nend\n\n";

  out +=
      "# Prints what the flag $argv[2] of command $argv[1] takes, - (no value), t (text) or f (a\n"
      "# file name), then its index; fails for a word that is not one of its flags.\n";
  out += "function __" + prefix + "_flag --argument-names key name\n    switch $key\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    out += "        case " + std::to_string(id) + "\n";
    bool first = true;
    // The index printed here goes into the walk's `given` list and is compared with the indices in
    // the `complete` lines, so both loops must take the flags in the same order.
    const std::vector<Flag> flags = flags_of(*nodes[id].command);
    for (std::size_t index = 0; index < flags.size(); ++index) {
      const Flag& flag = flags[index];
      out += first ? "            if" : "            else if";
      first = false;
      out += " contains -- $name";
      if (!flag.long_name.empty()) out += ' ' + fish_quote(flag.long_name);
      if (!flag.short_name.empty()) out += ' ' + fish_quote(flag.short_name);
      // The value code comes first and the index second, since the walk reads them as $flag[1] and
      // $flag[2]. For no value the code is '-', the same mark the walk uses for nothing pending.
      out += "\n                echo " + std::string(1, flag.value == '\0' ? '-' : flag.value) + "\n";
      out += "                echo " + std::to_string(index) + "\n                return 0\n";
    }
    // first is still true for a command without flags; no `if` was written then, and a lone `end`
    // would close the switch too early.
    if (!first) out += "            end\n";
  }
  out += "    end\n    return 1\nend\n\n";

  out +=
      "# Prints the shape of positional number $argv[2] of command $argv[1]: t (text) or f (a file\n"
      "# name), then m when it takes every later word and r when, after its first value, every\n"
      "# later word is one of its values.\n";
  out += "function __" + prefix + "_positional --argument-names key index\n    switch $key\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    std::vector<std::string> specs;
    for (const Arg& arg : nodes[id].command->args)
      if (arg.is_positional()) specs.push_back(positional_shape(arg));
    if (specs.empty()) continue;
    out += "        case " + std::to_string(id) + "\n            set -l specs";
    for (const auto& shape : specs) out += ' ' + shape;
    // The walk counts positionals from 0 and fish lists from 1, hence the + 1. With the shapes f
    // and t, index 1 prints t; index 2 asks for a third element, finds it unset and prints
    // nothing.
    out += "\n            set -q specs[(math $index + 1)]\n            and echo $specs[(math $index + 1)]\n";
  }
  out += "    end\nend\n\n";

  out += "# Prints the subcommands offered below command $argv[1], each with its about text.\n";
  out += "function __" + prefix + "_subcommands --argument-names key\n    switch $key\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    if (nodes[id].children.empty()) continue;
    out += "        case " + std::to_string(id) + "\n";
    // fish splits a candidate from its description at the tab and takes each line as one
    // candidate, so a line break in the about text has to go. The texts are arguments of printf,
    // not its format, so a percent sign stays as it is.
    for (const Offered& sub : offered_subcommands(*nodes[id].command))
      out += "            printf '%s\\t%s\\n' " + fish_quote(sub.name) + ' ' +
             fish_quote(one_line(sub.about)) + '\n';
  }
  out += "    end\nend\n\n";

  std::string functions(fish_functions);
  replace_all(functions, "@P@", prefix);
  replace_all(functions, "@HELP@", fish_quote(builtins::help_command.name));
  out += functions;

  // The completions: no file names unless a value asks for them.
  out += "\ncomplete -c " + program + " -f\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    const Command& command = *nodes[id].command;
    // The single quote before the condition is left open, and each use below closes it after
    // adding its own words: for command 3 and prefix app, `'__app_at 3 ` becomes `'__app_at 3
    // sub'`.
    const std::string at = "complete -c " + program + " -n '__" + prefix + "_at " + std::to_string(id) + ' ';
    out += "\n# " + one_line(nodes[id].path) + '\n';
    if (command.has_subcommands()) {
      // The same list serves two conditions: names directly below the command, and names after
      // `help`, where the walk has already moved down to the command whose children are wanted.
      out += at + "sub' -a '(__" + prefix + "_subcommands " + std::to_string(id) + ")'\n";
      out += at + "help' -a '(__" + prefix + "_subcommands " + std::to_string(id) + ")'\n";
    }
    const std::vector<Flag> flags = flags_of(command);
    for (std::size_t index = 0; index < flags.size(); ++index) {
      const Flag& flag = flags[index];
      // The words after `flag` reach `_at` as $argv[3] onwards: the index, 1 or 0 for repeatable,
      // then the exclusions. Flag 2, not repeatable and excluding 0 and 1, gives `flag 2 0 0 1`.
      out += at + "flag " + std::to_string(index) + (flag.repeatable ? " 1" : " 0");
      for (const std::size_t other : flag.excludes) out += ' ' + std::to_string(other);
      out += '\'';
      // -s and -l take names without their dashes. The emptiness test has to come first because
      // substr throws when it starts past the end.
      if (!flag.short_name.empty()) out += " -s " + fish_quote(flag.short_name.substr(1));
      if (!flag.long_name.empty()) out += " -l " + fish_quote(flag.long_name.substr(2));
      // A value: file names for a path, else nothing to offer (-x: a value, no file names).
      if (flag.value != '\0') out += flag.value == 'f' ? " -r -F" : " -x";
      if (!flag.help.empty()) out += " -d " + fish_quote(one_line(flag.help));
      out += '\n';
    }
    // One line per command is enough even with several path positionals, because `_at` checks the
    // shape of the positional at the cursor; -F then overrides the general -f.
    const bool path_positional = std::ranges::any_of(
        command.args, [](const Arg& arg) { return arg.is_positional() && arg.kind == ValueKind::path; });
    if (path_positional) out += at + "file' -F\n";
  }
  return out;
}

}  // namespace cmdline::generate
