#pragma once
// The command line of `tavrin`: parse an argument vector into a typed record, or get back a
// ParseError carrying the refusal, or the help or version text that was asked for.

#include <concepts>
#include <cstddef>
#include <expected>
#include <initializer_list>
#include <iterator>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "cli/commands.hpp"
#include "cli/live_commands.hpp"
#include "cli/parse_error.hpp"
#include "cmdline/command.hpp"
#include "cmdline/matches.hpp"
#include "cmdline/presentation.hpp"

namespace tavrin {

/// One word of a command line as parse_argv reads it: anything that converts to
/// std::string_view and outlives the conversion. Words are viewed during the parse, never
/// copied, so a temporary string, whose view would dangle, is not a word.
template <class Word>
concept text = std::convertible_to<Word, std::string_view> &&
    (std::is_reference_v<Word> || std::is_trivially_copyable_v<Word>);

/// An ordered list of texts: a braced list, a container, an array or a span of words.
template <class Words>
concept list_of_texts = requires(const Words& words) {
  std::ranges::begin(words);
  std::ranges::end(words);
  requires text<std::iter_reference_t<decltype(std::ranges::begin(words))>>;
};

/// The record of a whole parse.
struct Cli {
  /// Always present after a successful parse_argv: a bare `tavrin` answers with its help
  /// instead. Absent only in a record from_matches reads out of matches of another tree that
  /// record no command of this grammar. Read it through parsed_command().
  std::optional<Commands> command;

  /// The command of a record parse_argv returned; of a record about to go, the command moved
  /// out of it. Its absence is a programming fault: the program stops with a diagnostic.
  [[nodiscard]] const Commands& parsed_command() const&;
  [[nodiscard]] Commands& parsed_command() &;
  [[nodiscard]] Commands parsed_command() &&;

  /// Parses `args`, any ordered list of texts: `parse_argv({"tavrin", "list"})`, a
  /// std::vector<std::string>, a std::span<const std::string_view>, a std::array<const char*, N>.
  /// args[0] is the program path and is never matched; a null `const char*` is an empty word.
  /// The words are read during the call only, never copied: the record owns copies of the
  /// values it keeps. Never prints, exits or throws: help and version requests come back as
  /// ParseError values of the display kinds. The message is written once, plain;
  /// render_message writes the same error in any other presentation.
  template <list_of_texts Words = std::initializer_list<std::string_view>>
  [[nodiscard]] static std::expected<Cli, ParseError> parse_argv(const Words& args) {
    if constexpr (std::is_convertible_v<const Words&, std::span<const std::string_view>>) {
      return parse_views(args);
    } else {
      std::size_t count = 0;
      if constexpr (requires { std::ranges::size(args); }) count = std::ranges::size(args);
      else
        for (auto word = std::ranges::begin(args); word != std::ranges::end(args); ++word) ++count;
      if (count > few_words) return parse_converted(&args, count, &view_words<Words>);
      // Views of the usual few words, on the caller's stack, written once each.
      union Few {
        Few() noexcept {}
        std::string_view views[few_words];
      } few;
      view_words<Words>(&args, count, few.views);
      return parse_views(std::span<const std::string_view>(few.views, count));
    }
  }

  /// Chooses how the message of a ParseError of `kind` is presented to its reader.
  using PresentationFor = cmdline::Presentation (*)(ErrorKind kind) noexcept;

  /// Parses the arguments of main(), as the overload above; a null argv[i] is an empty word.
  /// When there is a message to write, `presentation_for` (plain when null) chooses its
  /// presentation from the kind, so that it is written once, as its reader gets it.
  [[nodiscard]] static std::expected<Cli, ParseError> parse_argv(int argc, const char* const* argv,
                                                                 PresentationFor presentation_for = nullptr);

  /// The text of a help or refusal that parse_argv returned, in `presentation` (styles, a
  /// terminal's width), written from what the error says: nothing is parsed again.
  [[nodiscard]] static std::string render_message(const ParseError& error,
                                                  const cmdline::Presentation& presentation);

  /// The root command description. The tree is constant data: getting it costs nothing,
  /// allocates nothing and is safe from any thread.
  [[nodiscard]] static cmdline::Command build_command() noexcept;

  /// Reads the record from root matches; the top-level command is taken out of them.
  [[nodiscard]] static std::expected<Cli, ParseError> from_matches(cmdline::ArgMatches matches);

  friend bool operator==(const Cli&, const Cli&) = default;

 private:
  static constexpr std::size_t few_words = 32;

  /// Constructs, in the uninitialised `out`, views of the first `count` words of the list at
  /// `words`.
  using ViewWords = void (*)(const void* words, std::size_t count, std::string_view* out) noexcept;

  [[nodiscard]] static std::expected<Cli, ParseError> parse_views(std::span<const std::string_view> args);
  [[nodiscard]] static std::expected<Cli, ParseError> parse_converted(const void* words, std::size_t count,
                                                                      ViewWords view);

  template <class Words>
  static void view_words(const void* words, std::size_t count, std::string_view* out) noexcept {
    const Words& list = *static_cast<const Words*>(words);
    auto word = std::ranges::begin(list);
    for (std::size_t i = 0; i < count; ++i, ++word) {
      if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(*word)>>)
        ::new (static_cast<void*>(out + i)) std::string_view(*word ? *word : "");
      else ::new (static_cast<void*>(out + i)) std::string_view(*word);
    }
  }
};

}  // namespace tavrin
