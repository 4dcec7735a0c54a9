#pragma once
// The rules a command tree keeps, checked while the program compiles:
//
//   static_assert(cmdline::check_tree<root>());
//
// stops the build at the first broken rule, with a message that names the command and the
// argument. On every command: subcommand names and aliases are unique among siblings and none
// is `help`; argument ids are given and unique; long and short flags are unique and none is a
// built-in one (--help, --version, -h, -V); conflicts and groups name ids the command declares,
// and a group neither requires its members nor excludes them from each other;
// a value-taking argument has a value name and a numeric default is a number of its kind; no
// required positional comes after an optional one; only a list positional is trailing, and a
// list positional is the last positional. Positionals are numbered by their place among the
// arguments, so their numbers cannot have gaps.
//
// The action agrees with the kind and the form: a boolean, and only a boolean, is a flag that
// is only set; a positional that takes several words keeps them all; an argument that keeps
// every value holds text, the one kind a list is read in. A command has at most max_args
// arguments and the tree at most max_depth levels (cmdline/limits.hpp): what the parser
// follows.
//
// A tree that keeps every rule never reaches the parser's programming faults. find_tree_fault
// gives the same answer at run time, for a tree built then. A program that holds its trees to
// rules of its own shows their faults the same way, with fault_lines and no_fault.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cmdline/builtins.hpp"
#include "cmdline/command.hpp"
#include "cmdline/command_path.hpp"
#include "cmdline/limits.hpp"
#include "cmdline/values.hpp"
#include "numerals/numerals.hpp"

namespace cmdline {

/// The first broken rule of a tree, as text; empty when the tree keeps every rule. A plain
/// character array, so that a fault found while compiling can be shown in the compiler's
/// refusal (as FaultLines).
struct TreeFault {
  char text[240]{};
  std::size_t size = 0;

  [[nodiscard]] constexpr bool none() const noexcept { return size == 0; }
  [[nodiscard]] constexpr std::string_view view() const noexcept { return {text, size}; }
};

namespace detail {

// A name as a string, copied a character at a time: the string's constructor from a pointer
// compares it with null, which is not a constant expression for a name computed into a
// template's variable while the sanitizers instrument the build.
constexpr std::string text(std::string_view name) {
  std::string out;
  for (const char c : name) out += c;
  return out;
}

// The commands from the root down to the one being checked, deep enough to name a command one
// level deeper than the parser follows.
struct Chain {
  const Command* link[max_depth + 1]{};
  std::size_t size = 0;

  [[nodiscard]] constexpr Chain below(const Command& sub) const {
    Chain chain = *this;
    chain.link[chain.size++] = &sub;
    return chain;
  }
  [[nodiscard]] constexpr const Command& command() const { return *link[size - 1]; }
  // Written only for a fault: a sound tree is checked without building text.
  [[nodiscard]] constexpr std::string path() const {
    return CommandPath::of(std::span<const Command* const>(link, size)).text();
  }
};

constexpr bool declares(const Command& command, std::string_view id) {
  for (const Arg& arg : command.args)
    if (arg.id == id) return true;
  return false;
}

constexpr std::string check_subcommands(const Chain& chain) {
  const auto subs = chain.command().subcommands;
  for (std::size_t a = 0; a < subs.size(); ++a) {
    if (subs[a].name.empty()) return chain.path() + ": a subcommand has no name";
    for (std::size_t n = 0; n <= subs[a].aliases.size(); ++n) {
      const std::string_view word = n == 0 ? subs[a].name : subs[a].aliases[n - 1];
      const auto sub_path = [&] { return chain.below(subs[a]).path(); };
      if (word == builtins::help_command.name)
        return sub_path() + ": the name " + text(word) + " is the built-in help subcommand";
      for (std::size_t b = 0; b < a; ++b)
        if (subs[b].answers_to(word))
          return sub_path() + ": the name " + text(word) + " is also a name of " +
                 chain.below(subs[b]).path();
      for (std::size_t k = n + 1; k <= subs[a].aliases.size(); ++k)
        if (subs[a].aliases[k - 1] == word)
          return sub_path() + ": the name " + text(word) + " is given twice";
    }
  }
  return {};
}

constexpr std::string check_default(const Arg& arg) {
  if (!arg.default_value || (arg.kind != ValueKind::u64 && arg.kind != ValueKind::u32)) return {};
  std::uint64_t number = 0;
  if (parse_decimal(*arg.default_value, max_of(arg.kind), number) == NumberError::none) return {};
  return "the default " + text(*arg.default_value) + " is not a number of its kind";
}

constexpr std::string check_args(const Chain& chain) {
  const Command& command = chain.command();
  const auto args = command.args;
  if (args.size() > max_args)
    return chain.path() + ": argument " + text(args[max_args].id) + ": a command has at most " +
           numerals::decimal(max_args) + " arguments";
  const Arg* optional_positional = nullptr;
  const Arg* list_positional = nullptr;
  for (std::size_t a = 0; a < args.size(); ++a) {
    const Arg& arg = args[a];
    if (arg.id.empty()) return chain.path() + ": argument number " + numerals::decimal(a + 1) + " has no id";
    const auto at = [&] { return chain.path() + ": argument " + text(arg.id) + ": "; };
    for (std::size_t b = 0; b < a; ++b) {
      if (args[b].id == arg.id) return at() + "the id is declared twice";
      if (!arg.long_name.empty() && args[b].long_name == arg.long_name)
        return at() + "the long flag --" + text(arg.long_name) + " is also the flag of argument " +
               text(args[b].id);
      if (arg.short_name != '\0' && args[b].short_name == arg.short_name)
        return at() + "the short flag -" + std::string(1, arg.short_name) + " is also the flag of argument " +
               text(args[b].id);
    }
    if (arg.long_name == builtins::help_long || arg.long_name == builtins::version_long)
      return at() + "the long flag --" + text(arg.long_name) + " is a built-in flag";
    if (arg.short_name == builtins::help_short || arg.short_name == builtins::version_short)
      return at() + "the short flag -" + std::string(1, arg.short_name) + " is a built-in flag";
    for (const std::string_view other : arg.conflicts)
      if (!declares(command, other))
        return at() + "it conflicts with " + text(other) + ", which the command does not declare";
    // The parser records a value unless the action is set_true, and a boolean is read as
    // "given or not": a boolean that took a value would accept `--flag word`.
    if (arg.kind == ValueKind::boolean && arg.action != Action::set_true)
      return at() + "a boolean takes no value, so its action is set_true";
    if (arg.kind != ValueKind::boolean && arg.action == Action::set_true)
      return at() + "a flag that is only set is a boolean";
    if (arg.multiple && arg.action != Action::append)
      return at() + "a positional that takes several words keeps them all, so its action is append";
    if (arg.action == Action::append && arg.kind != ValueKind::text)
      return at() + "an argument that keeps every value holds text";
    if (arg.takes_value() && arg.value_name.empty()) return at() + "it takes a value but has no value name";
    if (auto fault = check_default(arg); !fault.empty()) return at() + fault;
    if (arg.trailing && !(arg.is_positional() && arg.multiple))
      return at() + "only a positional that takes a list can be trailing";
    if (!arg.is_positional()) continue;
    if (!arg.takes_value())
      return at() + "a positional takes a value, so it cannot be a flag that is only set";
    if (list_positional != nullptr)
      return at() + "a positional comes after " + text(list_positional->id) +
             ", which takes every word that is left";
    if (arg.required && optional_positional != nullptr)
      return at() + "a required positional comes after the optional positional " +
             text(optional_positional->id);
    if (!arg.required) optional_positional = &arg;
    if (arg.multiple) list_positional = &arg;
  }
  return {};
}

// The fault of the tree below the last command of `chain`, or nothing. The root is level 1.
constexpr std::string check_command(const Chain& chain) {
  if (chain.size > max_depth)
    return chain.path() + ": commands nest deeper than " + numerals::decimal(max_depth) + " levels";
  if (auto fault = check_subcommands(chain); !fault.empty()) return fault;
  if (auto fault = check_args(chain); !fault.empty()) return fault;
  const Command& command = chain.command();
  for (const Group& group : command.groups) {
    for (const std::string_view member : group.members)
      if (!declares(command, member))
        return chain.path() + ": group " + text(group.id) + " lists " + text(member) +
               ", which the command does not declare";
    // Matching neither requires nor excludes anything by a group, so a group may not declare
    // that it does.
    if (group.required)
      return chain.path() + ": group " + text(group.id) + " is required, which matching does not enforce";
    if (!group.multiple)
      return chain.path() + ": group " + text(group.id) +
             " admits one member only, which matching does not enforce";
  }
  for (const Command& sub : command.subcommands)
    if (auto fault = check_command(chain.below(sub)); !fault.empty()) return fault;
  return {};
}

constexpr std::string tree_fault_text(const Command& root) { return check_command(Chain{}.below(root)); }

}  // namespace detail

/// A fault as the compiler shows it in its refusal, whole under both g++ and clang: lines of
/// `width` characters, at most 10, which hold any fault of up to 240 characters (a TreeFault).
// clang cuts a character array of more than 36 characters after 34, shows an array as text only
// when it holds no NUL before its last element (so each line is padded with spaces to its full
// width), and shows no more than 10 elements of any array. Lines break after a word where that
// leaves at least 24 characters on the line.
struct FaultLines {
  static constexpr std::size_t width = 34;
  char line[10][width + 1]{};

  [[nodiscard]] constexpr bool none() const noexcept { return line[0][0] == '\0'; }
};

/// `fault` in lines, broken after words; empty lines when it is empty.
[[nodiscard]] constexpr FaultLines fault_lines(std::string_view fault) {
  FaultLines out{};
  std::string_view rest = fault;
  for (auto& line : out.line) {
    if (rest.empty()) break;
    std::size_t take = rest.size();
    if (take > FaultLines::width) {
      const std::size_t space = rest.rfind(' ', FaultLines::width);
      take = space != std::string_view::npos && space >= 24 ? space : FaultLines::width;
    }
    for (std::size_t i = 0; i < FaultLines::width; ++i) line[i] = i < take ? rest[i] : ' ';
    line[FaultLines::width] = '\0';
    rest.remove_prefix(take);
    if (rest.starts_with(' ')) rest.remove_prefix(1);
  }
  return out;
}

/// True when `Fault` holds no fault; otherwise the build stops, and the compiler's message shows
/// the fault: `static_assert(cmdline::no_fault<cmdline::fault_lines(text)>())`.
// Instantiated with the fault as its template argument, so the compiler's refusal shows it:
// "In instantiation of 'consteval bool cmdline::no_fault() [with FaultLines Fault =
// FaultLines{char [10][35]{"<command>: argument <id>: <rule>", "<rule, continued>"}}]'" (g++),
// "static assertion failed due to requirement 'cmdline::FaultLines{{"<command>: ...",
// ...}}.none()'" (clang).
template <FaultLines Fault>
consteval bool no_fault() {
  static_assert(Fault.none(), "the tree breaks the rule its FaultLines show");
  return Fault.none();
}

/// The first rule the tree below `root` breaks, or none. Usable while compiling and at run time.
[[nodiscard]] constexpr TreeFault find_tree_fault(const Command& root) {
  const std::string text = detail::tree_fault_text(root);
  TreeFault fault{};
  for (const char c : text)
    if (fault.size < sizeof fault.text - 1) fault.text[fault.size++] = c;
  return fault;
}

/// True when the tree below `Root` keeps every rule; otherwise the build stops with the fault.
template <const Command& Root>
[[nodiscard]] consteval bool check_tree() {
  return no_fault<fault_lines(find_tree_fault(Root).view())>();
}

}  // namespace cmdline
