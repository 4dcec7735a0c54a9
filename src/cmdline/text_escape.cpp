/*
 * Turns arbitrary bytes into text that shows unprintable content as visible escapes.
 * append_escaped decodes one UTF-8 sequence at a time and picks a form for it: a byte escape when
 * ill-formed, a short escape or the character itself for ASCII, a code point escape for what would
 * not show on its own. double_quoted_escaped wraps that result in quotes.
 */
#include "cmdline/text_escape.hpp"

#include <algorithm>
#include <cstddef>

#include "cmdline/utf8.hpp"
#include "numerals/numerals.hpp"

namespace cmdline {

namespace {

constexpr char32_t kMaxCodePoint = 0x10FFFF;

// The binary search needs `ranges` sorted and free of overlaps.
bool in_ranges(std::span<const detail::CodePointRange> ranges, char32_t c) noexcept {
  // First range whose end is not before c; c is inside it if it has started.
  const auto it = std::ranges::lower_bound(ranges, static_cast<std::uint32_t>(c), {},
                                           &detail::CodePointRange::last);
  return it != ranges.end() && it->first <= c;
}

void append_code_point_escape(std::string& out, char32_t c) {
  out += "\\u{";
  numerals::append_hex(out, static_cast<std::uint32_t>(c), false);
  out += '}';
}

void append_byte_escape(std::string& out, unsigned char byte) {
  out += "\\x";
  numerals::append_hex(out, byte, true, 2);
}

/// Appends one ASCII character, escaped if needed.
void append_ascii(std::string& out, char c) {
  switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\t': out += "\\t"; return;
    case '\r': out += "\\r"; return;
    case '\n': out += "\\n"; return;
    case '\0': out += "\\0"; return;
    default: break;
  }
  if (c >= 0x20 && c <= 0x7E) {
    out += c;
  } else {
    // Reached by DEL (0x7F) and by control characters without a short escape above.
    append_code_point_escape(out, static_cast<unsigned char>(c));
  }
}

}  // namespace

bool is_printable(char32_t c) noexcept {
  if (c < 0x80) {
    return c >= 0x20 && c <= 0x7E;
  }
  return c <= kMaxCodePoint && !in_ranges(detail::not_printable_ranges(), c);
}

bool is_grapheme_extend(char32_t c) noexcept {
  // No ASCII code point is a grapheme extender.
  return c >= 0x80 && c <= kMaxCodePoint && in_ranges(detail::grapheme_extend_ranges(), c);
}

void append_escaped(std::string& out, std::string_view bytes) {
  while (!bytes.empty()) {
    const Utf8Sequence d = decode_utf8(bytes);
    if (!d.valid) {
      // Each bad byte gets its own escape: E2 82 before `A` has length 2, giving two escapes, and
      // `A` is then read normally.
      for (std::size_t i = 0; i < d.length; ++i) {
        append_byte_escape(out, static_cast<unsigned char>(bytes[i]));
      }
    } else if (d.code_point < 0x80) {
      // Extenders such as U+0301 are escaped even where printable, since they would merge with the
      // character before them, even the opening quote.
      append_ascii(out, bytes.front());
    } else if (is_grapheme_extend(d.code_point) || !is_printable(d.code_point)) {
      append_code_point_escape(out, d.code_point);
    } else {
      out.append(bytes.substr(0, d.length));
    }
    // The length is at least 1, even for bad bytes, so the loop ends.
    bytes.remove_prefix(d.length);
  }
}

std::string double_quoted_escaped(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 2);
  out += '"';
  append_escaped(out, bytes);
  out += '"';
  return out;
}

}  // namespace cmdline
