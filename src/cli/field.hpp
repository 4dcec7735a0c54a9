#pragma once
// A field of a record, declared once: its name, the member it fills and how it appears on the
// command line. The argument declaration, the reading of its value and its rendering are all
// derived from this one declaration, so grammar and records cannot disagree on a field's kind.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cmdline/command.hpp"

namespace tavrin::detail {

/// A short name computed at compile time and kept in static storage with its field.
struct FixedName {
  std::array<char, 32> data{};
  std::size_t size = 0;
  [[nodiscard]] constexpr std::string_view view() const noexcept { return {data.data(), size}; }
};

/// `reply_to` -> `reply-to`: the long flag of a field.
constexpr FixedName flag_name(std::string_view field) {
  FixedName out{};
  for (const char c : field) out.data.at(out.size++) = c == '_' ? '-' : c;
  return out;
}

/// `session_id` -> `SESSION_ID`: the value name of a field.
constexpr FixedName value_name(std::string_view field) {
  FixedName out{};
  for (const char c : field)
    out.data.at(out.size++) = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return out;
}

/// How each member type is read: its value kind and what an absent value means.
enum class Read : std::uint8_t { required, optional, list, nested };

// Any other type: no field reads it. Its kind and reading are placeholders that nothing uses: a
// field of such a member stops the build at require_field_member's assertion, and a record
// declaring one is walked as though it declared no fields (fields_of, derive_commands.hpp), so
// that the assertion is the only error.
struct NoFieldKind {
  static constexpr auto kind = cmdline::ValueKind::text;
  static constexpr auto read = Read::required;
};
template <class T>
struct FieldKind : NoFieldKind {};
template <>
struct FieldKind<std::string> {
  static constexpr auto kind = cmdline::ValueKind::text;
  static constexpr auto read = Read::required;
};
template <>
struct FieldKind<std::optional<std::string>> {
  static constexpr auto kind = cmdline::ValueKind::text;
  static constexpr auto read = Read::optional;
};
template <>
struct FieldKind<bool> {
  static constexpr auto kind = cmdline::ValueKind::boolean;
  static constexpr auto read = Read::required;
};
template <>
struct FieldKind<std::uint64_t> {
  static constexpr auto kind = cmdline::ValueKind::u64;
  static constexpr auto read = Read::required;
};
template <>
struct FieldKind<std::uint32_t> {
  static constexpr auto kind = cmdline::ValueKind::u32;
  static constexpr auto read = Read::required;
};
template <>
struct FieldKind<std::optional<std::uint64_t>> {
  static constexpr auto kind = cmdline::ValueKind::u64;
  static constexpr auto read = Read::optional;
};
template <>
struct FieldKind<std::optional<std::filesystem::path>> {
  static constexpr auto kind = cmdline::ValueKind::path;
  static constexpr auto read = Read::optional;
};
template <>
struct FieldKind<std::vector<std::string>> {
  static constexpr auto kind = cmdline::ValueKind::text;
  static constexpr auto read = Read::list;
};
/// A union of records, one alternative per subcommand, such as the one `live` holds.
// clang-format off
template <class T>
concept RecordUnion = requires { typename T::variant; } && std::derived_from<T, typename T::variant>;
// clang-format on
template <RecordUnion T>
struct FieldKind<T> {
  static constexpr auto kind = cmdline::ValueKind::text;  // unused: the field is a subcommand
  static constexpr auto read = Read::nested;
};

/// True when a field reads a member of type `T`: the types above.
template <class T>
inline constexpr bool field_reads = !std::is_base_of_v<NoFieldKind, FieldKind<T>>;

enum class Form : std::uint8_t { positional, flag, subcommand };

/// A field of `Record` filling a member of type `T`; `Conflicts` is the number of argument ids
/// it may not be given with.
template <class Record, class T, std::size_t Conflicts = 0>
struct Field {
  using record_type = Record;
  using value_type = T;
  static constexpr cmdline::ValueKind kind = FieldKind<T>::kind;
  static constexpr Read read = FieldKind<T>::read;

  std::string_view name{};
  T Record::*member{};
  Form form{};
  FixedName long_name{};
  FixedName upper_name{};
  char short_name = '\0';
  std::optional<std::string_view> default_value{};
  std::string_view help_text{};
  std::array<std::string_view, Conflicts> conflict_ids{};
  bool is_trailing = false;

  /// The default, given as text and converted like a word from the command line.
  constexpr Field defaults(std::string_view text) const {
    Field f = *this;
    f.default_value = text;
    return f;
  }
  constexpr Field help(std::string_view text) const {
    Field f = *this;
    f.help_text = text;
    return f;
  }
  constexpr Field short_flag(char letter) const {
    Field f = *this;
    f.short_name = letter;
    return f;
  }
  /// The ids of the arguments it may not be given with, in addition to any given before.
  // clang-format off
  template <class... Ids>
    requires(sizeof...(Ids) != 0 && (std::convertible_to<Ids, std::string_view> && ...))
  constexpr Field<Record, T, Conflicts + sizeof...(Ids)> conflicts_with(Ids... ids) const {
    // clang-format on
    std::array<std::string_view, Conflicts + sizeof...(Ids)> all{};
    std::size_t n = 0;
    for (const std::string_view id : conflict_ids) all[n++] = id;
    ((all[n++] = std::string_view(ids)), ...);
    return {.name = name,
            .member = member,
            .form = form,
            .long_name = long_name,
            .upper_name = upper_name,
            .short_name = short_name,
            .default_value = default_value,
            .help_text = help_text,
            .conflict_ids = all,
            .is_trailing = is_trailing};
  }
  /// After its first value, every later word joins the list, words starting with "-" included.
  constexpr Field trailing() const {
    Field f = *this;
    f.is_trailing = true;
    return f;
  }

  /// The argument this field declares; it views this field, so the field must be static.
  [[nodiscard]] constexpr cmdline::Arg arg() const {
    return cmdline::Arg{
        .id = name,
        .long_name = form == Form::flag ? long_name.view() : std::string_view{},
        .short_name = short_name,
        .value_name = upper_name.view(),
        .kind = kind,
        .action = kind == cmdline::ValueKind::boolean ? cmdline::Action::set_true
                  : read == Read::list                ? cmdline::Action::append
                                                      : cmdline::Action::set,
        .multiple = read == Read::list,
        .trailing = is_trailing,
        .required = read == Read::required && kind != cmdline::ValueKind::boolean && !default_value,
        .default_value = default_value,
        .conflicts = std::span<const std::string_view>(conflict_ids.data(), Conflicts),
        .help = help_text,
    };
  }
};

// Stops the build at a field of a member no field reads; the compiler names the member's type
// (g++ in the line above the assertion, clang in the assertion's own line). The assertion stands
// in a function of its own rather than in Field, since clang takes a class whose assertion
// failed for broken and reports every use of it again.
template <class T>
constexpr void require_field_member() {
  static_assert(field_reads<T>,
                "a record member is one of the field kinds: std::string, std::optional<std::string>, bool, "
                "std::uint64_t, std::uint32_t, std::optional<std::uint64_t>, "
                "std::optional<std::filesystem::path>, std::vector<std::string>, or a union of records "
                "(a subcommand)");
}

/// A field filled by a word in its turn among the command's positionals.
template <class Record, class T>
constexpr Field<Record, T> positional(T Record::*member, std::string_view name) {
  require_field_member<T>();
  return {.name = name, .member = member, .form = Form::positional, .upper_name = value_name(name)};
}

/// A field filled by `--name` (a boolean field: the flag alone; others: the flag and a value).
template <class Record, class T>
constexpr Field<Record, T> flag(T Record::*member, std::string_view name) {
  require_field_member<T>();
  return {.name = name,
          .member = member,
          .form = Form::flag,
          .long_name = flag_name(name),
          .upper_name = value_name(name)};
}

/// A field filled by the subcommand given below the command.
template <class Record, class T>
constexpr Field<Record, T> subcommand(T Record::*member, std::string_view name) {
  require_field_member<T>();
  return {.name = name, .member = member, .form = Form::subcommand};
}

/// What a command says about itself, beside its fields.
struct CommandInfo {
  /// Left out, the command is named after its record in kebab case (`ListWorking` is
  /// `list-working`); given, it is that name after a `_`: a loop the tool spawns itself.
  std::string_view name{};
  std::string_view about{};
  std::span<const std::string_view> aliases{};
  bool hidden = false;
  bool subcommand_required = false;
  bool help_when_empty = false;
};

/// The name the compiler gives `T` in a function's signature, with the type's namespaces.
template <class T>
consteval std::string_view signature_of() {
  return __PRETTY_FUNCTION__;
}

/// A record's name as its struct spells it (`ListWorking` for commands::ListWorking), read from
/// the compiler's name of the type, so that the name is written once, in the struct.
template <class Record>
consteval FixedName make_record_name() {
  // "... signature_of() [with T = tavrin::commands::ListWorking]" (GCC), "[T = ...]" (Clang).
  constexpr std::string_view signature = signature_of<Record>();
  constexpr std::size_t start = signature.find("T = ") + 4;
  constexpr std::string_view qualified = signature.substr(start,
                                                          signature.find_first_of(";]", start) - start);
  constexpr std::size_t colons = qualified.rfind("::");
  constexpr std::string_view name = colons == std::string_view::npos ? qualified
                                                                     : qualified.substr(colons + 2);
  FixedName out{};
  for (const char c : name) out.data.at(out.size++) = c;
  return out;
}

template <class Record>
inline constexpr FixedName record_name = make_record_name<Record>();

/// `ListWorking` -> `list-working`: the command name of a record.
constexpr FixedName kebab_name(std::string_view record) {
  FixedName out{};
  for (const char c : record) {
    const bool upper = c >= 'A' && c <= 'Z';
    if (upper && out.size != 0) out.data.at(out.size++) = '-';
    out.data.at(out.size++) = upper ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

/// Specialised once per record: `info` (a CommandInfo) and `fields` (a tuple of Field).
template <class Record>
struct Declaration;

}  // namespace tavrin::detail
