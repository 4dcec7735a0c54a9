/*
 * Supplies the names and short texts that accompany a refusal, looked up or cut from existing
 * strings. Both kind lookups index one table by the enumerator's value, and a compile-time check
 * holds that table to the enumeration's order. The program name is a view into the path given or
 * into the command tree, so it lives no longer than its source.
 */
#include "cmdline/error.hpp"

#include <iterator>
#include <ostream>

#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

struct KindName {
  ErrorKind kind;
  std::string_view code;   // as written in code: "InvalidUtf8"
  std::string_view kebab;  // for programs: "invalid-utf-8"
};

// The one place the kinds' names are written, in the order of ErrorKind.
constexpr KindName kind_names[] = {
    {ErrorKind::MissingRequiredArgument, "MissingRequiredArgument", "missing-required-argument"},
    {ErrorKind::MissingSubcommand, "MissingSubcommand", "missing-subcommand"},
    {ErrorKind::InvalidSubcommand, "InvalidSubcommand", "invalid-subcommand"},
    {ErrorKind::UnknownArgument, "UnknownArgument", "unknown-argument"},
    {ErrorKind::ValueValidation, "ValueValidation", "value-validation"},
    {ErrorKind::InvalidValue, "InvalidValue", "invalid-value"},
    {ErrorKind::TooManyValues, "TooManyValues", "too-many-values"},
    {ErrorKind::ArgumentConflict, "ArgumentConflict", "argument-conflict"},
    {ErrorKind::InvalidUtf8, "InvalidUtf8", "invalid-utf-8"},
    {ErrorKind::DisplayHelp, "DisplayHelp", "display-help"},
    {ErrorKind::DisplayHelpOnMissing, "DisplayHelpOnMissing", "display-help-on-missing"},
    {ErrorKind::DisplayVersion, "DisplayVersion", "display-version"},
};
constexpr std::size_t kind_count = std::size(kind_names);

constexpr bool in_kind_order() {
  for (std::size_t i = 0; i < kind_count; ++i)
    if (kind_names[i].kind != static_cast<ErrorKind>(i)) return false;
  // The loop alone would pass a table cut short at its end; this ties the last row to the last
  // enumerator. A kind added after DisplayVersion must be named here too.
  return kind_names[kind_count - 1].kind == ErrorKind::DisplayVersion;
}
static_assert(in_kind_order(), "kind_names lists every ErrorKind once, in the enumeration's order");

}  // namespace

std::string_view kebab_name(ErrorKind kind) noexcept {
  const auto i = static_cast<std::size_t>(kind);
  return i < kind_count ? kind_names[i].kebab : "unknown";
}

std::string_view to_string(ErrorKind kind) noexcept {
  const auto i = static_cast<std::size_t>(kind);
  return i < kind_count ? kind_names[i].code : "Unknown";
}

std::string_view program_name(const Command& root, std::string_view program_path) noexcept {
  const auto slash = program_path.rfind('/');
  // "/usr/bin/tool" gives "tool"; "bin/" gives an empty name, which falls back to the root's
  // below.
  const auto last = slash == std::string_view::npos ? program_path : program_path.substr(slash + 1);
  if (last.empty() || !is_valid_utf8(last)) return root.name;
  // A control character (C0, DEL or C1) would reach a terminal raw from a usage line.
  for (std::size_t i = 0; i < last.size(); ++i) {
    const auto byte = static_cast<unsigned char>(last[i]);
    // U+0080 to U+009F are encoded as C2 80 to C2 9F, while C2 A0, the no-break space, passes.
    // Valid UTF-8 has C2 only as a lead byte, so the check above must come first.
    const bool c1 = byte == 0xC2 && i + 1 < last.size() && static_cast<unsigned char>(last[i + 1]) < 0xA0;
    if (byte < 0x20 || byte == 0x7F || c1) return root.name;
  }
  return last;
}

std::string_view kept_program_name(const Command& root, std::string_view program_path) noexcept {
  const std::string_view name = program_name(root, program_path);
  return name == root.name ? std::string_view{} : name;
}

std::string suggested_word(const Refusal& refusal) {
  const std::string_view name = refusal.context.suggestion;
  if (name.empty()) return {};
  // Flags are suggested by their long name, which the tree keeps without its dashes.
  std::string word(refusal.kind == ErrorKind::UnknownArgument ? "--" : "");
  // With UnknownArgument "timeout" becomes "--timeout"; with InvalidSubcommand "send" stays as it
  // is.
  word += name;
  return word;
}

std::ostream& operator<<(std::ostream& out, ErrorKind kind) { return out << to_string(kind); }

}  // namespace cmdline
