/*
 * Prints one line to stderr and aborts, so control never returns to the caller.
 */
#include "cmdline/programming_fault.hpp"

#include <cstdio>
#include <cstdlib>

namespace cmdline::detail {

void programming_fault(FaultSubject subject, std::string_view name, std::string_view what) noexcept {
  // A view need not end in a null, so %.*s takes its length, as an int.
  std::fprintf(stderr, "cmdline: programming fault: %s '%.*s': %.*s\n",
               subject == FaultSubject::command ? "command" : "argument", static_cast<int>(name.size()),
               name.data(), static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace cmdline::detail
