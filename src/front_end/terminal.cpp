/*
 * Chooses styling and width for output to a file descriptor, from environment variables and from
 * whether it is a terminal.
 */
#include "front_end/terminal.hpp"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace tavrin {

// The order sets the precedence: a non-empty NO_COLOR beats CLICOLOR_FORCE, which beats TERM=dumb,
// and the terminal test decides only when none of them applies.
bool wants_styles(const StyleVariables& variables, bool is_terminal) noexcept {
  if (variables.no_color != nullptr && variables.no_color[0] != '\0') return false;
  if (variables.clicolor_force != nullptr && std::strcmp(variables.clicolor_force, "0") != 0) return true;
  if (variables.term != nullptr && std::strcmp(variables.term, "dumb") == 0) return false;
  return is_terminal;
}

cmdline::Presentation presentation_for(int fd) noexcept {
  const bool is_terminal = isatty(fd) == 1;
  const bool styled = wants_styles(
      {std::getenv("NO_COLOR"), std::getenv("CLICOLOR_FORCE"), std::getenv("TERM")}, is_terminal);
  // Styles can be forced on for a pipe or file, but the width then stays fixed because there is no
  // window to measure.
  if (!is_terminal) return {styled, cmdline::help_width};
  winsize size{};
  // A failed size query is passed on as 0 columns.
  const std::size_t columns = ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
  return cmdline::Presentation::terminal(styled, columns);
}

}  // namespace tavrin
