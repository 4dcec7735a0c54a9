// The record unions as values: copied, moved and compared member by member through the records'
// tables, for every member type, a nested union included.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cli/commands.hpp"
#include "cli/live_commands.hpp"
#include "cli/render.hpp"

namespace tavrin {
namespace {

using C = Commands;
using L = LiveCommands;

// Between them, every member type holding a value that is not its default. Each record is made
// afresh where it is needed, so that no copy under test goes into the expected value.
using Make = Commands (*)();
const Make filled[] = {
    []() -> Commands {
      return C::Poll{.id = "myid",
                     .mode = "m",
                     .setup = true,
                     .timeout = 7,
                     .session_id = "s",
                     .pulse_interval = 9,
                     .parent = "p",
                     .once = true};
    },
    []() -> Commands {
      return C::NewAlarm{
          .self_id = "me", .time_spec = "5m", .message_file = "dir/b\xFF.txt", .message = {"a", "", "-x"}};
    },
    []() -> Commands {
      return C::PsycheWrapper{
          .self_id = "w", .period = 18446744073709551615U, .gen = 4294967295U, .pulse_psyche = "1"};
    },
    []() -> Commands { return C::Live{L::Start{.id = "ferrox", .period = 60, .pulse_psyche = true}}; },
    []() -> Commands {
      return C::Live{L::AmendSignoff{.self_id = "ferrox", .message = {"extra", "work"}}};
    },
    []() -> Commands { return C::Whoami{}; },
};

// Equal to a record made afresh, and rendered alike: the rendering reads every member itself.
void expect_same(const Commands& got, const Commands& fresh, const std::string& context) {
  EXPECT_EQ(got, fresh) << context;
  EXPECT_EQ(to_string(got), to_string(fresh)) << context;
}

TEST(RecordValues, CopiesAndMovesKeepEveryMember) {
  for (const Make make : filled) {
    const Commands record = make();
    const std::string shown = to_string(record);
    const Commands copy = record;
    expect_same(copy, make(), "copy of " + shown);

    Commands moved_from = make();
    const Commands moved = std::move(moved_from);
    expect_same(moved, make(), "move of " + shown);

    // Assigned over a record of another command, and of the same command.
    for (const Make make_other : filled) {
      Commands assigned = make_other();
      assigned = record;
      expect_same(assigned, make(), to_string(make_other()) + " = " + shown);
      Commands move_assigned = make_other();
      Commands source = make();
      move_assigned = std::move(source);
      expect_same(move_assigned, make(), to_string(make_other()) + " = move of " + shown);
    }

    Commands self = make();
    const Commands& alias = self;
    self = alias;
    expect_same(self, make(), "self-assignment of " + shown);
  }
}

TEST(RecordValues, OneMemberApartIsUnequal) {
  const C::Poll poll{.id = "myid", .timeout = 7, .session_id = "s", .pulse_interval = 9};
  const C::NewAlarm alarm{.self_id = "me", .message_file = "f", .message = {"a", "b"}};
  const C::PsycheWrapper wrapper{.gen = 3};
  const auto changed = [](auto record, auto change) {
    change(record);
    return Commands(record);
  };
  const struct {
    const char* what;
    Commands left;
    Commands right;
  } cases[] = {
      {"text", poll, changed(poll, [](C::Poll& r) { r.id = "other"; })},
      {"optional text", poll, changed(poll, [](C::Poll& r) { r.session_id.reset(); })},
      {"boolean", poll, changed(poll, [](C::Poll& r) { r.once = true; })},
      {"u64", poll, changed(poll, [](C::Poll& r) { r.timeout = 8; })},
      {"optional u64", poll, changed(poll, [](C::Poll& r) { r.pulse_interval = 10; })},
      {"u32", wrapper, changed(wrapper, [](C::PsycheWrapper& r) { r.gen = 4; })},
      {"optional path", alarm, changed(alarm, [](C::NewAlarm& r) { r.message_file = "g"; })},
      {"list", alarm, changed(alarm, [](C::NewAlarm& r) { r.message.pop_back(); })},
      {"nested union, other record", C::Live{L::Stop{}}, C::Live{L::List{}}},
      {"nested union, other member", C::Live{L::Stop{.all = true}}, C::Live{L::Stop{}}},
      {"other command, both without members", C::Whoami{}, C::GsdSetup{}},
      {"namesakes of `live` and the top level", C::Stop{}, C::Live{L::Stop{}}},
  };
  for (const auto& c : cases) {
    EXPECT_NE(c.left, c.right) << c.what;
    EXPECT_NE(c.right, c.left) << c.what;
    EXPECT_EQ(c.left, Commands(c.left)) << c.what;
  }
}

}  // namespace
}  // namespace tavrin
