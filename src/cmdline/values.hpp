#pragma once
// Conversions a value goes through before it is recorded: the same for a word from the
// command line and for a declared default.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cmdline/command.hpp"

namespace cmdline {

/// Why parse_decimal refused a word, or `none`.
enum class NumberError : std::uint8_t { none, empty, invalid_digit, too_large };

/// Reads `word` as a number the way the parser reads a value of a numeric kind: plain decimal
/// digits only (no sign, no blank, no base prefix; leading zeros are allowed), at most `max`.
/// `out` is set only when the answer is `none`. Usable while compiling, so that a declared
/// default is checked before any parse.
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

/// The largest value of a numeric kind: that of `u32` for ValueKind::u32, that of `u64` otherwise.
[[nodiscard]] constexpr std::uint64_t max_of(ValueKind kind) noexcept {
  return kind == ValueKind::u32 ? std::uint64_t{UINT32_MAX} : std::uint64_t{UINT64_MAX};
}

}  // namespace cmdline
