/*
 * Appends text to the caller's string, putting escape sequences around it only when styles are on,
 * so both forms carry the same words.
 */
#include "cmdline/presentation.hpp"

#include "cmdline/text_escape.hpp"

namespace cmdline {

std::string_view style_start(Tone tone) noexcept {
  switch (tone) {
    case Tone::error: return "\x1b[1;31m";   // bold red
    case Tone::tip: return "\x1b[1;32m";     // bold green
    case Tone::word: return "\x1b[33m";      // yellow
    case Tone::heading: return "\x1b[1;4m";  // bold, underlined
    case Tone::name: return "\x1b[1m";       // bold
  }
  // Only a value outside the enumerators gets here; its empty view adds nothing.
  return {};
}

StyledText& StyledText::begin(Tone tone) {
  if (styled_) out_ += style_start(tone);
  return *this;
}

// The sequence resets every style at once, so after a nested begin the first end also stops the
// outer tone.
StyledText& StyledText::end() {
  if (styled_) out_ += style_end;
  return *this;
}

StyledText& StyledText::styled(Tone tone, std::string_view text) {
  begin(tone);
  out_ += text;
  return end();
}

StyledText& StyledText::single_quoted_escaped(std::string_view word) {
  begin(Tone::word);
  out_ += '\'';
  append_escaped(out_, word);
  out_ += '\'';
  return end();
}

StyledText& StyledText::single_quoted(std::string_view text) {
  begin(Tone::word);
  out_ += '\'';
  out_ += text;
  out_ += '\'';
  return end();
}

}  // namespace cmdline
