#pragma once
// Conversions a value goes through before it is recorded: the same for a word from the
// command line and for a declared default.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/utf8.hpp"  // a text value is checked with is_valid_utf8

namespace cmdline {

/// Appends `number` in decimal: the one writer of numbers, for messages and for whatever else a
/// program writes from its values, and for the tree check while compiling.
constexpr void append_decimal(std::string& out, std::uint64_t number) {
  char digits[20]{};
  std::size_t first = sizeof digits;
  do {
    digits[--first] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  out.append(digits + first, sizeof digits - first);
}

}  // namespace cmdline

namespace cmdline::detail {

enum class NumberError : std::uint8_t { none, empty, invalid_digit, too_large };

/// Plain decimal digits only: no sign, no blank, no base prefix; leading zeros are allowed.
/// Usable while compiling, so that a declared default is checked before any parse.
[[nodiscard]] constexpr NumberError parse_decimal(std::string_view word, std::uint64_t max,
                                                  std::uint64_t& out) noexcept {
  if (word.empty()) return NumberError::empty;
  for (const char c : word)
    if (c < '0' || c > '9') return NumberError::invalid_digit;
  std::uint64_t value = 0;
  for (const char c : word) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (value > (max - digit) / 10) return NumberError::too_large;
    value = value * 10 + digit;
  }
  out = value;
  return NumberError::none;
}

[[nodiscard]] constexpr std::uint64_t max_of(ValueKind kind) noexcept {
  return kind == ValueKind::u32 ? std::uint64_t{UINT32_MAX} : std::uint64_t{UINT64_MAX};
}

}  // namespace cmdline::detail
