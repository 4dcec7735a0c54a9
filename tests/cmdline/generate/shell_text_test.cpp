// Words quoted for the shells the completion files are written for: whatever a program's name
// holds, the shell reads it back as it is.

#include <gtest/gtest.h>

#include <string_view>

#include "cmdline/generate/shell_text.hpp"

namespace {

using cmdline::generate::detail::backslash_quote;

TEST(ShellText, BackslashQuotingEscapesTheQuoteAndTheBackslashOnly) {
  const struct {
    std::string_view text;
    char quote;
    std::string_view quoted;
  } cases[] = {
      {"tool", '\'', "'tool'"},
      {"it's", '\'', "'it\\'s'"},
      {"a\\b", '\'', "'a\\\\b'"},
      {"say \"hi\" it's", '\'', "'say \"hi\" it\\'s'"},
      {"say \"hi\" it's", '"', "\"say \\\"hi\\\" it's\""},
      {"\\\"", '"', "\"\\\\\\\"\""},
      {"", '"', "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(backslash_quote(c.text, c.quote), c.quoted) << c.text;
}

}  // namespace
