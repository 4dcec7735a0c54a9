#pragma once
// JSON read back in tests with a JSON library, json-c, which parses strictly and keeps the members
// of an object in their order: it is used in json_reader.cpp alone, and tests see only these
// functions. A `pointer` is a JSON Pointer (RFC 6901), e.g. "/tools/0/name". A document that is
// not JSON has no values, and is written as "<not JSON>", which is no value's text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace json_reader {

/// The value at `pointer` in `document`, written compactly with members in their order; none
/// when there is no such value.
[[nodiscard]] std::optional<std::string> value_at(std::string_view document, std::string_view pointer);
/// `json` written compactly by the library: two texts of one value give the same string.
[[nodiscard]] std::string compact(std::string_view json);
/// `document` written again by the library, indented by `indent` spaces (compactly when negative),
/// an empty object or array on one line.
[[nodiscard]] std::string rewritten(std::string_view document, int indent);
/// The string at `pointer`; none when absent or not a string.
[[nodiscard]] std::optional<std::string> string_at(std::string_view document, std::string_view pointer);
/// The unsigned integer at `pointer`; none when absent or not one.
[[nodiscard]] std::optional<std::uint64_t> number_at(std::string_view document, std::string_view pointer);
/// The number of elements of the array at `pointer`; none when absent or not an array.
[[nodiscard]] std::optional<std::size_t> size_at(std::string_view document, std::string_view pointer);

}  // namespace json_reader
