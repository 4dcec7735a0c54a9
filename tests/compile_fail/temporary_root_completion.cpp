// A completion against a root that dies at the end of its statement: the names and value it
// returns would view a dead command. It must not compile; the test
// complete_refuses_a_temporary_root expects the compiler to name the refused overload.

#include <span>
#include <string_view>

#include "cmdline/complete.hpp"

namespace {

cmdline::Command demo_root() { return {.name = "demo"}; }

[[maybe_unused]] bool completes(std::span<const std::string_view> words) {
  return cmdline::complete(demo_root(), words, "").empty();
}

}  // namespace
