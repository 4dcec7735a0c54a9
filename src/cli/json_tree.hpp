#pragma once
// A JSON document built piece by piece and written out indented: what the tool definitions are
// written with. Members keep the order they were first set in, so properties follow the order
// of a record's fields.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class JsonTree {
 public:
  /// null
  JsonTree() noexcept = default;
  JsonTree(bool value) noexcept : kind_(Kind::boolean), boolean_(value) {}         // NOLINT
  JsonTree(std::uint64_t value) noexcept : kind_(Kind::number), number_(value) {}  // NOLINT
  JsonTree(std::string_view text) : kind_(Kind::string), text_(text) {}            // NOLINT
  JsonTree(const char* text) : JsonTree(std::string_view(text)) {}                 // NOLINT
  JsonTree(const std::string& text) : JsonTree(std::string_view(text)) {}          // NOLINT
  JsonTree(const std::vector<std::string>& texts);                                 // NOLINT

  [[nodiscard]] static JsonTree object() { return JsonTree(Kind::object); }
  [[nodiscard]] static JsonTree array() { return JsonTree(Kind::array); }

  /// The member named `name` of an object (a null becomes an empty object first), added as
  /// null at the end when there is none yet.
  JsonTree& operator[](std::string_view name);
  /// Adds `value` at the end of an array (a null becomes an empty array first).
  JsonTree& push_back(JsonTree value);
  /// Sets member `name` and returns the object, so that objects are written in one expression.
  JsonTree&& with(std::string_view name, JsonTree value) &&;

  /// Members of an object or elements of an array.
  [[nodiscard]] std::size_t size() const noexcept { return values_.size(); }
  [[nodiscard]] bool empty() const noexcept { return values_.empty(); }
  /// The names of an object's members, in order, and its values or an array's elements.
  [[nodiscard]] const std::vector<std::string>& names() const noexcept { return names_; }
  [[nodiscard]] const std::vector<JsonTree>& values() const noexcept { return values_; }

  /// The document with each member and element on its own line, nested ones indented by
  /// `indent` more spaces; empty objects and arrays as `{}` and `[]`. Texts must be valid
  /// UTF-8, written as is apart from the escapes JSON requires.
  [[nodiscard]] std::string dump(int indent) const;

 private:
  enum class Kind : std::uint8_t { null, boolean, number, string, array, object };
  explicit JsonTree(Kind kind) noexcept : kind_(kind) {}
  void write(std::string& out, int indent, int depth) const;

  Kind kind_ = Kind::null;
  bool boolean_ = false;
  std::uint64_t number_ = 0;
  std::string text_;
  std::vector<std::string> names_;  // an object's member names, parallel to values_
  std::vector<JsonTree> values_;    // an object's member values or an array's elements
};

}  // namespace tavrin
