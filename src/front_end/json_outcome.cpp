/*
 * Turns a parse result into one JSON object together with its stream and exit status. A parsed
 * command and an error take separate paths, but both write through a json::Writer into a local
 * string, which is moved out once the object is closed. Text that is not UTF-8 is handled by its
 * role: in a field of the record it replaces the whole answer with an error, while a word merely
 * echoed, or a repair, is left out. Warnings and repairs are worked out again from the original
 * words.
 */
#include "front_end/json_outcome.hpp"

#include <algorithm>

#include "cli/canonical_words.hpp"
#include "cli/record_view.hpp"
#include "cmdline/repair.hpp"
#include "cmdline/utf8.hpp"
#include "cmdline/warning.hpp"
#include "json/writer.hpp"
#include "record_json/arguments.hpp"

namespace tavrin {

namespace {

using cmdline::is_valid_utf8;

// The first field whose value JSON cannot carry exactly, if any: texts are UTF-8 by the time
// they are parsed, paths need not be.
const FieldView* unrepresentable_field(const RecordView& record) {
  // Only single texts and lists of texts are examined; other kinds of value are passed over. The
  // pointer returned leads into the record, which must outlive its use.
  for (const FieldView& field : record.fields) {
    if (const auto* text = std::get_if<std::string_view>(&field.value); text && !is_valid_utf8(*text))
      return &field;
    if (const auto* list = std::get_if<std::span<const std::string>>(&field.value))
      for (const std::string& text : *list)
        if (!is_valid_utf8(text)) return &field;
  }
  return nullptr;
}

// A repair is useful only as a whole line, so one bad word rules out all of it.
bool all_utf8(const std::vector<std::string>& line) {
  return std::ranges::all_of(line, [](const std::string& word) { return is_valid_utf8(word); });
}

// The words of an accepted line that the grammar took otherwise than they read, if any: what
// each became and why, and the line that says what it reads where one edit gives it.
void write_warnings(json::Writer& json, std::span<const std::string_view> words) {
  // The warnings point at arguments in this tree, so it has to stay alive until their ids are
  // written below.
  const cmdline::Command root = Cli::build_command();
  const auto warnings = cmdline::warnings(root, words);
  // Leaving before the key is written keeps an empty `warnings` array out of the object.
  if (warnings.empty()) return;
  json.key("warnings").begin_array();
  for (const cmdline::Warning& warning : warnings) {
    json.begin_object().key("kind").string(cmdline::kebab_name(warning.kind));
    json.key("word_index").number(warning.word_index);
    // Without the word, `word_index` still tells which one is meant.
    if (is_valid_utf8(warning.word)) json.key("word").string(warning.word);
    if (warning.taken_by != nullptr) json.key("field").string(warning.taken_by->id);
    if (warning.flag != nullptr) json.key("flag").string(warning.flag->id);
    json.key("message").string(cmdline::render_warning(warning));
    if (warning.repair && all_utf8(*warning.repair)) {
      json.key("repair").begin_array();
      for (const std::string& word : *warning.repair) json.string(word);
      json.end_array();
    }
    json.end_object();
  }
  json.end_array();
}

Outcome record_outcome(const Commands& command, std::span<const std::string_view> words) {
  const RecordView record = view_of(command);
  std::string out;
  json::Writer json(out);
  // Checked before any output, since a half-written object could not be turned into an error.
  if (const FieldView* field = unrepresentable_field(record)) {
    std::string message = "the value of ";
    message += field->name();
    message += " is not valid UTF-8, which JSON cannot carry exactly";
    json.begin_object().key("error").begin_object();
    json.key("kind").string("unrepresentable-value").key("message").string(message);
    json.key("field").string(field->name()).end_object().end_object();
    return {Outcome::Stream::err, unrepresentable_status, line(std::move(out))};
  }
  json.begin_object().key("tool");
  // The key is written either way, with null for a command that has no tool.
  if (const auto tool = tool_of(record)) json.string(*tool);
  else json.null();
  json.key("command").begin_array();
  for (const std::string_view word : record.command) json.string(word);
  // A key is now waiting for its value, so the arguments must be written next; the same holds for
  // `effect` below.
  json.end_array().key("arguments");
  write_arguments(json, record);
  json.key("argv").begin_array();
  for (const std::string& word : canonical_words(record)) json.string(word);
  json.end_array().key("effect");
  write_hints(json, effect_of_call(record));
  write_warnings(json, words);
  json.end_object();
  return {Outcome::Stream::out, 0, line(std::move(out))};
}

// The repairs of a refusal that JSON carries exactly: those whose words are all UTF-8.
void write_repairs(json::Writer& json, const ParseError& error, std::span<const std::string_view> words) {
  const cmdline::Command root = Cli::build_command();
  auto repairs = cmdline::repairs(root, words, error);
  std::erase_if(repairs, [](const std::vector<std::string>& line) { return !all_utf8(line); });
  if (repairs.empty()) return;
  json.key("repairs").begin_array();
  for (const auto& line : repairs) {
    json.begin_array();
    for (const std::string& word : line) json.string(word);
    json.end_array();
  }
  json.end_array();
}

Outcome error_outcome(const ParseError& error, std::span<const std::string_view> words) {
  std::string out;
  json::Writer json(out);
  // Help and version arrive as errors but are answers to a request, hence stdout and status 0.
  // Help shown because nothing was given is not such a request and goes on to the refusal.
  if (cmdline::is_requested_display(error.kind)) {
    json.begin_object().key("display").string(error.kind == ErrorKind::DisplayHelp ? "help" : "version");
    json.key("text").string(error.message);
    write_warnings(json, words);
    json.end_object();
    return {Outcome::Stream::out, 0, line(std::move(out))};
  }
  const cmdline::ErrorContext& context = error.context;
  json.begin_object().key("error").begin_object();
  json.key("kind").string(cmdline::kebab_name(error.kind)).key("message").string(error.message);
  // Tests whether an index is present, not its value, so index 0 would still be written.
  if (context.word_index) {
    json.key("word_index").number(*context.word_index);
    if (is_valid_utf8(context.word)) json.key("word").string(context.word);
  }
  // An argument's id is its record field's name.
  const auto [first, second] = context.args;
  // A second argument implies a first, which is read here without a test of its own.
  if (second != nullptr) json.key("fields").begin_array().string(first->id).string(second->id).end_array();
  else if (first != nullptr) json.key("field").string(first->id);
  if (!context.suggestion.empty()) json.key("suggestion").string(cmdline::suggested_word(error));
  write_repairs(json, error, words);
  json.end_object().end_object();
  return {Outcome::Stream::err, 2, line(std::move(out))};
}

}  // namespace

// The words must be the ones that were parsed: warnings match them again, and repairs are built
// from them and the error.
Outcome present_json(const std::expected<Cli, ParseError>& parsed, std::span<const std::string_view> words) {
  if (!parsed) return error_outcome(parsed.error(), words);
  return record_outcome(parsed->parsed_command(), words);
}

}  // namespace tavrin
