// The example table: every line parses to the record it claims, every tool has a line, and no
// line shows a command that is no tool (the documents would leave it out unseen).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cli/record_view.hpp"
#include "examples/examples.hpp"
#include "tool_definitions/tool_definitions.hpp"

namespace tavrin {
namespace {

TEST(Examples, EachParsesToTheRecordItClaims) {
  for (const RecordExample& example : examples()) {
    const auto record = record_of(example);
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(to_string(*record), example.record) << line_of(example);
  }
}

TEST(Examples, EveryToolHasOneAndEachShowsATool) {
  std::set<std::string> shown;
  for (const RecordExample& example : examples()) {
    const auto record = record_of(example);
    ASSERT_TRUE(record) << record.error();
    const auto tool = tool_of(view_of(*record));
    ASSERT_TRUE(tool) << line_of(example) << " shows a hidden command";
    shown.insert(*tool);
  }
  for (const Commands& record : tool_records()) {
    const auto tool = tool_of(view_of(record));
    ASSERT_TRUE(tool);
    EXPECT_TRUE(shown.contains(*tool)) << "no example of " << *tool;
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
