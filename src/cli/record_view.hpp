#pragma once
// A uniform view of a parsed record: the words of its command and each argument field with its
// value, in declaration order. Writers that treat every field alike (the JSON of a record, its
// canonical words, tool definitions) read this view, so a field added to a record reaches them
// with no further code.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/effect.hpp"
#include "cli/tool_name.hpp"
#include "cmdline/command.hpp"

namespace tavrin {

struct Commands;

/// A field's value, viewed in the record: absent, a flag's state, a number, the bytes of a text
/// or a path, or a list of texts.
using FieldValue =
    std::variant<std::monostate, bool, std::uint64_t, std::string_view, std::span<const std::string>>;

/// One argument field of a record: the argument it declares, which says everything about the
/// field but its value (its id is the field's name; its form, kind, default and conflicts), and
/// the value.
struct FieldView {
  const cmdline::Arg* arg{};  ///< static, in the command tree
  FieldValue value{};         ///< std::monostate when an optional field is absent
  /// What giving it adds to its command's effect: only reading on this machine, nothing, for
  /// most fields.
  Effect raise = Effect::reads(Reach::own_machine);

  /// The field's name, `reply_to`: its argument's id.
  [[nodiscard]] std::string_view name() const noexcept { return arg->id; }
};

/// A record as its command's words and its argument fields; it views the record it was made
/// from, which must outlive it.
struct RecordView {
  std::vector<std::string_view> command{};  ///< the command's words, `{"live", "start"}`
  std::string_view about{};                 ///< the about text of the last command word
  bool hidden = false;                      ///< hidden at any level of its path
  Effect effect = Effect::unknown();        ///< what running the last command word does, no field raising it
  Caller caller = Caller::anyone;           ///< who runs it: other than anyone at any level of its path
  std::string_view stdin_body{};    ///< what the last command word reads from standard input, if anything
  bool waits = false;               ///< the last command word may wait for something outside the call
  std::vector<FieldView> fields{};  ///< argument fields of every level, in order
};

/// The command's words and each argument field of the record, in declaration order.
[[nodiscard]] RecordView view_of(const Commands& command);
/// A view of a temporary would dangle as soon as it is made.
RecordView view_of(const Commands&& command) = delete;

/// What this very call does: its command's effect with that of each field it gives which raises it
/// (a flag set, a value present, a list not empty).
[[nodiscard]] Effect effect_of_call(const RecordView& record) noexcept;

/// The largest effect any call of the record's command can have: its effect with that of every
/// field that raises it.
[[nodiscard]] Effect largest_effect(const RecordView& record) noexcept;

/// The tool name of a record's command; none for a hidden command, nor for one that only the
/// agent host's hooks or tavrin itself run.
[[nodiscard]] std::optional<std::string> tool_of(const RecordView& record);

/// One record of every command a parse can yield, fields at their defaults, in the order of the
/// tree: each top-level command, with `live` once per subcommand; hidden ones included.
[[nodiscard]] std::vector<Commands> one_record_per_command();

}  // namespace tavrin
