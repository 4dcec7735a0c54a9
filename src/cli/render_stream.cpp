// The stream operators of records: they write the string rendering. Apart from render.cpp, so
// that a program using only to_string links no stream code.

#include <ostream>
#include <string>

#include "cli/render.hpp"

namespace tavrin {

std::ostream& operator<<(std::ostream& out, const LiveCommands& command) {
  std::string text;
  detail::append_rendering(text, command);
  return out << text;
}

std::ostream& operator<<(std::ostream& out, const Commands& command) {
  std::string text;
  detail::append_rendering(text, command);
  return out << text;
}

}  // namespace tavrin
