#include "cli/canonical_words.hpp"

#include "numerals/numerals.hpp"

namespace tavrin {

namespace {

// The value's words as a positional takes them: one per value, none when absent.
void append_values(std::vector<std::string>& words, const FieldValue& value) {
  if (const auto* text = std::get_if<std::string_view>(&value)) words.emplace_back(*text);
  else if (const auto* number = std::get_if<std::uint64_t>(&value))
    words.push_back(numerals::decimal(*number));
  else if (const auto* list = std::get_if<std::span<const std::string>>(&value))
    words.insert(words.end(), list->begin(), list->end());
}

void append_flag(std::vector<std::string>& words, const FieldView& field) {
  // The value rides in the flag's own word, so no value can be taken for a flag or for `--`.
  const auto with_value = [&](std::string_view value) {
    std::string word = "--";
    word += field.arg->long_name;
    word += '=';
    word += value;
    words.push_back(std::move(word));
  };
  if (const auto* on = std::get_if<bool>(&field.value)) {
    if (*on) words.push_back("--" + std::string(field.arg->long_name));
  } else if (const auto* text = std::get_if<std::string_view>(&field.value)) {
    with_value(*text);
  } else if (const auto* number = std::get_if<std::uint64_t>(&field.value)) {
    with_value(numerals::decimal(*number));
  } else if (const auto* list = std::get_if<std::span<const std::string>>(&field.value)) {
    for (const std::string& value : *list) with_value(value);
  }
}

bool has_value(const FieldValue& value) {
  if (std::holds_alternative<std::monostate>(value)) return false;
  if (const auto* list = std::get_if<std::span<const std::string>>(&value)) return !list->empty();
  return true;
}

}  // namespace

std::vector<std::string> canonical_words(const RecordView& record) {
  std::vector<std::string> words(record.command.begin(), record.command.end());
  bool any_positional = false;
  for (const FieldView& field : record.fields) {
    if (!field.arg->is_positional()) append_flag(words, field);
    else any_positional = any_positional || has_value(field.value);
  }
  if (!any_positional) return words;
  // After `--` every word is a positional's value, however it starts.
  words.emplace_back("--");
  for (const FieldView& field : record.fields)
    if (field.arg->is_positional()) append_values(words, field.value);
  return words;
}

std::vector<std::string> canonical_words(const Commands& command) {
  return canonical_words(view_of(command));
}

}  // namespace tavrin
