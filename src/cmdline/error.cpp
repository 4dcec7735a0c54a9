#include "cmdline/error.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <ostream>

#include "cmdline/text_escape.hpp"

namespace cmdline {

namespace {

struct KindName {
  ErrorKind kind;
  std::string_view kebab;
};

// The one place the kinds' names are written, in the order of ErrorKind.
constexpr KindName kind_names[] = {
    {ErrorKind::MissingRequiredArgument, "missing-required-argument"},
    {ErrorKind::MissingSubcommand, "missing-subcommand"},
    {ErrorKind::InvalidSubcommand, "invalid-subcommand"},
    {ErrorKind::UnknownArgument, "unknown-argument"},
    {ErrorKind::ValueValidation, "value-validation"},
    {ErrorKind::InvalidValue, "invalid-value"},
    {ErrorKind::TooManyValues, "too-many-values"},
    {ErrorKind::ArgumentConflict, "argument-conflict"},
    {ErrorKind::InvalidUtf8, "invalid-utf-8"},
    {ErrorKind::DisplayHelp, "display-help"},
    {ErrorKind::DisplayHelpOnMissing, "display-help-on-missing"},
    {ErrorKind::DisplayVersion, "display-version"},
};
constexpr std::size_t kind_count = std::size(kind_names);

constexpr bool in_kind_order() {
  for (std::size_t i = 0; i < kind_count; ++i)
    if (kind_names[i].kind != static_cast<ErrorKind>(i)) return false;
  return kind_names[kind_count - 1].kind == ErrorKind::DisplayVersion;
}
static_assert(in_kind_order(), "kind_names lists every ErrorKind once, in the enumeration's order");

// The names as written in code follow from those: each word capitalised, the '-' dropped
// ("invalid-utf-8" is "InvalidUtf8"). Made while compiling, into one array of characters.
constexpr std::size_t code_names_size = [] {
  std::size_t size = 0;
  for (const KindName& entry : kind_names) size += entry.kebab.size() - std::ranges::count(entry.kebab, '-');
  return size;
}();

struct CodeNames {
  std::array<char, code_names_size> text{};
  std::array<std::size_t, kind_count + 1> start{};  // name i is text[start[i], start[i + 1])
};

constexpr CodeNames code_names = [] {
  CodeNames names;
  std::size_t size = 0;
  for (std::size_t i = 0; i < kind_count; ++i) {
    names.start[i] = size;
    bool word_start = true;
    for (const char c : kind_names[i].kebab) {
      if (c == '-') {
        word_start = true;
        continue;
      }
      names.text[size++] = word_start && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      word_start = false;
    }
  }
  names.start[kind_count] = size;
  return names;
}();

}  // namespace

std::string_view kebab_name(ErrorKind kind) noexcept {
  const auto i = static_cast<std::size_t>(kind);
  return i < kind_count ? kind_names[i].kebab : "unknown";
}

std::string_view to_string(ErrorKind kind) noexcept {
  const auto i = static_cast<std::size_t>(kind);
  if (i >= kind_count) return "Unknown";
  return {code_names.text.data() + code_names.start[i], code_names.start[i + 1] - code_names.start[i]};
}

std::string suggested_word(const ParseError& error) {
  const std::string_view name = error.context.suggestion;
  if (name.empty()) return {};
  // Flags are suggested by their long name, which the tree keeps without its dashes.
  std::string word(error.kind == ErrorKind::UnknownArgument ? "--" : "");
  word += name;
  return word;
}

std::ostream& operator<<(std::ostream& out, ErrorKind kind) { return out << to_string(kind); }

std::ostream& operator<<(std::ostream& out, const ParseError& error) {
  return out << "ParseError { kind: " << error.kind << ", message: " << double_quoted_escaped(error.message)
             << " }";
}

}  // namespace cmdline
