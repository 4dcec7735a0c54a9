/*
 * Builds a bash completion script as one string: two lookup functions generated from the command
 * tree, a fixed block of shell code with its placeholders filled in, and the line that registers
 * it. The walk refers to a command by number, its position in the flattened tree; it asks `_child`
 * for the number a word leads to and `_command` for what that command accepts. Both answer by
 * setting variables local to the walk, which bash lets a called function reach, so array names and
 * value codes must match in both halves.
 */
#include "cmdline/generate/completion.hpp"

#include <string_view>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/generate/shell_text.hpp"
#include "cmdline/generate/tree_model.hpp"

namespace cmdline::generate {

using namespace detail;

namespace {

// The walk over the words before the cursor mirrors the parser: a flag's value is the next
// word unless attached with "=" (or, for a short flag, the rest of its word); "--" ends the
// flags; before the first positional a word naming a subcommand moves into it and `help`
// makes every later word a subcommand name; once a trailing positional has a value, every
// later word is one of its values.
constexpr std::string_view bash_functions =
    R"(# Adds to COMPREPLY each argument that starts with the word being completed.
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
    local cur=${COMP_WORDS[COMP_CWORD]} word key=0 mode=command pending='' equals='' index=0 seen=0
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
            pending='' equals=''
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
        [[ $cur == = && -z $equals ]] && cur=''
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

// Quotes each word, the empty ones too, so that a flag with no long name still fills its slot; a
// lost slot would shift the later indices of that array against its siblings.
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
  // A node's position here is the command number written into both generated functions, so they
  // must loop over the same vector. The walk starts from number 0, which has to be the root.
  const std::vector<Node> nodes = flatten(root);
  const std::string prefix = identifier(root.name);

  // A line break in the name would end the shell comment and leave the rest to run as code, hence
  // one_line.
  std::string out = "# bash completion for " + one_line(root.name) + "                -*- shell-script -*-\n";
  out += "# Written from the command tree of " + one_line(root.name) +
         "; regenerate it rather than edit it.\n\n";

  // Per command: offered subcommands; per flag (parallel arrays) its long and short name,
  // its value ('-' none, 't' text, 'f' file name), whether it repeats and the indices of
  // the flags it excludes; per positional its shape of value.
  out +=
      "# Sets the caller's subs, longs, shorts, values, repeats, excludes and positionals to\n"
      "# what the command numbered $1 accepts.\n";
  out += "__" + prefix + "_command() {\n";
  // Emptying the arrays first drops the previous command's entries, and a number without a branch
  // then accepts nothing: the walk passes `none` after an unknown word under `help`, and so has
  // nothing to offer.
  out += "    subs=() longs=() shorts=() values=() repeats=() excludes=() positionals=()\n";
  out += "    case $1 in\n";
  for (std::size_t id = 0; id < nodes.size(); ++id) {
    const Command& command = *nodes[id].command;
    std::vector<std::string> subs, longs, shorts, values, repeats, excludes, positionals;
    for (const Offered& sub : offered_subcommands(command)) subs.emplace_back(sub.name);
    // Each pass adds exactly one element to each of the five flag arrays, because the shell code
    // reads them all with the same index k; `given` and the exclusion lists hold that index too.
    for (const Flag& flag : flags_of(command)) {
      longs.push_back(flag.long_name);
      shorts.push_back(flag.short_name);
      // A flag without a value becomes '-' rather than an empty string. For a long flag the walk
      // strips that dash, leaving `pending` empty, which means that no value is awaited.
      values.emplace_back(1, flag.value == '\0' ? '-' : flag.value);
      repeats.emplace_back(flag.repeatable ? "1" : "0");
      // The blanks on both sides let the shell look for a whole number: exclusions 1 and 12 give "
      // 1 12 ", while 12 alone gives " 12 ", in which " 1 " is not found.
      std::string list = " ";
      for (const std::size_t other : flag.excludes) list += std::to_string(other) + ' ';
      excludes.push_back(list);
    }
    // The order of command.args has to stay, since the walk steps `index` past each single-value
    // positional and looks up the next one by it.
    for (const Arg& arg : command.args)
      if (arg.is_positional()) positionals.push_back(positional_shape(arg));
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
      // Builds one case pattern from all of a child's names: child 3 with the names remove and rm
      // becomes, quoting aside, `remove | rm) child=3 ;;`.
      for (std::size_t i = 0; i < names.size(); ++i) out += (i == 0 ? "" : " | ") + sh_quote(names[i]);
      out += ") child=" + std::to_string(child) + " ;;\n";
    }
    out += "        esac\n        ;;\n";
  }
  // The closing test is the function's exit status, which the walk uses in its `if`. It works
  // because child is cleared on entry; otherwise an earlier match would still be there.
  out += "    esac\n    [[ -n $child ]]\n}\n\n";

  std::string functions(bash_functions);
  replace_all(functions, "@P@", prefix);
  replace_all(functions, "@HELP@", sh_quote(builtins::help_command.name));
  out += functions;
  // bash looks completions up by the command's real name, so that goes here, while the function is
  // named with the identifier form.
  out += "\ncomplete -F _" + prefix + ' ' + sh_quote(root.name) + '\n';
  return out;
}

}  // namespace cmdline::generate
