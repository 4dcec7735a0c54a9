#include "json_reader.hpp"

#include <nlohmann/json.hpp>

namespace json_reader {

namespace {

using Json = nlohmann::ordered_json;

// The document parsed, or a discarded value when it is not JSON; the last one is kept, since
// tests ask many questions of one document.
const Json& parsed(std::string_view document) {
  thread_local std::string last_document;
  thread_local Json last = nullptr;
  if (document != last_document || last.is_null()) {
    last = Json::parse(document, nullptr, false);
    last_document.assign(document);
  }
  return last;
}

// What compact() and rewritten() give for a text that is not JSON: never the text of a value.
constexpr std::string_view not_json = "<not JSON>";

const Json* found(const Json& json, std::string_view pointer) {
  const Json::json_pointer at{std::string(pointer)};
  return json.contains(at) ? &json[at] : nullptr;
}

}  // namespace

std::optional<std::string> value_at(std::string_view document, std::string_view pointer) {
  const Json& json = parsed(document);
  const Json* value = json.is_discarded() ? nullptr : found(json, pointer);
  if (value == nullptr) return std::nullopt;
  return value->dump();
}

std::string compact(std::string_view json) {
  const Json& value = parsed(json);
  return value.is_discarded() ? std::string(not_json) : value.dump();
}

std::string rewritten(std::string_view document, int indent) {
  const Json& value = parsed(document);
  return value.is_discarded() ? std::string(not_json) : value.dump(indent);
}

std::optional<std::string> string_at(std::string_view document, std::string_view pointer) {
  const Json& json = parsed(document);
  const Json* value = json.is_discarded() ? nullptr : found(json, pointer);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::uint64_t> number_at(std::string_view document, std::string_view pointer) {
  const Json& json = parsed(document);
  const Json* value = json.is_discarded() ? nullptr : found(json, pointer);
  if (value == nullptr || !value->is_number_unsigned()) return std::nullopt;
  return value->get<std::uint64_t>();
}

std::optional<std::size_t> size_at(std::string_view document, std::string_view pointer) {
  const Json& json = parsed(document);
  const Json* value = json.is_discarded() ? nullptr : found(json, pointer);
  if (value == nullptr || !value->is_array()) return std::nullopt;
  return value->size();
}

}  // namespace json_reader
