// The field view of records, read from the field declarations as rendering is.

#include "cli/record_view.hpp"

#include <type_traits>

#include "cli/commands.hpp"
#include "cli/derive_commands.hpp"
#include "cli/extraction.hpp"
#include "cli/grammar/declarations.hpp"

namespace tavrin {

namespace {

using detail::Form;
using detail::Read;

/// `reply-to` -> `--reply-to`, kept in static storage with its field.
constexpr detail::FixedName dashed(detail::FixedName name) {
  detail::FixedName out{};
  out.data.at(out.size++) = '-';
  out.data.at(out.size++) = '-';
  for (const char c : name.view()) out.data.at(out.size++) = c;
  return out;
}

template <class F>
constexpr FieldType type_of() {
  using cmdline::ValueKind;
  if constexpr (F::read == Read::list) return FieldType::texts;
  else if constexpr (F::kind == ValueKind::text) return FieldType::text;
  else if constexpr (F::kind == ValueKind::path) return FieldType::path;
  else if constexpr (F::kind == ValueKind::boolean) return FieldType::boolean;
  else if constexpr (F::kind == ValueKind::u32) return FieldType::u32;
  else return FieldType::u64;
}

FieldValue value_of(const std::string& text) { return std::string_view(text); }
FieldValue value_of(bool value) { return value; }
FieldValue value_of(std::uint64_t number) { return number; }
FieldValue value_of(std::uint32_t number) { return std::uint64_t{number}; }
FieldValue value_of(const std::filesystem::path& path) { return std::string_view(path.native()); }
FieldValue value_of(const std::vector<std::string>& texts) { return std::span<const std::string>(texts); }
template <class T>
FieldValue value_of(const std::optional<T>& value) {
  return value ? value_of(*value) : FieldValue{};
}

template <class Union>
void add_command(RecordView& view, const Union& command);

template <class Record, std::size_t K>
void add_field(RecordView& view, const Record& record) {
  constexpr const auto& field = std::get<K>(detail::fields_of<Record>);
  using F = std::remove_cvref_t<decltype(field)>;
  if constexpr (F::read == Read::nested) {
    add_command(view, record.*field.member);
  } else {
    static constexpr detail::FixedName long_flag = dashed(field.long_name);
    view.fields.push_back({
        .name = field.name,
        .form = field.form == Form::flag ? FieldForm::flag : FieldForm::positional,
        .long_flag = field.form == Form::flag ? long_flag.view() : std::string_view{},
        .type = type_of<F>(),
        .value = value_of(record.*field.member),
        .arg = &detail::args_of<Record>[detail::arg_position<Record, K>()],
    });
  }
}

template <class Union>
void add_command(RecordView& view, const Union& command) {
  std::visit(
      [&]<class Record>(const Record& record) {
        constexpr const detail::CommandInfo& info = detail::Declaration<Record>::info;
        view.command.push_back(detail::command_name_of<Record>.view());
        view.about = info.about;
        view.hidden = view.hidden || info.hidden;
        [&]<std::size_t... K>(std::index_sequence<K...>) { (add_field<Record, K>(view, record), ...); }
        (std::make_index_sequence<detail::field_count<Record>>{});
      },
      command.as_variant());
}

}  // namespace

RecordView view_of(const Commands& command) {
  RecordView view;
  add_command(view, command);
  return view;
}

std::string tool_name(std::span<const std::string_view> words) {
  std::string name;
  for (const std::string_view word : words) {
    if (!name.empty()) name += '_';
    for (const char c : word) name += c == '-' ? '_' : c;
  }
  return name;
}

std::optional<std::string> tool_of(const RecordView& record) {
  if (record.hidden) return std::nullopt;
  return tool_name(record.command);
}

std::vector<Commands> one_record_per_command() {
  std::vector<Commands> records;
  [&]<class... Top>(std::type_identity<std::variant<Top...>>) {
    (
        [&] {
          if constexpr (std::is_same_v<Top, Commands::Live>) {
            [&]<class... Sub>(std::type_identity<std::variant<Sub...>>) {
              (records.emplace_back(Commands::Live{LiveCommands(std::in_place_type<Sub>)}), ...);
            }(std::type_identity<LiveCommands::variant>{});
          } else {
            records.emplace_back(std::in_place_type<Top>);
          }
        }(),
        ...);
  }(std::type_identity<Commands::variant>{});
  return records;
}

}  // namespace tavrin
