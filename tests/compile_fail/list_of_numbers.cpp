// A parse of a list whose elements are not texts. It must not compile; the test
// parse_refuses_a_list_of_non_texts expects the compiler to name the unmet concept.

#include <vector>

#include "cli/cli.hpp"

namespace {

[[maybe_unused]] bool parses(const std::vector<int>& words) {
  return tavrin::Cli::parse_argv(words).has_value();
}

}  // namespace
