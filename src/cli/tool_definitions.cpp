// The tool definitions, written as a JsonTree so that properties keep the order of the
// record's fields. Every property comes from a field's view and the argument it
// declares, so a field added to a record reaches its tool with no code here.

#include "cli/tool_definitions.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <variant>

#include "cli/commands.hpp"
#include "cli/json_tree.hpp"

namespace tavrin {

namespace {

using Json = JsonTree;

// A default as the value the field takes: a number for a number, else the text.
Json default_of(FieldType type, std::string_view text) {
  if (type == FieldType::u32 || type == FieldType::u64) {
    std::uint64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
  }
  return text;
}

// No process argument can hold a NUL byte: a text with one validates nowhere, rather than
// failing when the command line is started.
constexpr std::string_view without_nul = "^[^\\u0000]*$";

// The schema of one property: what the parser accepts for the field, and its default.
Json property_schema(const FieldView& field) {
  const cmdline::Arg& arg = *field.arg;
  Json schema = Json::object();
  if (!arg.help.empty()) schema["description"] = arg.help;
  switch (field.type) {
    case FieldType::text:
      schema["type"] = "string";
      schema["pattern"] = without_nul;
      break;
    // A path may not be empty: the parser refuses an empty one as a missing value.
    case FieldType::path:
      schema["type"] = "string";
      schema["pattern"] = without_nul;
      schema["minLength"] = std::uint64_t{1};
      break;
    case FieldType::boolean: schema["type"] = "boolean"; break;
    case FieldType::u32:
      schema["type"] = "integer";
      schema["minimum"] = std::uint64_t{0};
      schema["maximum"] = std::uint64_t{std::numeric_limits<std::uint32_t>::max()};
      break;
    case FieldType::u64:
      schema["type"] = "integer";
      schema["minimum"] = std::uint64_t{0};
      schema["maximum"] = std::numeric_limits<std::uint64_t>::max();
      break;
    case FieldType::texts:
      schema["type"] = "array";
      schema["items"] = Json::object().with("type", "string").with("pattern", without_nul);
      if (arg.required) schema["minItems"] = std::uint64_t{1};
      break;
  }
  // What a field holds when the command line leaves it out, as the record shows it.
  if (arg.default_value) schema["default"] = default_of(field.type, *arg.default_value);
  else if (field.type == FieldType::boolean) schema["default"] = false;
  else if (field.type == FieldType::texts) schema["default"] = Json::array();
  return schema;
}

// "Both given": a flag counts as given only when true.
Json both_given(const RecordView& view, std::string_view a, std::string_view b) {
  Json properties = Json::object();
  for (const FieldView& field : view.fields)
    if (field.name == a || field.name == b)
      properties[field.name] = field.type == FieldType::boolean ? Json::object().with("const", true)
                                                                : Json(true);
  Json required = Json::array();
  required.push_back(a);
  required.push_back(b);
  return Json::object().with("properties", std::move(properties)).with("required", std::move(required));
}

Json input_schema(const RecordView& view) {
  Json properties = Json::object();
  Json required = Json::array();
  Json conflicts = Json::object();
  Json after_earlier = Json::object();
  std::vector<std::string> optional_positionals;
  for (const FieldView& field : view.fields) {
    const std::string_view name = field.name;
    properties[name] = property_schema(field);
    if (field.arg->required) required.push_back(name);
    for (const std::string_view other : field.arg->conflicts)
      conflicts[name].push_back(Json::object().with("not", both_given(view, field.name, other)));
    // Positionals are filled in order: a later one can only be given after every earlier one.
    if (field.form == FieldForm::positional) {
      if (!optional_positionals.empty()) after_earlier[name] = optional_positionals;
      if (!field.arg->required) optional_positionals.emplace_back(name);
    }
  }
  Json schema = Json::object().with("type", "object").with("properties", std::move(properties));
  if (!required.empty()) schema["required"] = required;
  if (!after_earlier.empty()) schema["dependentRequired"] = after_earlier;
  if (!conflicts.empty()) {
    Json dependent = Json::object();
    for (std::size_t at = 0; at < conflicts.size(); ++at) {
      const Json& rules = conflicts.values()[at];
      dependent[conflicts.names()[at]] = rules.size() == 1 ? rules.values()[0]
                                                           : Json::object().with("allOf", rules);
    }
    schema["dependentSchemas"] = dependent;
  }
  schema["additionalProperties"] = false;
  return schema;
}

// A record's fields as an argument object: an absent optional is left out.
Json arguments_of(const RecordView& view) {
  Json arguments = Json::object();
  for (const FieldView& field : view.fields) {
    const std::string_view name = field.name;
    std::visit(
        [&](const auto& value) {
          using T = std::remove_cvref_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::string_view>) arguments[name] = value;
          else if constexpr (std::is_same_v<T, std::span<const std::string>>)
            arguments[name] = Json(std::vector<std::string>(value.begin(), value.end()));
          else if constexpr (!std::is_same_v<T, std::monostate>) arguments[name] = value;
        },
        field.value);
  }
  return arguments;
}

Json meta_of(const RecordView& view) {
  Json positionals = Json::array();
  Json options = Json::object();
  for (const FieldView& field : view.fields) {
    if (field.form == FieldForm::positional) positionals.push_back(field.name);
    else options[field.name] = field.long_flag;
  }
  Json command = Json::array();
  for (const std::string_view word : view.command) command.push_back(word);
  return Json::object()
      .with("tavrin/command", std::move(command))
      .with("tavrin/positionals", std::move(positionals))
      .with("tavrin/options", std::move(options));
}

}  // namespace

std::vector<Commands> tool_records() {
  std::vector<Commands> records;
  for (Commands& record : one_record_per_command())
    if (!view_of(record).hidden) records.push_back(std::move(record));
  return records;
}

std::expected<std::string, std::string> tool_definitions(std::span<const Example> examples) {
  // Each example's record, parsed once; they are matched to their tools by command words.
  std::vector<Commands> example_records;
  for (const Example& example : examples) {
    auto record = record_of(example);
    if (!record) return std::unexpected(record.error());
    example_records.push_back(std::move(*record));
  }

  Json tools = Json::array();
  for (const Commands& record : tool_records()) {
    const RecordView view = view_of(record);
    Json schema = input_schema(view);
    Json shown = Json::array();
    for (const Commands& example : example_records) {
      const RecordView example_view = view_of(example);
      if (example_view.command == view.command) shown.push_back(arguments_of(example_view));
    }
    if (!shown.empty()) schema["examples"] = std::move(shown);
    tools.push_back(Json::object()
                        .with("name", tool_name(view.command))
                        .with("description", view.about)
                        .with("inputSchema", std::move(schema))
                        .with("_meta", meta_of(view)));
  }
  return Json::object().with("tools", std::move(tools)).dump(2) + '\n';
}

}  // namespace tavrin
