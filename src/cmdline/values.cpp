#include "cmdline/values.hpp"

#include <cstring>

namespace cmdline::detail {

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
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    const unsigned char lead = *p;
    if (lead < 0x80) {
      ++p;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;  // bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;   // overlong
      if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;   // overlong
      if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
      return false;
    }
    if (static_cast<std::size_t>(end - p) < length) return false;
    if (p[1] < low || p[1] > high) return false;
    for (std::size_t i = 2; i < length; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    p += length;
  }
  return true;
}

std::size_t display_width(std::string_view text) noexcept {
  std::size_t width = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  return width;
}

NumberError parse_decimal(std::string_view word, std::uint64_t max, std::uint64_t& out) noexcept {
  if (word.empty()) return NumberError::empty;
  std::uint64_t value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return NumberError::invalid_digit;
  }
  for (const char c : word) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (max - digit) / 10) return NumberError::too_large;
    value = value * 10 + digit;
  }
  out = value;
  return NumberError::none;
}

}  // namespace cmdline::detail
