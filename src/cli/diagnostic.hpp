#pragma once
// The one-line diagnostic rendering of records, `Name { field: value, ... }`, appended to a
// string; the stream operators write the same text.

#include <iosfwd>
#include <string>

namespace tavrin {

struct Commands;
struct LiveCommands;

/// One-line diagnostic rendering, e.g. `Send { target: "t", from: None, reply_to: None, deferred: false }`.
std::ostream& operator<<(std::ostream& out, const Commands& command);
/// The same rendering as a string.
[[nodiscard]] std::string to_string(const Commands& command);

/// One-line diagnostic rendering, e.g. `Start { id: "ferrox", period: None, pulse_psyche: false }`.
std::ostream& operator<<(std::ostream& out, const LiveCommands& command);

namespace detail {

void append_diagnostic(std::string& out, const Commands& command);
void append_diagnostic(std::string& out, const LiveCommands& command);

}  // namespace detail

}  // namespace tavrin
