// A parse against a root that dies at the end of its statement: the result would view a dead
// command. It must not compile; the test parse_refuses_a_temporary_root expects the compiler to
// name the refused overload.

#include <span>
#include <string_view>

#include "cmdline/parser.hpp"

namespace {

cmdline::Command demo_root() { return {.name = "demo"}; }

[[maybe_unused]] bool parses(std::span<const std::string_view> words) {
  return cmdline::parse(demo_root(), words).has_value();
}

}  // namespace
