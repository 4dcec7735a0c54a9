/*
 * Reads an unsigned decimal number no greater than a given maximum, and writes `out` only on
 * success.
 */
#include "cmdline/values.hpp"

namespace cmdline::detail {

NumberError parse_decimal(std::string_view word, std::uint64_t max, std::uint64_t& out) noexcept {
  if (word.empty()) return NumberError::empty;
  std::uint64_t value = 0;
  for (const char c : word) {
    // The whole word is checked first, so a long number with a stray letter is invalid_digit, not
    // too_large.
    if (c < '0' || c > '9') return NumberError::invalid_digit;
  }
  for (const char c : word) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so `value` cannot wrap: with max 255, "256" reaches value 25 and
    // digit 6, and 25 > (255 - 6) / 10 = 24 refuses it.
    if (value > (max - digit) / 10) return NumberError::too_large;
    value = value * 10 + digit;
  }
  out = value;
  return NumberError::none;
}

}  // namespace cmdline::detail
