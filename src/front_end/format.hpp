#pragma once
// Which form the front end writes in, as TAVRIN_FORMAT asks: text for people (unset or
// empty) or one line of JSON for programs ("json").

#include <optional>
#include <string_view>

#include "front_end/outcome.hpp"

namespace tavrin {

enum class Format : unsigned char { text, json };

/// Exit status when TAVRIN_FORMAT names no format: neither success nor 2, which means a refused
/// command line. EX_CONFIG of sysexits.h.
inline constexpr int unknown_format_status = 78;

/// The format `value` (TAVRIN_FORMAT, null when unset) names: none for an unknown value.
[[nodiscard]] std::optional<Format> format_named(const char* value) noexcept;

/// The refusal of a TAVRIN_FORMAT value that names no format, naming the accepted values.
[[nodiscard]] Outcome unknown_format(std::string_view value);

}  // namespace tavrin
