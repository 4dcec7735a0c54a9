/*
 * Parses a document with nlohmann's library and either writes it again or looks up one value in it
 * by JSON pointer. Each function goes through a one-document cache per thread, so references into
 * it hold only until another text is parsed. Ordered objects keep members as they were read, which
 * lets a rewritten document match byte for byte.
 */
#include "json_reader.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace json_reader {

namespace {

using Json = nlohmann::ordered_json;

// The document parsed; the last one is kept, since tests ask many questions of one document.
const Json& parsed(std::string_view document) {
  thread_local std::string last_document;
  thread_local Json last = nullptr;
  // The null check makes the first call parse even an empty text, which equals the initial
  // last_document.
  if (document != last_document || last.is_null()) {
    last = Json::parse(document, nullptr, false);
    last_document.assign(document);
    if (last.is_discarded()) ADD_FAILURE() << "not JSON: " << document.substr(0, 200);
  }
  return last;
}

// The pointer must be empty or begin with "/", or its constructor throws. Presence is checked
// first because the const operator[] does not cope with a missing key.
const Json* found(const Json& json, std::string_view pointer) {
  const Json::json_pointer at{std::string(pointer)};
  return json.contains(at) ? &json[at] : nullptr;
}

}  // namespace

std::optional<std::string> value_at(std::string_view document, std::string_view pointer) {
  const Json& json = parsed(document);
  const Json* value = found(json, pointer);
  if (value == nullptr) return std::nullopt;
  // Gives JSON text, so a string keeps its quotes and escapes here, unlike in string_at.
  return value->dump();
}

std::string compact(std::string_view json) { return parsed(json).dump(); }

std::string rewritten(std::string_view document, int indent) { return parsed(document).dump(indent); }

std::optional<std::string> string_at(std::string_view document, std::string_view pointer) {
  const Json& json = parsed(document);
  const Json* value = found(json, pointer);
  if (value == nullptr || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

std::optional<std::uint64_t> number_at(std::string_view document, std::string_view pointer) {
  const Json& json = parsed(document);
  const Json* value = found(json, pointer);
  // Negative numbers and those written with a fraction, such as 1.0, give nothing.
  if (value == nullptr || !value->is_number_unsigned()) return std::nullopt;
  return value->get<std::uint64_t>();
}

std::optional<std::size_t> size_at(std::string_view document, std::string_view pointer) {
  const Json& json = parsed(document);
  const Json* value = found(json, pointer);
  if (value == nullptr || !value->is_array()) return std::nullopt;
  return value->size();
}

}  // namespace json_reader
