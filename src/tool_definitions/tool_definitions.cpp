// The tool definitions, written member by member in the order of the record's fields. Every
// property comes from a field's argument, so a field added to a record reaches its tool with no
// code here.

#include "tool_definitions/tool_definitions.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

#include "cli/commands.hpp"
#include "cli/record_view.hpp"
#include "cmdline/plain_text.hpp"
#include "cmdline/values.hpp"
#include "json/writer.hpp"
#include "record_json/arguments.hpp"

namespace tavrin {

namespace {

using cmdline::Arg;
using cmdline::ValueKind;

// No process argument can hold a NUL byte: a text with one validates nowhere, rather than
// failing when the command line is started.
constexpr std::string_view without_nul = "^[^\\u0000]*$";

// The property under which a tool is given what its command reads from standard input; no field
// is named so (the grammar holds it while compiling).
constexpr std::string_view stdin_property = "stdin";

bool is_list(const Arg& arg) { return arg.action == cmdline::Action::append; }
bool is_number(const Arg& arg) { return arg.kind == ValueKind::u32 || arg.kind == ValueKind::u64; }

// The schema of one property: what the parser accepts for the field, and its default.
void write_property(json::Writer& json, const Arg& arg) {
  json.begin_object();
  if (!arg.help.empty()) json.key("description").string(arg.help);
  if (is_list(arg)) {
    json.key("type").string("array");
    json.key("items")
        .begin_object()
        .key("type")
        .string("string")
        .key("pattern")
        .string(without_nul)
        .end_object();
    if (arg.required) json.key("minItems").number(1);
  } else {
    switch (arg.kind) {
      case ValueKind::text: json.key("type").string("string").key("pattern").string(without_nul); break;
      // A path may not be empty: the parser refuses an empty one as a missing value.
      case ValueKind::path:
        json.key("type").string("string").key("pattern").string(without_nul).key("minLength").number(1);
        break;
      case ValueKind::boolean: json.key("type").string("boolean"); break;
      case ValueKind::u32:
      case ValueKind::u64:
        json.key("type").string("integer").key("minimum").number(0);
        json.key("maximum").number(cmdline::max_of(arg.kind));
        break;
    }
  }
  // What a field holds when the command line leaves it out, as the record shows it.
  if (arg.default_value && is_number(arg)) {
    std::uint64_t number = 0;
    (void)cmdline::parse_decimal(*arg.default_value, cmdline::max_of(arg.kind), number);
    json.key("default").number(number);
  } else if (arg.default_value) {
    json.key("default").string(*arg.default_value);
  } else if (arg.kind == ValueKind::boolean) {
    json.key("default").boolean(false);
  } else if (is_list(arg)) {
    json.key("default").begin_array().end_array();
  }
  json.end_object();
}

// "Both given": a flag counts as given only when true.
void write_both_given(json::Writer& json, const RecordView& view, std::string_view a, std::string_view b) {
  json.begin_object().key("properties").begin_object();
  for (const FieldView& field : view.fields) {
    if (field.name() != a && field.name() != b) continue;
    json.key(field.name());
    if (field.arg->kind == ValueKind::boolean) json.begin_object().key("const").boolean(true).end_object();
    else json.boolean(true);
  }
  json.end_object().key("required").begin_array().string(a).string(b).end_array().end_object();
}

// What the parser refuses beyond each property alone: positionals given without the optional
// ones before them (they would take their places), and flags given together that conflict.
void write_dependencies(json::Writer& json, const RecordView& view) {
  const auto is_optional_positional = [](const FieldView& field) {
    return field.arg->is_positional() && !field.arg->required;
  };
  bool any = false;
  for (auto field = view.fields.begin(); field != view.fields.end(); ++field) {
    if (!field->arg->is_positional() || std::none_of(view.fields.begin(), field, is_optional_positional))
      continue;
    if (!any) json.key("dependentRequired").begin_object();
    any = true;
    json.key(field->name()).begin_array();
    for (auto earlier = view.fields.begin(); earlier != field; ++earlier)
      if (is_optional_positional(*earlier)) json.string(earlier->name());
    json.end_array();
  }
  if (any) json.end_object();

  any = false;
  for (const FieldView& field : view.fields) {
    const auto conflicts = field.arg->conflicts;
    if (conflicts.empty()) continue;
    if (!any) json.key("dependentSchemas").begin_object();
    any = true;
    json.key(field.name());
    if (conflicts.size() > 1) json.begin_object().key("allOf").begin_array();
    for (const std::string_view other : conflicts) {
      json.begin_object().key("not");
      write_both_given(json, view, field.name(), other);
      json.end_object();
    }
    if (conflicts.size() > 1) json.end_array().end_object();
  }
  if (any) json.end_object();
}

void write_input_schema(json::Writer& json, const RecordView& view, std::span<const Commands> examples) {
  json.begin_object().key("type").string("object").key("properties").begin_object();
  bool any_required = false;
  for (const FieldView& field : view.fields) {
    json.key(field.name());
    write_property(json, *field.arg);
    any_required = any_required || field.arg->required;
  }
  // Not a field: what the command reads from standard input, any text (a pipe carries U+0000).
  if (!view.stdin_body.empty())
    json.key(stdin_property)
        .begin_object()
        .key("description")
        .string(view.stdin_body)
        .key("type")
        .string("string")
        .end_object();
  json.end_object();
  if (any_required) {
    json.key("required").begin_array();
    for (const FieldView& field : view.fields)
      if (field.arg->required) json.string(field.name());
    json.end_array();
  }
  write_dependencies(json, view);
  json.key("additionalProperties").boolean(false);
  bool any_example = false;
  for (const Commands& example : examples) {
    const RecordView example_view = view_of(example);
    if (example_view.command != view.command) continue;
    if (!any_example) json.key("examples").begin_array();
    any_example = true;
    write_arguments(json, example_view);
  }
  if (any_example) json.end_array();
  json.end_object();
}

// What a program needs to write the command line of a call and to run it: the command's words,
// the positionals in order, each flag field's long flag; whether it reads standard input and
// under which property, whether it may wait; and what its arguments add to its effect.
void write_meta(json::Writer& json, const RecordView& view) {
  json.begin_object().key("tavrin/command").begin_array();
  for (const std::string_view word : view.command) json.string(word);
  json.end_array().key("tavrin/positionals").begin_array();
  for (const FieldView& field : view.fields)
    if (field.arg->is_positional()) json.string(field.name());
  json.end_array().key("tavrin/options").begin_object();
  for (const FieldView& field : view.fields)
    if (!field.arg->is_positional()) json.key(field.name()).string("--" + std::string(field.arg->long_name));
  json.end_object();
  if (!view.stdin_body.empty()) json.key("tavrin/stdin").string(stdin_property);
  if (view.waits) json.key("tavrin/waits").boolean(true);
  // Where arguments raise the command's effect: that of a call without any of them, and of a call
  // with each (the annotations being that of a call with all).
  const auto raises = [](const FieldView& field) { return field.raise != Effect::reads(Reach::own_machine); };
  if (std::ranges::any_of(view.fields, raises)) {
    json.key("tavrin/effect");
    write_hints(json, view.effect);
    json.key("tavrin/raises").begin_object();
    for (const FieldView& field : view.fields) {
      if (!raises(field)) continue;
      json.key(field.name());
      write_hints(json, view.effect.with(field.raise));
    }
    json.end_object();
  }
  json.end_object();
}

// For people: the command's words with their `-` as blanks, the words of the levels joined by
// ": ", the first letter upper case (`live amend-signoff` is "Live: amend signoff").
std::string title_of(const RecordView& view) {
  std::string title;
  for (const std::string_view word : view.command) {
    if (!title.empty()) title += ": ";
    for (const char c : word) title += c == '-' ? ' ' : c;
  }
  if (!title.empty()) title[0] = cmdline::detail::to_ascii_upper(title[0]);
  return title;
}

}  // namespace

std::vector<Commands> tool_records() {
  std::vector<Commands> records;
  for (Commands& record : one_record_per_command())
    if (tool_of(view_of(record))) records.push_back(std::move(record));
  return records;
}

std::string tool_definitions(std::span<const Commands> examples) {
  std::string out;
  json::Writer json(out, 2);
  json.begin_object().key("tools").begin_array();
  for (const Commands& record : tool_records()) {
    const RecordView view = view_of(record);
    json.begin_object().key("name").string(tool_name(view.command)).key("title").string(title_of(view));
    json.key("description").string(view.about);
    json.key("inputSchema");
    write_input_schema(json, view, examples);
    json.key("annotations");
    write_hints(json, largest_effect(view));
    json.key("_meta");
    write_meta(json, view);
    json.end_object();
  }
  json.end_array().end_object();
  out += '\n';
  return out;
}

}  // namespace tavrin
