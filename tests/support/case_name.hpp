#pragma once
// Names of parameterised test cases made from the command line each one checks, so that ctest
// and --gtest_list_tests say which line a case is about, the same in every build, and short
// enough that a ctest line fits a terminal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace test_support {

/// The words joined by "_": letters and digits kept, a flag's leading dashes dropped, "=" written
/// "eq", any other run of ASCII one "_", and each byte beyond ASCII "x" and two hex digits. An
/// empty word reads "empty", "-" and "--" read "dash" and "dashdash", and no words at all
/// "nothing". A name longer than `limit` (at least 8) is cut and ends in four hex digits of a
/// hash of it.
template <class Words>
[[nodiscard]] std::string case_name(const Words& words, std::size_t limit = 32) {
  std::string name;
  const auto separate = [&name] {
    if (!name.empty() && name.back() != '_') name += '_';
  };
  for (const std::string_view word : words) {
    separate();
    if (word.empty()) name += "empty";
    else if (word == "-") name += "dash";
    else if (word == "--") name += "dashdash";
    const std::size_t first = word.starts_with("--") ? 2 : word.starts_with('-') ? 1 : 0;
    for (const char c : word.substr(first)) {
      const auto byte = static_cast<unsigned char>(c);
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        name += c;
      } else if (c == '=') {
        separate();
        name += "eq_";
      } else if (byte >= 0x80) {
        name += 'x';
        name += "0123456789ABCDEF"[byte >> 4];
        name += "0123456789ABCDEF"[byte & 0xF];
      } else {
        separate();
      }
    }
  }
  if (name.empty()) name = "nothing";
  while (name.size() > 1 && name.back() == '_') name.pop_back();
  if (name.size() <= limit) return name;
  // Cut, with four hex digits of a hash of the whole name, so that lines alike in their first
  // words keep names of their own.
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  name.resize(limit - 5);
  while (name.size() > 1 && name.back() == '_') name.pop_back();
  name += '_';
  for (int shift = 12; shift >= 0; shift -= 4) name += "0123456789abcdef"[(hash >> shift) & 0xF];
  return name;
}

}  // namespace test_support
