#pragma once
// How help, usage lines and refusals meet their reader: plain text wrapped at a fixed width for
// pipes, files and library callers, or styled and wrapped to a terminal's width where a person
// looks. The words are the same either way: removing the styles gives back the plain text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cmdline {

/// Width at which help texts wrap in plain text, and the widest a terminal gets.
inline constexpr std::size_t help_width = 100;
/// The narrowest width help is wrapped to, however narrow the terminal.
inline constexpr std::size_t narrowest_help_width = 40;

/// The part a piece of text plays, which decides its style.
enum class Tone : std::uint8_t {
  error,    ///< the "error:" prefix
  tip,      ///< the "tip:" prefix
  word,     ///< a quoted word of the command line, or a suggested name
  heading,  ///< a section heading such as "Usage:"
  name,     ///< a command or flag name to type as shown
};

/// Styles are on or off, and help wraps at `width` columns.
struct Presentation {
  bool styled = false;
  std::size_t width = help_width;

  /// The plain form, for pipes, files and callers that ask for no other.
  [[nodiscard]] static constexpr Presentation plain() noexcept { return {}; }
  /// The form for a terminal `columns` wide (0 when unknown), with or without styles.
  [[nodiscard]] static constexpr Presentation terminal(bool styled, std::size_t columns) noexcept {
    std::size_t width = columns == 0 ? help_width : columns;
    if (width > help_width) width = help_width;
    if (width < narrowest_help_width) width = narrowest_help_width;
    return {styled, width};
  }

  friend constexpr bool operator==(const Presentation&, const Presentation&) = default;
};

/// The escape sequence that starts `tone`'s style (SGR), and the one that ends every style.
[[nodiscard]] std::string_view style_start(Tone tone) noexcept;
inline constexpr std::string_view style_end = "\x1b[0m";

/// Appends to one string, putting each styled part between its escape sequences when the
/// presentation is styled.
class StyledText {
 public:
  StyledText(std::string& out, const Presentation& presentation) noexcept
      : out_(out), styled_(presentation.styled) {}

  StyledText& plain(std::string_view text) {
    out_ += text;
    return *this;
  }
  StyledText& plain(char c) {
    out_ += c;
    return *this;
  }
  /// `text` in `tone`; the text is the program's own and is written as is.
  StyledText& styled(Tone tone, std::string_view text);
  /// A word of the command line between single quotes, escaped so that no byte of it reaches
  /// a terminal raw, in the word tone.
  StyledText& single_quoted_escaped(std::string_view word);
  /// The program's own text between single quotes, written as is, in the word tone.
  StyledText& single_quoted(std::string_view text);
  /// Starts and ends a tone around text written in between.
  StyledText& begin(Tone tone);
  StyledText& end();

  [[nodiscard]] std::string& out() noexcept { return out_; }

 private:
  std::string& out_;
  bool styled_;
};

}  // namespace cmdline
