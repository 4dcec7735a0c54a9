/*
 * Maps the text of TAVRIN_FORMAT to a format by exact, case-sensitive comparison, and builds the
 * refusal for a value that matches none.
 */
#include "front_end/format.hpp"

#include <cstring>

#include "cmdline/text_escape.hpp"

namespace tavrin {

std::optional<Format> format_named(const char* value) noexcept {
  // Null must be ruled out before the first character is read or strcmp is called.
  if (value == nullptr || value[0] == '\0') return Format::text;
  if (std::strcmp(value, "json") == 0) return Format::json;
  return std::nullopt;
}

Outcome unknown_format(std::string_view value) {
  std::string text = "tavrin: TAVRIN_FORMAT ";
  // The value comes from the environment, so it is escaped to keep control bytes out of the
  // message.
  text += cmdline::double_quoted_escaped(value);
  text += " names no output format; accepted values: \"json\", or unset or empty for text\n";
  return {Outcome::Stream::err, unknown_format_status, std::move(text)};
}

}  // namespace tavrin
