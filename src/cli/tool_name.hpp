#pragma once
// Tool names: the name a host lists a command under, its words flattened into one identifier
// (`live amend-signoff` is `live_amend_signoff`), and the names a host takes. That every visible
// leaf command has one of its own is checked while compiling (cli/check_tool_names.hpp).

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tavrin {

/// The longest tool name a host takes.
inline constexpr std::size_t max_tool_name = 64;

/// The words joined by `_`, every `-` also `_`: `{"live", "amend-signoff"}` is `live_amend_signoff`.
[[nodiscard]] constexpr std::string tool_name(std::span<const std::string_view> words) {
  std::string name;
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (k != 0) name += '_';
    for (const char c : words[k]) name += c == '-' ? '_' : c;
  }
  return name;
}

/// True for a name a host takes: 1 to max_tool_name letters, digits, `_` or `-`.
[[nodiscard]] constexpr bool is_tool_name(std::string_view name) noexcept {
  if (name.empty() || name.size() > max_tool_name) return false;
  for (const char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

}  // namespace tavrin
