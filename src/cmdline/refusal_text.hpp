#pragma once
// The text of a refusal, written from its value when a caller asks: the words that say what
// was refused, framed with "error: ", a tip where one helps, the usage line of the command
// concerned and a hint to ask for its help. A help or version request is answered with the
// help screen or version line it asked for.

#include <string>
#include <string_view>

#include "cmdline/command.hpp"
#include "cmdline/error.hpp"
#include "cmdline/presentation.hpp"

namespace cmdline {

/// The text of `refusal`, as its reader gets it in `presentation`: a refusal framed with
/// "error: ", its tip, the usage line of its command and a hint to ask for help; or the help
/// or version text that was asked for. Written from what the value says: nothing is parsed
/// again and nothing is stripped. `refusal` must come from a parse against `root`; a command
/// path that leaves the tree is a programming fault.
[[nodiscard]] std::string render_message(const Command& root, const Refusal& refusal,
                                         const Presentation& presentation = {});

/// The message of a refusal whose words the caller writes, one a program finds in what the
/// parser accepted: "error: ", `words` as they are, then the usage line of the command
/// `context` concerns and the hint to ask for help, framed as render_message frames its own.
[[nodiscard]] std::string render_framed(const Command& root, const ErrorContext& context,
                                        std::string_view words, const Presentation& presentation = {});

/// A refusal's own words, plain and unframed: what its message says after "error: ", without
/// the tip. For a display kind, its text.
[[nodiscard]] std::string render_summary(const Command& root, const Refusal& refusal);

}  // namespace cmdline
