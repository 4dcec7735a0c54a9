/*
 * Prints a refusal's kind and message for diagnostics; escaping the message keeps the output on
 * one line.
 */
#include "cli/parse_error.hpp"

#include <ostream>

#include "cmdline/text_escape.hpp"

namespace tavrin {

std::ostream& operator<<(std::ostream& out, const ParseError& error) {
  return out << "ParseError { kind: " << error.kind
             << ", message: " << cmdline::double_quoted_escaped(error.message) << " }";
}

}  // namespace tavrin
