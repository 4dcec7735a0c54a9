/*
 * Turns a record's fields, and an effect's properties, into one JSON object each, through a writer
 * the caller owns and may already be in the middle of using. The alternative that a field's
 * variant holds picks the JSON type, and members keep the order of the record's fields.
 */
#include "record_json/arguments.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tavrin {

void write_arguments(json::Writer& json, const RecordView& record) {
  json.begin_object();
  for (const FieldView& field : record.fields) {
    // Must come before the key is written: a key left without a value would keep the writer's
    // `after_key_` set, and the next key would follow with no comma.
    if (std::holds_alternative<std::monostate>(field.value)) continue;
    json.key(field.name());
    if (const auto* on = std::get_if<bool>(&field.value)) {
      json.boolean(*on);
    } else if (const auto* number = std::get_if<std::uint64_t>(&field.value)) {
      json.number(*number);
    } else if (const auto* text = std::get_if<std::string_view>(&field.value)) {
      json.string(*text);
    } else if (const auto* list = std::get_if<std::span<const std::string>>(&field.value)) {
      json.begin_array();
      for (const std::string& item : *list) json.string(item);
      json.end_array();
    }
  }
  json.end_object();
}

void write_hints(json::Writer& json, const Effect& effect) {
  json.begin_object();
  json.key("readOnlyHint").boolean(effect.read_only());
  json.key("destructiveHint").boolean(effect.destructive());
  json.key("idempotentHint").boolean(effect.idempotent());
  json.key("openWorldHint").boolean(effect.open_world());
  json.end_object();
}

}  // namespace tavrin
