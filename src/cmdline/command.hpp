#pragma once
// Declarations of a command tree: plain constant data, so a whole grammar can live in
// static storage, cost nothing to "build" and be read from any number of threads.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace cmdline {

/// What a value is converted to before it reaches the match result.
enum class ValueKind : std::uint8_t { text, boolean, u64, u32, path };

/// What an occurrence of an argument does to its recorded values.
enum class Action : std::uint8_t {
  set,       ///< one value, given at most once
  set_true,  ///< a flag without value; recorded false when absent
  append,    ///< every value is kept, in order
};

/// One argument of a command: a positional (no long and no short name) or a flag.
struct Arg {
  std::string_view id{};
  std::string_view long_name{};  ///< without the leading "--"
  char short_name = '\0';      ///< without the leading "-"
  std::string_view value_name{};
  ValueKind kind = ValueKind::text;
  Action action = Action::set;
  bool multiple = false;  ///< a positional that takes one or more words
  bool trailing = false;  ///< after its first value, every later word is a value
  bool required = false;
  std::optional<std::string_view> default_value{};  ///< converted like a given value
  std::span<const std::string_view> conflicts{};    ///< ids that may not be given together with it
  std::string_view help{};

  [[nodiscard]] constexpr bool is_positional() const noexcept {
    return long_name.empty() && short_name == '\0';
  }
  [[nodiscard]] constexpr bool takes_value() const noexcept { return action != Action::set_true; }
};

/// A named set of argument ids; kept so that tools can show and check related arguments.
struct Group {
  std::string_view id{};
  std::span<const std::string_view> members{};
  bool multiple = true;
  bool required = false;
};

/// A command with its arguments and subcommands.
struct Command {
  std::string_view name{};
  std::string_view about{};
  std::string_view version{};  ///< empty: the command has no version flag
  std::span<const Arg> args{};
  std::span<const Group> groups{};
  std::span<const Command> subcommands{};
  std::span<const std::string_view> aliases{};  ///< accepted in place of the name, never shown
  bool hidden = false;                        ///< parsed, but left out of listings
  bool help_when_empty = false;               ///< nothing given: answer with this command's help
  bool subcommand_required = false;

  [[nodiscard]] constexpr bool has_subcommands() const noexcept { return !subcommands.empty(); }
  [[nodiscard]] constexpr bool answers_to(std::string_view word) const noexcept {
    if (word == name) return true;
    for (std::string_view alias : aliases)
      if (word == alias) return true;
    return false;
  }
};

}  // namespace cmdline
