#pragma once
// The match result: per command level, the values recorded for each argument id and the
// subcommand chosen below it. Values are taken out by id and kind; each can be taken once.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"

namespace cmdline {

class Matches;
struct SubcommandMatch;

/// The values recorded at one command level. Borrows from its Matches.
///
/// Asking for an id the command does not declare, or in another kind than declared, is a
/// programming fault: the process stops with a diagnostic naming the id.
class ArgMatches {
 public:
  [[nodiscard]] const Command& command() const noexcept;
  /// The primary name of the subcommand recorded below this level, if any.
  [[nodiscard]] std::optional<std::string_view> subcommand_name() const noexcept;
  /// Takes the recorded subcommand with its own matches; later calls find none.
  [[nodiscard]] std::optional<SubcommandMatch> remove_subcommand() noexcept;

  // One value (or the default; a flag not given is false), or nothing when none is recorded.
  [[nodiscard]] std::optional<std::string> take_text(std::string_view id);
  [[nodiscard]] std::optional<bool> take_bool(std::string_view id);
  [[nodiscard]] std::optional<std::uint64_t> take_u64(std::string_view id);
  [[nodiscard]] std::optional<std::uint32_t> take_u32(std::string_view id);
  [[nodiscard]] std::optional<std::filesystem::path> take_path(std::string_view id);
  /// Every text recorded for a list argument, in the order given; empty when none.
  [[nodiscard]] std::vector<std::string> take_texts(std::string_view id);

 private:
  friend class Matches;
  ArgMatches(Matches& owner, std::uint32_t level) noexcept : owner_(&owner), level_(level) {}

  struct Found;
  [[nodiscard]] Found take(std::string_view id, ValueKind kind, bool list);

  Matches* owner_;
  std::uint32_t level_;
};

struct SubcommandMatch {
  std::string_view name;
  ArgMatches matches;
};

/// Everything a successful parse recorded. Text values view the parsed words, which must
/// outlive it.
class Matches {
 public:
  [[nodiscard]] ArgMatches root() noexcept { return {*this, 0}; }

  // Filled by the parser, level by level: a level's values are recorded before its subcommand.
  void reserve(std::size_t values) { values_.reserve(values); }
  void begin_level(const Command& command);
  void record(std::uint32_t arg, std::string_view text, std::uint64_t number);

 private:
  friend class ArgMatches;
  struct Level {
    const Command* command;
    std::uint32_t first_value;
    std::uint32_t end_value;
    bool removed;
  };
  struct Value {
    std::uint32_t arg;
    bool taken;
    std::string_view text;
    std::uint64_t number;  // numbers and flags (1 for a flag that was given)
  };
  std::vector<Level> levels_;
  std::vector<Value> values_;
};

namespace detail {
/// Stops the program: a grammar and the code reading its matches disagree.
[[noreturn]] void programming_fault(std::string_view id, std::string_view what) noexcept;
}  // namespace detail

}  // namespace cmdline
