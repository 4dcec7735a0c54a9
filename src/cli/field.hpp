#pragma once
// A field of a record, declared once: its name, the member it fills and how it appears on the
// command line. A record's declaration is a constant array of fields; the argument declarations
// and the record's table (record_table.hpp), through which its values are read, rendered and
// viewed, are both made from it, so grammar and records cannot disagree on a field.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/effect.hpp"
#include "cli/record_table.hpp"
#include "cmdline/command.hpp"
#include "cmdline/plain_text.hpp"

namespace tavrin {
struct LiveCommands;
}  // namespace tavrin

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
  for (const char c : field) out.data.at(out.size++) = cmdline::detail::to_ascii_upper(c);
  return out;
}

/// Whether a member of type T is one a field fills: only the types below are, each with its
/// MemberType (the constructors of Member).
template <class T>
struct FieldKind {
  static constexpr bool supported = false;
};
struct SupportedKind {
  static constexpr bool supported = true;
};
template <>
struct FieldKind<std::string> : SupportedKind {};
template <>
struct FieldKind<std::optional<std::string>> : SupportedKind {};
template <>
struct FieldKind<bool> : SupportedKind {};
template <>
struct FieldKind<std::uint64_t> : SupportedKind {};
template <>
struct FieldKind<std::uint32_t> : SupportedKind {};
template <>
struct FieldKind<std::optional<std::uint64_t>> : SupportedKind {};
template <>
struct FieldKind<std::optional<std::filesystem::path>> : SupportedKind {};
template <>
struct FieldKind<std::vector<std::string>> : SupportedKind {};
template <>
struct FieldKind<LiveCommands> : SupportedKind {};

// A member of any other type stops the build here, with this one error; the line above it names
// the type. (An assertion in a function, unlike one in a class, leaves the compiler no further
// error to give.)
template <class Kind>
consteval void require_a_field_kind() {
  static_assert(Kind::supported,
                "a record member is one of the field kinds: std::string, std::optional<std::string>, bool, "
                "std::uint64_t, std::uint32_t, std::optional<std::uint64_t>, "
                "std::optional<std::filesystem::path>, std::vector<std::string>, or LiveCommands "
                "(the subcommands of `live`)");
}

/// A pointer to a member of Record, of one of the member types, with the type it points to.
template <class Record>
struct Member {
  MemberType type = MemberType::text;
  union {
    std::string Record::*text = nullptr;
    std::optional<std::string> Record::*optional_text;
    bool Record::*boolean;
    std::uint64_t Record::*u64;
    std::uint32_t Record::*u32;
    std::optional<std::uint64_t> Record::*optional_u64;
    std::optional<std::filesystem::path> Record::*optional_path;
    std::vector<std::string> Record::*texts;
    LiveCommands Record::*live_commands;
  };

  constexpr Member() noexcept = default;
  // clang-format off
  constexpr Member(std::string Record::*m) noexcept : type(MemberType::text), text(m) {}
  constexpr Member(std::optional<std::string> Record::*m) noexcept : type(MemberType::optional_text), optional_text(m) {}
  constexpr Member(bool Record::*m) noexcept : type(MemberType::boolean), boolean(m) {}
  constexpr Member(std::uint64_t Record::*m) noexcept : type(MemberType::u64), u64(m) {}
  constexpr Member(std::uint32_t Record::*m) noexcept : type(MemberType::u32), u32(m) {}
  constexpr Member(std::optional<std::uint64_t> Record::*m) noexcept : type(MemberType::optional_u64), optional_u64(m) {}
  constexpr Member(std::optional<std::filesystem::path> Record::*m) noexcept : type(MemberType::optional_path), optional_path(m) {}
  constexpr Member(std::vector<std::string> Record::*m) noexcept : type(MemberType::texts), texts(m) {}
  constexpr Member(LiveCommands Record::*m) noexcept : type(MemberType::live_commands), live_commands(m) {}
  // clang-format on

  /// The member in `record`.
  [[nodiscard]] constexpr void* in(Record& record) const noexcept {
    switch (type) {
      case MemberType::text: return &(record.*text);
      case MemberType::optional_text: return &(record.*optional_text);
      case MemberType::boolean: return &(record.*boolean);
      case MemberType::u64: return &(record.*u64);
      case MemberType::u32: return &(record.*u32);
      case MemberType::optional_u64: return &(record.*optional_u64);
      case MemberType::optional_path: return &(record.*optional_path);
      case MemberType::texts: return &(record.*texts);
      case MemberType::live_commands: return &(record.*live_commands);
    }
    return nullptr;
  }
};

// A member of a type no field reads stops the build in require_a_field_kind; it is left empty,
// which spares the compiler any further error.
template <class Record, class T>
constexpr Member<Record> member_of(T Record::*member) noexcept {
  require_a_field_kind<FieldKind<T>>();
  if constexpr (FieldKind<T>::supported) return Member<Record>(member);
  else return {};
}

enum class Form : std::uint8_t { positional, flag, subcommand };

/// How many argument ids one field may conflict with.
inline constexpr std::size_t max_conflicts = 4;

/// A field of `Record`.
template <class Record>
struct Field {
  std::string_view name{};
  Member<Record> member{};
  Form form{};
  char short_name = '\0';
  std::optional<std::string_view> default_value{};
  std::string_view help_text{};
  std::array<std::string_view, max_conflicts> conflict_ids{};
  std::size_t conflict_count = 0;
  bool is_trailing = false;
  /// What giving it adds to its command's effect for the call; only reading on this machine,
  /// nothing, unless the declaration says more.
  Effect raise = Effect::reads(Reach::own_machine);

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
  constexpr Field conflicts_with(Ids... ids) const {
    // clang-format on
    Field f = *this;
    ((f.conflict_ids.at(f.conflict_count++) = std::string_view(ids)), ...);  // at most max_conflicts
    return f;
  }
  /// Given (a flag set, a value present, a list not empty), the call does what its command does
  /// and `effect` as well: the command's effect is that of a call without it.
  constexpr Field raises(Effect effect) const {
    Field f = *this;
    f.raise = effect;
    return f;
  }
  /// After its first value, every later word joins the list, words starting with "-" included.
  constexpr Field trailing() const {
    Field f = *this;
    f.is_trailing = true;
    return f;
  }

  /// The ids of the arguments it may not be given with.
  [[nodiscard]] constexpr std::span<const std::string_view> conflicts() const noexcept {
    return {conflict_ids.data(), conflict_count};
  }
};

/// What an argument views besides the texts its field gives as they are: its long flag and
/// value name, made from the field's name, and the ids it conflicts with. Kept in static storage
/// apart from the fields, so that only what the tree needs is in the program.
struct ArgTexts {
  FixedName long_name{};
  FixedName value_name{};
  std::array<std::string_view, max_conflicts> conflicts{};
  std::size_t conflict_count = 0;
};

template <class Record>
constexpr ArgTexts arg_texts(const Field<Record>& field) {
  ArgTexts texts{.long_name = field.form == Form::flag ? flag_name(field.name) : FixedName{},
                 .value_name = value_name(field.name),
                 .conflict_count = field.conflict_count};
  for (std::size_t k = 0; k < field.conflict_count; ++k) texts.conflicts[k] = field.conflict_ids[k];
  return texts;
}

/// The argument `field` declares; it views `texts`, which must be static.
template <class Record>
constexpr cmdline::Arg make_arg(const Field<Record>& field, const ArgTexts& texts) {
  const MemberType type = field.member.type;
  const bool list = type == MemberType::texts;
  const bool optional = type == MemberType::optional_text || type == MemberType::optional_u64 ||
                        type == MemberType::optional_path;
  const cmdline::ValueKind kind = type == MemberType::boolean ? cmdline::ValueKind::boolean
                                  : type == MemberType::u64 || type == MemberType::optional_u64
                                      ? cmdline::ValueKind::u64
                                  : type == MemberType::u32           ? cmdline::ValueKind::u32
                                  : type == MemberType::optional_path ? cmdline::ValueKind::path
                                                                      : cmdline::ValueKind::text;
  return cmdline::Arg{
      .id = field.name,
      .long_name = texts.long_name.view(),
      .short_name = field.short_name,
      .value_name = texts.value_name.view(),
      .kind = kind,
      .action = kind == cmdline::ValueKind::boolean ? cmdline::Action::set_true
                : list                              ? cmdline::Action::append
                                                    : cmdline::Action::set,
      .multiple = list,
      .trailing = field.is_trailing,
      .required = !optional && !list && kind != cmdline::ValueKind::boolean && !field.default_value,
      .default_value = field.default_value,
      .conflicts = {texts.conflicts.data(), texts.conflict_count},
      .help = field.help_text,
  };
}

/// A field filled by a word in its turn among the command's positionals.
template <class Record, class T>
constexpr Field<Record> positional(T Record::*member, std::string_view name) {
  return {.name = name, .member = member_of(member), .form = Form::positional};
}

/// A field filled by `--name` (a boolean field: the flag alone; others: the flag and a value).
template <class Record, class T>
constexpr Field<Record> flag(T Record::*member, std::string_view name) {
  return {.name = name, .member = member_of(member), .form = Form::flag};
}

/// A field filled by the subcommand given below the command.
template <class Record>
constexpr Field<Record> subcommand(LiveCommands Record::*member, std::string_view name) {
  return {.name = name, .member = member, .form = Form::subcommand};
}

/// What a command says about itself, beside its fields.
struct CommandInfo {
  /// Left out, the command is named after its record in kebab case (`ListWorking` is
  /// `list-working`); given, it is that name after a `_`: a loop the tool spawns itself.
  std::string_view name{};
  std::string_view about{};
  /// What running it does to the world, without any argument that raises it; no default, so
  /// that no command goes without one.
  Effect effect;
  /// What it reads from standard input, as a caller is told it: empty when it reads nothing.
  std::string_view stdin_body{};
  /// It may wait for something outside the call (a message, a reply, a pulse) before it ends.
  bool waits = false;
  /// Given, only the agent host's hooks or tavrin itself run it, and it is offered as no tool.
  Caller caller = Caller::anyone;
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
constexpr FixedName to_kebab_case(std::string_view record) {
  FixedName out{};
  for (const char c : record) {
    if (cmdline::detail::is_ascii_upper(c) && out.size != 0) out.data.at(out.size++) = '-';
    out.data.at(out.size++) = cmdline::detail::to_ascii_lower(c);
  }
  return out;
}

/// Specialised once per record: `info` (a CommandInfo) and, for a record with members, `fields`
/// (a std::array of Field<Record>, one per member, in the members' order).
template <class Record>
struct Declaration;

}  // namespace tavrin::detail
