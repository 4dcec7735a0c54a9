// The example table: every line parses to the record it claims, every listed command has a line
// (the command reference and the manual page show them, the tools those of their commands), and
// no line shows a hidden command (the documents would leave it out unseen).

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/record_view.hpp"
#include "examples/examples.hpp"

namespace tavrin {
namespace {

TEST(Examples, EachParsesToTheRecordItClaims) {
  for (const RecordExample& example : examples()) {
    const auto record = record_of(example);
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(to_string(*record), example.record) << line_of(example);
  }
}

TEST(Examples, EveryListedCommandHasOneAndEachShowsOne) {
  std::set<std::vector<std::string_view>> shown;
  for (const RecordExample& example : examples()) {
    const auto record = record_of(example);
    ASSERT_TRUE(record) << record.error();
    const RecordView view = view_of(*record);
    EXPECT_FALSE(view.hidden) << line_of(example) << " shows a hidden command";
    shown.insert(view.command);
  }
  for (const Commands& record : one_record_per_command()) {
    const RecordView view = view_of(record);
    if (view.hidden) continue;
    EXPECT_TRUE(shown.contains(view.command)) << "no example of " << tool_name(view.command);
  }
}

// Parsed all at once, as the documents take them: in order, or the first that does not parse,
// named by its line.
TEST(Examples, RecordsComeInOrderOrNameTheLineThatDoesNotParse) {
  const auto records = records_of(examples());
  ASSERT_TRUE(records) << records.error();
  ASSERT_EQ(records->size(), examples().size());
  EXPECT_EQ(to_string(records->back()), examples().back().record);

  const RecordExample bad[] = {{{"send", "target"}, ""}, {{"sned", "target"}, ""}, {{"ring"}, ""}};
  const auto refused = records_of(bad);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().starts_with("tavrin sned target: error: unrecognized subcommand 'sned'"))
      << refused.error();
}

}  // namespace
}  // namespace tavrin
