#pragma once
// Reading styled output in tests: the text as a pipe would get it.

#include <string>
#include <string_view>

namespace tavrin::testing_support {

/// The text with every style escape sequence (ESC [ ... m) taken out.
inline std::string without_styles(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
      i = text.find('m', i);
      if (i == std::string_view::npos) break;
      continue;
    }
    plain += text[i];
  }
  return plain;
}

}  // namespace tavrin::testing_support
