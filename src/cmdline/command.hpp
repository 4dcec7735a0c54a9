#pragma once
// Declarations of a command tree: plain constant data, so a whole grammar can live in
// static storage, cost nothing to "build" and be read from any number of threads.

#include <array>
#include <cstddef>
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
  char short_name = '\0';        ///< without the leading "-"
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

/// A named set of argument ids declared with a command, such as the arguments that fill one
/// record. Matching neither requires nor excludes anything by it, and the tree check holds the
/// group to that: it names only arguments the command declares, admits several of them given
/// together (`multiple`) and requires none (`required`).
struct Group {
  std::string_view id{};
  std::span<const std::string_view> members{};
  bool multiple = true;
  bool required = false;
};

/// A constant array viewed in place, for a member that lists its own type. libc++ 16 cannot
/// copy a std::span of a type while that type is still being defined (checking span's range
/// constructor needs the element complete), so Command holds its subcommands in this view.
template <class T>
class ListView {
 public:
  constexpr ListView() noexcept = default;
  // Implicit, as std::span's are, so that `.subcommands = some_array` reads as before.
  template <std::size_t N>
  constexpr ListView(T (&items)[N]) noexcept : data_(items), size_(N) {}
  template <class U, std::size_t N>
  constexpr ListView(const std::array<U, N>& items) noexcept : data_(items.data()), size_(N) {}
  constexpr ListView(T* data, std::size_t size) noexcept : data_(data), size_(size) {}

  [[nodiscard]] constexpr T* begin() const noexcept { return data_; }
  [[nodiscard]] constexpr T* end() const noexcept { return data_ + size_; }
  [[nodiscard]] constexpr T* data() const noexcept { return data_; }
  [[nodiscard]] constexpr std::size_t size() const noexcept { return size_; }
  [[nodiscard]] constexpr bool empty() const noexcept { return size_ == 0; }
  [[nodiscard]] constexpr T& operator[](std::size_t i) const noexcept { return data_[i]; }
  [[nodiscard]] constexpr operator std::span<T>() const noexcept { return {data_, size_}; }

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

/// A command with its arguments and subcommands.
struct Command {
  std::string_view name{};
  std::string_view about{};
  std::string_view version{};  ///< empty: the command has no version flag
  std::span<const Arg> args{};
  std::span<const Group> groups{};
  ListView<const Command> subcommands{};
  std::span<const std::string_view> aliases{};  ///< accepted in place of the name, never shown
  bool hidden = false;                          ///< parsed, but left out of listings
  bool help_when_empty = false;                 ///< nothing given: answer with this command's help
  bool subcommand_required = false;

  [[nodiscard]] constexpr bool has_subcommands() const noexcept { return !subcommands.empty(); }
  [[nodiscard]] constexpr bool answers_to(std::string_view word) const noexcept {
    if (word == name) return true;
    for (std::string_view alias : aliases)
      if (word == alias) return true;
    return false;
  }
};

/// The one visibility rule shared by help, suggestions and completions.
[[nodiscard]] constexpr bool is_listed(const Command& command) noexcept { return !command.hidden; }

}  // namespace cmdline
