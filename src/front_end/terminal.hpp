#pragma once
// How the front end's output is presented on each stream: styles and the wrap width follow
// the stream (a terminal or not) and the conventions people set in their environment.

#include <cstddef>
#include <optional>

#include "cmdline/presentation.hpp"

namespace tavrin {

/// The variables that decide styling, as found in the environment (null when unset).
struct StyleVariables {
  const char* no_color = nullptr;        ///< NO_COLOR: non-empty turns styles off
  const char* clicolor_force = nullptr;  ///< CLICOLOR_FORCE: set and not "0" turns them on
  const char* term = nullptr;            ///< TERM: "dumb" turns them off
};

/// Whether to style a stream, in this order: NO_COLOR, CLICOLOR_FORCE, TERM=dumb, and
/// otherwise exactly when the stream is a terminal.
[[nodiscard]] bool wants_styles(const StyleVariables& variables, bool is_terminal) noexcept;

/// The presentation for what is written to `fd`: styles as wants_styles decides from the
/// environment, and on a terminal its width (kept between 40 and 100 columns); anything else
/// gets plain text at the fixed width.
[[nodiscard]] cmdline::Presentation presentation_for(int fd) noexcept;

}  // namespace tavrin
