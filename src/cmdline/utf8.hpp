#pragma once
// UTF-8 as the engine reads it, decoded in one place for every use: checking the words of a
// command line, escaping bytes for diagnostics and writing documents from a tree. Strict: no
// overlong forms, no surrogates, nothing above U+10FFFF. A program that must tell whether a
// text is one the parser would take as text asks the same functions.

#include <cstddef>
#include <string_view>

namespace cmdline {

/// One sequence read from the start of a byte string.
struct Utf8Sequence {
  char32_t code_point;  ///< meaningful only when `valid`
  std::size_t length;   ///< bytes read, at least 1
  bool valid;
};

/// Decodes the sequence at the start of `bytes`, which must not be empty. Ill-formed bytes
/// come back as their maximal subpart: the lead byte and the continuation bytes that still fit
/// a well-formed sequence, so that each run of bad bytes is reported once and no good character
/// after it is swallowed. The bounds of the second byte exclude overlong forms (E0 80..9F,
/// F0 80..8F), surrogates (ED A0..BF) and code points above U+10FFFF (F4 90..BF, F5..FF).
[[nodiscard]] constexpr Utf8Sequence decode_utf8(std::string_view bytes) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1, true};

  std::size_t length = 0;
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
  char32_t code_point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
    if (lead == 0xE0) second_min = 0xA0;
    if (lead == 0xED) second_max = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
    if (lead == 0xF0) second_min = 0x90;
    if (lead == 0xF4) second_max = 0x8F;
  } else {
    return {0, 1, false};  // a continuation byte, C0 and C1 (always overlong) or F5..FF
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {0, i, false};
    const unsigned char next = byte(i);
    if (next < (i == 1 ? second_min : 0x80) || next > (i == 1 ? second_max : 0xBF)) return {0, i, false};
    code_point = code_point << 6 | (next & 0x3F);
  }
  return {code_point, length, true};
}

/// True when every byte belongs to a well-formed sequence.
[[nodiscard]] bool is_valid_utf8(std::string_view bytes) noexcept;

/// Number of code points, counting each byte of an ill-formed sequence as one.
[[nodiscard]] std::size_t display_width(std::string_view text) noexcept;

}  // namespace cmdline
