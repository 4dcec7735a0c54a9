#pragma once
// Numbers written as digits: the one decimal writer and the one hexadecimal writer, shared by
// every library that writes a number (messages, escapes, JSON, documents). Usable while
// compiling, so that a check of a declaration can name a number in its refusal.

#include <cstddef>
#include <cstdint>
#include <string>

namespace numerals {

/// Appends `number` in decimal: no sign, no separators, no leading zeros.
constexpr void append_decimal(std::string& out, std::uint64_t number) {
  char text[20]{};
  std::size_t first = sizeof text;
  do {
    text[--first] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  out.append(text + first, sizeof text - first);
}

/// `number` in decimal, as append_decimal writes it.
[[nodiscard]] constexpr std::string decimal(std::uint64_t number) {
  std::string out;
  append_decimal(out, number);
  return out;
}

/// Appends `value` in hexadecimal, upper or lower case, with leading zeros up to `min_digits`:
/// the writer behind every escape (`\u{1f600}`, `\x0A`, roff's `\[u00E9]`, JSON's `\u001f`).
constexpr void append_hex(std::string& out, std::uint32_t value, bool upper_case,
                          std::size_t min_digits = 1) {
  const char* const symbols = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
  char text[8]{};
  std::size_t first = sizeof text;
  do {
    text[--first] = symbols[value & 0xF];
    value >>= 4;
  } while (value != 0);
  const std::size_t written = sizeof text - first;
  if (min_digits > written) out.append(min_digits - written, '0');
  out.append(text + first, written);
}

}  // namespace numerals
