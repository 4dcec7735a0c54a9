#pragma once
// Plain text as the engine's writers and the programs on it shape names and descriptions: ASCII
// case, the same in every locale and usable while compiling, and a text kept on one line. A
// header alone: each is a few lines, inlined where it is used.

#include <cstddef>
#include <cstdint>
#include <cstring>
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

/// Where the first byte below the blank lies in `text` from `at` on, or text.size(). Read eight
/// bytes at a time: descriptions are mostly sentences of printable characters.
[[nodiscard]] inline std::size_t next_control(std::string_view text, std::size_t at) noexcept {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text.data() + at, 8);
    if (((bytes - ones * ' ') & ~bytes & highs) != 0) break;  // some byte is below ' '
  }
  while (at < text.size() && static_cast<unsigned char>(text[at]) >= ' ') ++at;
  return at;
}

/// Whether `text` holds a byte that breaks a line.
[[nodiscard]] inline bool has_line_break(std::string_view text) noexcept {
  for (std::size_t at = next_control(text, 0); at < text.size(); at = next_control(text, at + 1))
    if (breaks_a_line(text[at])) return true;
  return false;
}

/// Appends `text` on one line: each byte that breaks a line becomes a blank, so a text cannot
/// end a line of its own or split a "name<TAB>description" pair.
inline void append_on_one_line(std::string& out, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t at = next_control(text, 0); at < text.size(); at = next_control(text, at + 1)) {
    if (!breaks_a_line(text[at])) continue;
    out.append(text.substr(start, at - start)).push_back(' ');
    start = at + 1;
  }
  out.append(text.substr(start));
}

}  // namespace cmdline::detail
