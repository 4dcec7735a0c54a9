#pragma once
// Runs a constant table of parse checks under GoogleTest. Each entry becomes one test named
// after the check; GoogleTest's own options (filter, repeat, shuffle, output) apply unchanged.

#include <algorithm>
#include <source_location>
#include <span>
#include <string>
#include <string_view>

namespace tavrin::checks {

/// One check: its name, where it stands in the source, and its body.
struct CheckEntry {
  std::string_view name;
  std::string_view file;
  int line;
  void (*body)();
};

/// True when the names ascend strictly in byte order (sorted, no duplicate).
template <std::size_t N>
consteval bool sorted_and_unique(const CheckEntry (&table)[N]) {
  for (std::size_t i = 1; i < N; ++i)
    if (!(table[i - 1].name < table[i].name)) return false;
  return true;
}

/// Registers every entry with GoogleTest and runs those its options select.
int run_checks(std::span<const CheckEntry> table, int argc, char** argv);

/// Runs one body as the harness does: a failure raised inside ends the body, already recorded.
void run_check(void (*body)());

/// Records a fatal failure at `where` and unwinds out of the check.
[[noreturn]] void fail_check(const std::string& message,
                             std::source_location where = std::source_location::current());

}  // namespace tavrin::checks

/// Declares a check whose line is known to the registration table.
#define TAVRIN_CHECK(name)              \
  constexpr int name##_line = __LINE__; \
  void name()

/// A registration entry for a check declared with TAVRIN_CHECK.
#define TAVRIN_CHECK_ENTRY(name) \
  ::tavrin::checks::CheckEntry { #name, __FILE__, name##_line, &name }
