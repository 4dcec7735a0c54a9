// The two names of every refusal kind: the one code and diagnostics print, and the one programs
// read (the front end's JSON), which the first is derived from.

#include <gtest/gtest.h>

#include <string_view>

#include "cmdline/error.hpp"

namespace cmdline {
namespace {

TEST(ErrorKindNames, EveryKindHasItsCodeNameAndItsKebabName) {
  const struct {
    ErrorKind kind;
    std::string_view code;
    std::string_view kebab;
  } cases[] = {
      {ErrorKind::MissingRequiredArgument, "MissingRequiredArgument", "missing-required-argument"},
      {ErrorKind::MissingSubcommand, "MissingSubcommand", "missing-subcommand"},
      {ErrorKind::InvalidSubcommand, "InvalidSubcommand", "invalid-subcommand"},
      {ErrorKind::UnknownArgument, "UnknownArgument", "unknown-argument"},
      {ErrorKind::ValueValidation, "ValueValidation", "value-validation"},
      {ErrorKind::InvalidValue, "InvalidValue", "invalid-value"},
      {ErrorKind::TooManyValues, "TooManyValues", "too-many-values"},
      {ErrorKind::ArgumentConflict, "ArgumentConflict", "argument-conflict"},
      {ErrorKind::InvalidUtf8, "InvalidUtf8", "invalid-utf-8"},
      {ErrorKind::DisplayHelp, "DisplayHelp", "display-help"},
      {ErrorKind::DisplayHelpOnMissing, "DisplayHelpOnMissing", "display-help-on-missing"},
      {ErrorKind::DisplayVersion, "DisplayVersion", "display-version"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(to_string(c.kind), c.code);
    EXPECT_EQ(kebab_name(c.kind), c.kebab) << c.code;
  }
  // A value outside the enumeration, as a corrupted refusal might carry, still has a name: the
  // first past the last kind as well as any other.
  for (const int outside : {static_cast<int>(ErrorKind::DisplayVersion) + 1, 200}) {
    EXPECT_EQ(to_string(static_cast<ErrorKind>(outside)), "Unknown") << outside;
    EXPECT_EQ(kebab_name(static_cast<ErrorKind>(outside)), "unknown") << outside;
  }
}

}  // namespace
}  // namespace cmdline
