#include "cmdline/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace cmdline {

namespace {

std::uint64_t load8(const char* at) noexcept {
  std::uint64_t chunk;
  std::memcpy(&chunk, at, sizeof chunk);
  return chunk;
}

std::uint32_t load4(const char* at) noexcept {
  std::uint32_t chunk;
  std::memcpy(&chunk, at, sizeof chunk);
  return chunk;
}

// True when no byte has its high bit set, read a machine word at a time; the last read
// overlaps the one before it rather than going byte by byte.
bool is_ascii(std::string_view bytes) noexcept {
  const char* const p = bytes.data();
  const std::size_t n = bytes.size();
  if (n >= 8) {
    std::uint64_t seen = load8(p + n - 8);
    for (std::size_t i = 0; i + 8 <= n; i += 8) seen |= load8(p + i);
    return (seen & 0x8080808080808080u) == 0;
  }
  if (n >= 4) return ((load4(p) | load4(p + n - 4)) & 0x80808080u) == 0;
  unsigned char seen = 0;
  for (std::size_t i = 0; i < n; ++i) seen |= static_cast<unsigned char>(p[i]);
  return (seen & 0x80u) == 0;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) noexcept {
  // Command lines are mostly ASCII, which needs no decoding.
  if (is_ascii(bytes)) return true;
  while (!bytes.empty()) {
    const Utf8Sequence sequence = decode_utf8(bytes);
    if (!sequence.valid) return false;
    bytes.remove_prefix(sequence.length);
  }
  return true;
}

std::size_t display_width(std::string_view text) noexcept {
  std::size_t width = 0;
  while (!text.empty()) {
    const Utf8Sequence sequence = decode_utf8(text);
    width += sequence.valid ? 1 : sequence.length;
    text.remove_prefix(sequence.length);
  }
  return width;
}

}  // namespace cmdline
