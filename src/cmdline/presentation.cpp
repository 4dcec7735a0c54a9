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
  return {};
}

StyledText& StyledText::begin(Tone tone) {
  if (spans_ != nullptr) spans_->push_back({noted_size(), noted_size(), tone});
  if (styled_) {
    out_ += style_start(tone);
    escapes_ += style_start(tone).size();
  }
  return *this;
}

StyledText& StyledText::end() {
  if (spans_ != nullptr && !spans_->empty()) spans_->back().end = noted_size();
  if (styled_) {
    out_ += style_end;
    escapes_ += style_end.size();
  }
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
