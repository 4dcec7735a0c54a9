#include "cmdline/plain_text.hpp"

#include <cstdint>
#include <cstring>

namespace cmdline::detail {

namespace {

// Where the first byte below the blank lies in `text` from `at` on, or text.size(). Read eight
// bytes at a time: descriptions are mostly sentences of printable characters.
std::size_t next_control(std::string_view text, std::size_t at) noexcept {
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

}  // namespace

bool has_line_break(std::string_view text) noexcept {
  for (std::size_t at = next_control(text, 0); at < text.size(); at = next_control(text, at + 1))
    if (breaks_a_line(text[at])) return true;
  return false;
}

void append_on_one_line(std::string& out, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t at = next_control(text, 0); at < text.size(); at = next_control(text, at + 1)) {
    if (!breaks_a_line(text[at])) continue;
    out.append(text.substr(start, at - start)).push_back(' ');
    start = at + 1;
  }
  out.append(text.substr(start));
}

}  // namespace cmdline::detail
