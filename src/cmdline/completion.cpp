#include "cmdline/completion.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/help.hpp"

namespace cmdline {

namespace {

// ---- The tree, flattened ----------------------------------------------------------------

// Every command of the tree, hidden ones included (they still complete once typed), numbered
// in depth-first order; the number is what the scripts use to name a command, so no name ever
// has to be a shell identifier or a case pattern.
struct Node {
  const Command* command = nullptr;
  std::string path;  // the names from the root down, separated by blanks
  std::vector<std::size_t> children;
};

void add_node(std::vector<Node>& nodes, const Command& command, std::string path) {
  const std::size_t id = nodes.size();
  nodes.push_back({&command, std::move(path), {}});
  for (const Command& sub : command.subcommands) {
    const std::size_t child = nodes.size();
    nodes[id].children.push_back(child);
    add_node(nodes, sub, nodes[id].path + ' ' + std::string(sub.name));
  }
}

std::vector<Node> flatten(const Command& root) {
  std::vector<Node> nodes;
  add_node(nodes, root, std::string(root.name));
  return nodes;
}

// What a value is completed with: nothing to offer ('t') or file names ('f').
char value_class(ValueKind kind) { return kind == ValueKind::path ? 'f' : 't'; }

// A flag as the scripts see it: its names with dashes, its value and the flags it excludes.
struct Flag {
  std::string long_name;   // "--name", or empty
  std::string short_name;  // "-n", or empty
  char value = '\0';       // '\0': takes no value, else value_class
  bool repeatable = false;
  bool ends_line = false;  // help and version: nothing else counts once given
  std::string_view value_name;
  std::string_view help;
  std::vector<std::size_t> excludes;  // indices of flags that may not be given with this one
};

std::vector<Flag> flags_of(const Command& command) {
  std::vector<Flag> flags;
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
          flags[a].excludes.push_back(b);
          flags[b].excludes.push_back(a);
        }
  const auto add_builtin = [&](std::string_view long_name, char short_name, std::string_view help) {
    Flag flag;
    flag.long_name = "--" + std::string(long_name);
    flag.short_name = std::string{'-', short_name};
    flag.ends_line = true;
    flag.help = help;
    flags.push_back(std::move(flag));
  };
  add_builtin(builtins::help_long, builtins::help_short, builtins::help_text);
  if (!command.version.empty()) add_builtin(builtins::version_long, builtins::version_short, builtins::version_text);
  return flags;
}

// A positional as the scripts see it: its value class, then 'm' when it takes every later
// word and 'r' when, besides, every word after its first value is one of its values.
std::string positional_spec(const Arg& arg) {
  std::string shape(1, value_class(arg.kind));
  if (arg.multiple) shape += arg.trailing ? 'r' : 'm';
  return shape;
}

// The words offered where a subcommand may come: the listed subcommands, then `help`.
struct Offered {
  std::string_view name;
  std::string_view about;
};

std::vector<Offered> offered_subcommands(const Command& command) {
  std::vector<Offered> out;
  if (!command.has_subcommands()) return out;
  for (const Command& sub : command.subcommands)
    if (is_listed(sub)) out.push_back({sub.name, sub.about});
  out.push_back({builtins::help_command.name, builtins::help_command.about});
  return out;
}

// ---- Text helpers ------------------------------------------------------------------------

// The text on one line: line breaks and tabs become blanks, so a description cannot end a
// line of a script or split a "name<TAB>description" pair.
std::string one_line(std::string_view text) {
  std::string out;
  for (const char c : text) out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
  return out;
}

// A word for sh, bash and zsh: between single quotes, each quote closed, escaped and reopened.
std::string sh_quote(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  out += '\'';
  return out;
}

// A word for fish: inside single quotes only a backslash and a quote need escaping.
std::string fish_quote(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\\' || c == '\'') out += '\\';
    out += c;
  }
  out += '\'';
  return out;
}

// The program name as part of a function name: letters, digits and underscores only.
std::string identifier(std::string_view name) {
  std::string out;
  for (const char c : name) {
    const bool word_char = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    out += word_char ? c : '_';
  }
  return out;
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// Words that name `child` below its parent: its name and aliases.
std::vector<std::string_view> names_of(const Command& command) {
  std::vector<std::string_view> names{command.name};
  names.insert(names.end(), command.aliases.begin(), command.aliases.end());
  return names;
}

// ---- bash -------------------------------------------------------------------------------

// The walk over the words before the cursor mirrors the parser: a flag's value is the next
// word unless attached with "=" (or, for a short flag, the rest of its word); "--" ends the
// flags; before the first positional a word naming a subcommand moves into it and `help`
// makes every later word a subcommand name; once a trailing positional has a value, every
// later word is one of its values.
constexpr std::string_view bash_functions = R"(# Adds to COMPREPLY each argument that starts with the word being completed.
__@P@_offer() {
    local word
    for word; do
        [[ $word == "$cur"* ]] && COMPREPLY+=("$word")
    done
}

# Completes file names: through bash-completion when it is loaded, else with compgen.
__@P@_files() {
    if declare -F _filedir >/dev/null; then
        _filedir
    else
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}

# Sets k to the index of the flag named $1 (long or short) of the current command.
__@P@_flag() {
    [[ -n $1 ]] || return 1
    for ((k = 0; k < ${#values[@]}; k++)); do
        [[ $1 == "${longs[k]}" || $1 == "${shorts[k]}" ]] && return 0
    done
    return 1
}

_@P@() {
    local cur=${COMP_WORDS[COMP_CWORD]} word key=0 mode=command pending= equals= index=0 seen=0
    local given=' ' child k i j g shape
    local -a subs longs shorts values repeats excludes positionals
    COMPREPLY=()
    __@P@_command 0
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ -n $pending ]]; then
            # Readline splits "--name=value" into "--name", "=" and "value".
            if [[ $word == = && -z $equals ]]; then
                equals=1
                continue
            fi
            pending= equals=
            continue
        fi
        case $mode in
        trailing) continue ;;
        help)
            if __@P@_child "$key" "$word"; then key=$child; else key=none; fi
            __@P@_command "$key"
            continue
            ;;
        esac
        if [[ $mode != ended ]]; then
            case $word in
            --)
                mode=ended
                continue
                ;;
            --?*)
                if __@P@_flag "${word%%=*}"; then
                    given+="$k "
                    [[ $word == *=* ]] || pending=${values[k]#-}
                fi
                continue
                ;;
            -?*)
                for ((j = 1; j < ${#word}; j++)); do
                    __@P@_flag "-${word:j:1}" || continue
                    given+="$k "
                    if [[ ${values[k]} != - ]]; then
                        ((j == ${#word} - 1)) && pending=${values[k]}
                        break
                    fi
                done
                continue
                ;;
            esac
            if ((${#subs[@]} && !seen)); then
                if __@P@_child "$key" "$word"; then
                    key=$child index=0 given=' '
                    __@P@_command "$key"
                    continue
                fi
                if [[ $word == @HELP@ ]]; then
                    mode=help
                    continue
                fi
            fi
        fi
        seen=1
        shape=${positionals[index]}
        case $shape in
        ?r) mode=trailing ;;
        ?m) ;;
        ?) ((index++)) ;;
        esac
    done

    if [[ -n $pending ]]; then
        [[ $cur == = && -z $equals ]] && cur=
        [[ $pending == f ]] && __@P@_files
        return 0
    fi
    case $mode in
    trailing)
        [[ ${positionals[index]} == f* ]] && __@P@_files
        return 0
        ;;
    help)
        __@P@_offer "${subs[@]}"
        return 0
        ;;
    esac
    if [[ $mode != ended && $cur == -* ]]; then
        if [[ $cur == --*=* ]]; then
            # "=" is not a word break here: complete the value inside the word.
            if __@P@_flag "${cur%%=*}" && [[ ${values[k]} == f ]]; then
                mapfile -t COMPREPLY < <(compgen -f -- "${cur#*=}")
                COMPREPLY=("${COMPREPLY[@]/#/${cur%%=*}=}")
            fi
            return 0
        fi
        for ((k = 0; k < ${#values[@]}; k++)); do
            [[ ${repeats[k]} != 1 && $given == *" $k "* ]] && continue
            for g in $given; do
                [[ ${excludes[k]} == *" $g "* ]] && continue 2
            done
            __@P@_offer ${longs[k]:+"${longs[k]}"} ${shorts[k]:+"${shorts[k]}"}
        done
        return 0
    fi
    if [[ $mode != ended ]] && ((${#subs[@]} && !seen)); then
        __@P@_offer "${subs[@]}"
        return 0
    fi
    [[ ${positionals[index]} == f* ]] && __@P@_files
    return 0
}
)";

std::string bash_array(std::string_view name, const std::vector<std::string>& words) {
  std::string out = "        " + std::string(name) + "=(";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i != 0) out += ' ';
    out += sh_quote(words[i]);
  }
  out += ")\n";
  return out;
}

}  // namespace

std::string bash_completion(const Command& root) {
  const std::vector<Node> nodes = flatten(root);
  const std::string prefix = identifier(root.name);

  std::string out = "# bash completion for " + one_line(root.name) + "                -*- shell-script -*-\n";
  out += "# Written from the command tree of " + one_line(root.name) + "; regenerate it rather than edit it.\n\n";

  // Per command: offered subcommands; per flag (parallel arrays) its long and short name,
  // its value ('-' none, 't' text, 'f' file name), whether it repeats and the indices of
  // the flags it excludes; per positional its shape of value.
  out += "# Sets the caller's subs, longs, shorts, values, repeats, excludes and positionals to\n"
         "# what the command numbered $1 accepts.\n";
  out += "__" + prefix + "_command() {\n";
  out += "    subs=() longs=() shorts=() values=() repeats=() excludes=() positionals=()\n";
  out += "    case $1 in\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    const Command& command = *nodes[id].command;
    std::vector<std::string> subs, longs, shorts, values, repeats, excludes, positionals;
    for (const Offered& sub : offered_subcommands(command)) subs.emplace_back(sub.name);
    for (const Flag& flag : flags_of(command)) {
      longs.push_back(flag.long_name);
      shorts.push_back(flag.short_name);
      values.emplace_back(1, flag.value == '\0' ? '-' : flag.value);
      repeats.emplace_back(flag.repeatable ? "1" : "0");
      std::string list = " ";
      for (const std::size_t other : flag.excludes) list += std::to_string(other) + ' ';
      excludes.push_back(list);
    }
    for (const Arg& arg : command.args)
      if (arg.is_positional()) positionals.push_back(positional_spec(arg));
    out += "    " + std::to_string(id) + ") # " + one_line(nodes[id].path) + "\n";
    if (!subs.empty()) out += bash_array("subs", subs);
    out += bash_array("longs", longs);
    out += bash_array("shorts", shorts);
    out += bash_array("values", values);
    out += bash_array("repeats", repeats);
    out += bash_array("excludes", excludes);
    if (!positionals.empty()) out += bash_array("positionals", positionals);
    out += "        ;;\n";
  }
  out += "    esac\n}\n\n";

  out += "# Sets child to the number of the subcommand that word $2 names below command $1.\n";
  out += "__" + prefix + "_child() {\n    child=\n    case $1 in\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    if (nodes[id].children.empty()) continue;
    out += "    " + std::to_string(id) + ")\n        case $2 in\n";
    for (const std::size_t child : nodes[id].children) {
      out += "        ";
      const auto names = names_of(*nodes[child].command);
      for (std::size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : " | ") + sh_quote(names[i]);
      out += ") child=" + std::to_string(child) + " ;;\n";
    }
    out += "        esac\n        ;;\n";
  }
  out += "    esac\n    [[ -n $child ]]\n}\n\n";

  std::string functions(bash_functions);
  replace_all(functions, "@P@", prefix);
  replace_all(functions, "@HELP@", sh_quote(builtins::help_command.name));
  out += functions;
  out += "\ncomplete -F _" + prefix + ' ' + sh_quote(root.name) + '\n';
  return out;
}

// ---- zsh --------------------------------------------------------------------------------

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
void zsh_dispatch(std::string& out, const std::vector<Node>& nodes, std::size_t id,
                  const std::string& prefix, bool help) {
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
  out += "# zsh completion for " + one_line(root.name) + ", written from its command tree; regenerate it rather than edit it.\n";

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

// ---- fish -------------------------------------------------------------------------------

namespace {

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
  const std::vector<Node> nodes = flatten(root);
  const std::string prefix = identifier(root.name);
  const std::string program = fish_quote(root.name);

  std::string out = "# fish completion for " + one_line(root.name) + ", written from its command tree; regenerate it rather than edit it.\n\n";

  out += "# Prints the number of the subcommand that word $argv[2] names below command $argv[1].\n";
  out += "function __" + prefix + "_child --argument-names key word\n    switch $key\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    if (nodes[id].children.empty()) continue;
    out += "        case " + std::to_string(id) + "\n";
    bool first = true;
    for (const std::size_t child : nodes[id].children) {
      out += first ? "            if" : "            else if";
      first = false;
      out += " contains -- $word";
      for (const auto name : names_of(*nodes[child].command)) out += ' ' + fish_quote(name);
      out += "\n                echo " + std::to_string(child) + "\n                return 0\n";
    }
    out += "            end\n";
  }
  out += "    end\n    return 1\nend\n\n";

  out += "function __" + prefix + "_has_subcommands --argument-names key\n";
  out += "    contains -- $key";
  for (std::size_t id = 0; id < nodes.size(); ++id)
    if (!nodes[id].children.empty()) out += ' ' + std::to_string(id);
  out += "\nend\n\n";

  out += "# Prints what the flag $argv[2] of command $argv[1] takes, - (no value), t (text) or f (a\n"
         "# file name), then its index; fails for a word that is not one of its flags.\n";
  out += "function __" + prefix + "_flag --argument-names key name\n    switch $key\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    out += "        case " + std::to_string(id) + "\n";
    bool first = true;
    const std::vector<Flag> flags = flags_of(*nodes[id].command);
    for (std::size_t index = 0; index < flags.size(); ++index) {
      const Flag& flag = flags[index];
      out += first ? "            if" : "            else if";
      first = false;
      out += " contains -- $name";
      if (!flag.long_name.empty()) out += ' ' + fish_quote(flag.long_name);
      if (!flag.short_name.empty()) out += ' ' + fish_quote(flag.short_name);
      out += "\n                echo " + std::string(1, flag.value == '\0' ? '-' : flag.value) + "\n";
      out += "                echo " + std::to_string(index) + "\n                return 0\n";
    }
    if (!first) out += "            end\n";
  }
  out += "    end\n    return 1\nend\n\n";

  out += "# Prints the shape of positional number $argv[2] of command $argv[1]: t (text) or f (a file\n"
         "# name), then m when it takes every later word and r when, after its first value, every\n"
         "# later word is one of its values.\n";
  out += "function __" + prefix + "_positional --argument-names key index\n    switch $key\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    std::vector<std::string> specs;
    for (const Arg& arg : nodes[id].command->args)
      if (arg.is_positional()) specs.push_back(positional_spec(arg));
    if (specs.empty()) continue;
    out += "        case " + std::to_string(id) + "\n            set -l specs";
    for (const auto& shape : specs) out += ' ' + shape;
    out += "\n            set -q specs[(math $index + 1)]\n            and echo $specs[(math $index + 1)]\n";
  }
  out += "    end\nend\n\n";

  out += "# Prints the subcommands offered below command $argv[1], each with its about text.\n";
  out += "function __" + prefix + "_subcommands --argument-names key\n    switch $key\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    if (nodes[id].children.empty()) continue;
    out += "        case " + std::to_string(id) + "\n";
    for (const Offered& sub : offered_subcommands(*nodes[id].command))
      out += "            printf '%s\\t%s\\n' " + fish_quote(sub.name) + ' ' + fish_quote(one_line(sub.about)) + '\n';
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
    const std::string at = "complete -c " + program + " -n '__" + prefix + "_at " + std::to_string(id) + ' ';
    out += "\n# " + one_line(nodes[id].path) + '\n';
    if (command.has_subcommands()) {
      out += at + "sub' -a '(__" + prefix + "_subcommands " + std::to_string(id) + ")'\n";
      out += at + "help' -a '(__" + prefix + "_subcommands " + std::to_string(id) + ")'\n";
    }
    const std::vector<Flag> flags = flags_of(command);
    for (std::size_t index = 0; index < flags.size(); ++index) {
      const Flag& flag = flags[index];
      out += at + "flag " + std::to_string(index) + (flag.repeatable ? " 1" : " 0");
      for (const std::size_t other : flag.excludes) out += ' ' + std::to_string(other);
      out += '\'';
      if (!flag.short_name.empty()) out += " -s " + fish_quote(flag.short_name.substr(1));
      if (!flag.long_name.empty()) out += " -l " + fish_quote(flag.long_name.substr(2));
      // A value: file names for a path, else nothing to offer (-x: a value, no file names).
      if (flag.value != '\0') out += flag.value == 'f' ? " -r -F" : " -x";
      if (!flag.help.empty()) out += " -d " + fish_quote(one_line(flag.help));
      out += '\n';
    }
    const bool path_positional = std::ranges::any_of(
        command.args, [](const Arg& arg) { return arg.is_positional() && arg.kind == ValueKind::path; });
    if (path_positional) out += at + "file' -F\n";
  }
  return out;
}

}  // namespace cmdline
