#pragma once
// "Did you mean" for mistyped command and flag names.

#include <optional>
#include <span>
#include <string_view>

namespace cmdline::detail {

/// Edit distance counting an adjacent transposition as one edit.
[[nodiscard]] std::size_t edit_distance(std::string_view a, std::string_view b);

/// The candidate closest to `word` when it is close enough to be a likely typo; the first in
/// order wins a tie.
[[nodiscard]] std::optional<std::string_view> nearest(std::string_view word,
                                                      std::span<const std::string_view> candidates);

}  // namespace cmdline::detail
