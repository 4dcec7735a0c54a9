#pragma once
// Plain text as the engine's writers and the programs on it shape names and descriptions: ASCII
// case, the same in every locale and usable while compiling, and a text kept on one line.

#include <cstddef>
#include <string>
#include <string_view>

namespace cmdline::detail {

[[nodiscard]] constexpr bool is_ascii_lower(char c) noexcept { return c >= 'a' && c <= 'z'; }
[[nodiscard]] constexpr bool is_ascii_upper(char c) noexcept { return c >= 'A' && c <= 'Z'; }

/// `c` in capitals when it is an ASCII small letter, else `c` as it is.
[[nodiscard]] constexpr char to_ascii_upper(char c) noexcept {
  return is_ascii_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

/// `c` as a small letter when it is an ASCII capital, else `c` as it is.
[[nodiscard]] constexpr char to_ascii_lower(char c) noexcept {
  return is_ascii_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

/// True for the bytes that break a line or a field separated by tabs: tab, CR and LF.
[[nodiscard]] constexpr bool breaks_a_line(char c) noexcept { return c == '\t' || c == '\r' || c == '\n'; }

/// Whether `text` holds a byte that breaks a line.
[[nodiscard]] bool has_line_break(std::string_view text) noexcept;

/// Appends `text` on one line: each byte that breaks a line becomes a blank, so a text cannot
/// end a line of its own or split a "name<TAB>description" pair.
void append_on_one_line(std::string& out, std::string_view text);

}  // namespace cmdline::detail
