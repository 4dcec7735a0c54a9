#include "cmdline/error.hpp"

#include <ostream>

#include "cmdline/text_escape.hpp"

namespace cmdline {

std::string_view to_string(ErrorKind kind) noexcept {
  switch (kind) {
    case ErrorKind::MissingRequiredArgument: return "MissingRequiredArgument";
    case ErrorKind::MissingSubcommand: return "MissingSubcommand";
    case ErrorKind::InvalidSubcommand: return "InvalidSubcommand";
    case ErrorKind::UnknownArgument: return "UnknownArgument";
    case ErrorKind::ValueValidation: return "ValueValidation";
    case ErrorKind::InvalidValue: return "InvalidValue";
    case ErrorKind::TooManyValues: return "TooManyValues";
    case ErrorKind::ArgumentConflict: return "ArgumentConflict";
    case ErrorKind::InvalidUtf8: return "InvalidUtf8";
    case ErrorKind::DisplayHelp: return "DisplayHelp";
    case ErrorKind::DisplayHelpOnMissing: return "DisplayHelpOnMissing";
    case ErrorKind::DisplayVersion: return "DisplayVersion";
  }
  return "Unknown";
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
