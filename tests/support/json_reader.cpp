#include "json_reader.hpp"

#include <json-c/json.h>

#include <algorithm>
#include <cstdint>

namespace json_reader {

namespace {

// A document parsed by json-c in its strict mode (no trailing text or commas, no leading zeros,
// valid UTF-8); owns its tree.
class Parsed {
 public:
  Parsed() = default;
  Parsed(const Parsed&) = delete;
  Parsed& operator=(const Parsed&) = delete;
  ~Parsed() { json_object_put(root_); }

  void parse(std::string_view document) {
    json_object_put(root_);
    root_ = nullptr;
    is_json_ = false;
    json_tokener* const tokener = json_tokener_new();
    json_tokener_set_flags(tokener, JSON_TOKENER_STRICT | JSON_TOKENER_VALIDATE_UTF8);
    // Given with its terminating NUL, which ends a number or word at the end of the document
    // (json-c would otherwise wait for more digits or letters).
    const std::string text(document);
    root_ = json_tokener_parse_ex(tokener, text.c_str(), static_cast<int>(text.size() + 1));
    is_json_ = json_tokener_get_error(tokener) == json_tokener_success &&
               json_tokener_get_parse_end(tokener) == document.size();
    json_tokener_free(tokener);
  }

  [[nodiscard]] bool is_json() const { return is_json_; }
  [[nodiscard]] json_object* root() const { return root_; }

 private:
  json_object* root_ = nullptr;  // null for JSON's null as for no document
  bool is_json_ = false;
};

// The document parsed; the last one is kept, since tests ask many questions of one document.
// Before any, the last is the empty text, which is not JSON, as a Parsed starts.
const Parsed& parsed(std::string_view document) {
  thread_local std::string last_document;
  thread_local Parsed last;
  if (document != last_document) {
    last.parse(document);
    last_document.assign(document);
  }
  return last;
}

// What compact() and rewritten() give for a text that is not JSON: never the text of a value.
constexpr std::string_view not_json = "<not JSON>";

constexpr int compact_flags = JSON_C_TO_STRING_PLAIN | JSON_C_TO_STRING_NOSLASHESCAPE;

// The value at `pointer`: nullopt when there is none, a null pointer for JSON's null.
std::optional<json_object*> found(const Parsed& document, std::string_view pointer) {
  if (!document.is_json()) return std::nullopt;
  json_object* value = nullptr;
  if (json_pointer_get(document.root(), std::string(pointer).c_str(), &value) != 0) return std::nullopt;
  return value;
}

std::string written(json_object* value, int flags) { return json_object_to_json_string_ext(value, flags); }

// json-c indents by two spaces and opens an empty object or array over two lines: each line's
// indentation scaled to `indent` spaces, and an empty container kept on one line. A line break
// in the text json-c writes is always layout, since a string holds "\n" escaped.
std::string laid_out(std::string_view two_space, int indent) {
  std::string out;
  std::size_t at = 0;
  while (at < two_space.size()) {
    std::size_t end = two_space.find('\n', at);
    if (end == std::string_view::npos) end = two_space.size();
    std::string_view line = two_space.substr(at, end - at);
    const std::size_t depth = std::min(line.find_first_not_of(' '), line.size()) / 2;
    line.remove_prefix(depth * 2);
    const bool closes_empty = (line == "}" || line == "]" || line == "}," || line == "],") && !out.empty() &&
                              (out.back() == '{' || out.back() == '[');
    if (closes_empty) {
      out += line;
    } else {
      if (!out.empty()) out += '\n';
      out.append(depth * static_cast<std::size_t>(indent), ' ');
      out += line;
    }
    at = end + 1;
  }
  return out;
}

}  // namespace

std::optional<std::string> value_at(std::string_view document, std::string_view pointer) {
  const auto value = found(parsed(document), pointer);
  if (!value) return std::nullopt;
  return written(*value, compact_flags);
}

std::string compact(std::string_view json) {
  const Parsed& value = parsed(json);
  return value.is_json() ? written(value.root(), compact_flags) : std::string(not_json);
}

std::string rewritten(std::string_view document, int indent) {
  const Parsed& value = parsed(document);
  if (!value.is_json()) return std::string(not_json);
  if (indent < 0) return written(value.root(), compact_flags);
  return laid_out(written(value.root(), compact_flags | JSON_C_TO_STRING_PRETTY | JSON_C_TO_STRING_SPACED),
                  indent);
}

std::optional<std::string> string_at(std::string_view document, std::string_view pointer) {
  const auto value = found(parsed(document), pointer);
  if (!value || !json_object_is_type(*value, json_type_string)) return std::nullopt;
  return std::string(json_object_get_string(*value),
                     static_cast<std::size_t>(json_object_get_string_len(*value)));
}

std::optional<std::uint64_t> number_at(std::string_view document, std::string_view pointer) {
  const auto value = found(parsed(document), pointer);
  // An integer above INT64_MAX reads as INT64_MAX through the signed accessor: not negative.
  if (!value || !json_object_is_type(*value, json_type_int) || json_object_get_int64(*value) < 0)
    return std::nullopt;
  return json_object_get_uint64(*value);
}

std::optional<std::size_t> size_at(std::string_view document, std::string_view pointer) {
  const auto value = found(parsed(document), pointer);
  if (!value || !json_object_is_type(*value, json_type_array)) return std::nullopt;
  return json_object_array_length(*value);
}

}  // namespace json_reader
