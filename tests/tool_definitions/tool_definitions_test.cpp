// The tool definitions: which commands are tools and under which names, and what each schema
// says of its fields, checked on the written JSON. That clients accept the file, and that what
// a schema accepts the front end parses to the same arguments, is tests/tools/validate_tools.mjs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "cli/record_view.hpp"
#include "cmdline/help.hpp"
#include "examples/examples.hpp"
#include "json_reader.hpp"
#include "tool_definitions/tool_definitions.hpp"

namespace tavrin {
namespace {

const std::string& definitions() {
  static const std::string json = [] {
    const auto records = records_of(examples());
    EXPECT_TRUE(records) << records.error();
    return records ? tool_definitions(*records) : "{}";
  }();
  return json;
}

// The tools' names, in order.
std::vector<std::string> tool_names() {
  std::vector<std::string> names;
  const std::size_t count = json_reader::size_at(definitions(), "/tools").value_or(0);
  for (std::size_t at = 0; at < count; ++at)
    names.push_back(
        json_reader::string_at(definitions(), "/tools/" + std::to_string(at) + "/name").value_or(""));
  return names;
}

// The pointer to the tool `name` in the definitions.
std::string tool(std::string_view name) {
  const std::vector<std::string> names = tool_names();
  const auto at = std::ranges::find(names, name);
  if (at == names.end()) ADD_FAILURE() << "no tool " << name;
  return "/tools/" + std::to_string(at - names.begin());
}

// The tools, read from the tree rather than from the records: each listed command without
// subcommands, and each listed subcommand of a listed command that has them, but the two that
// only the agent host's hooks or tavrin itself run.
std::vector<std::string> listed_leaves() {
  std::vector<std::string> names;
  const auto snake = [](std::string words) {
    for (char& c : words) c = c == '-' || c == ' ' ? '_' : c;
    return words;
  };
  for (const cmdline::Command& command : Cli::build_command().subcommands) {
    if (!cmdline::is_listed(command) || command.name == "plugin-session-start" ||
        command.name == "sync-pull-async")
      continue;
    if (!command.has_subcommands()) names.push_back(snake(std::string(command.name)));
    for (const cmdline::Command& sub : command.subcommands)
      if (cmdline::is_listed(sub))
        names.push_back(snake(std::string(command.name) + ' ' + std::string(sub.name)));
  }
  return names;
}

TEST(ToolDefinitions, OneToolPerListedLeafCommandInHelpOrder) {
  // What MCP allows in a tool name: 1 to 64 of A-Z, a-z, 0-9, _ and -.
  const auto allowed = [](const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::ranges::all_of(name, [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
             c == '-';
    });
  };
  const std::vector<std::string> names = tool_names();
  for (const std::string& name : names) EXPECT_TRUE(allowed(name)) << name;
  EXPECT_EQ(names, listed_leaves());
  EXPECT_EQ(names.size(), 30U)
      << "a visible command was added or hidden: each that anyone runs is a tool, and the tests that pin "
         "the command list change with it (the table under \"Adding a command\" in docs/maintaining.md); set "
         "this "
         "count to the new number of tools";
  for (const std::string_view name : {"send", "cleanup_session", "live_start", "live_amend_signoff"})
    EXPECT_NE(std::ranges::find(names, name), names.end()) << name;
}

// One row a fact of a tool: the JSON at `pointer` in the tool `name`. A row that no longer
// holds is reported at its own line, where the text it pins is to be changed.
struct Fact {
  int line;
  std::string_view name;
  std::string_view pointer;
  std::string_view json;
};

// clang-format off
const Fact facts[] = {
    {__LINE__, "send", "/description", R"j("Send a message to a target perch (fire-and-forget)")j"},
    {__LINE__, "send", "/inputSchema/required", R"j(["target"])j"},
    {__LINE__, "send", "/inputSchema/additionalProperties", "false"},
    {__LINE__, "send", "/inputSchema/properties/reply_to", R"j({"description":"Reply to a sender","type":"string",)j" R"j("pattern":"^[^\\u0000]*$"})j"},
    {__LINE__, "send", "/inputSchema/properties/deferred/type", R"j("boolean")j"},
    {__LINE__, "send", "/inputSchema/properties/deferred/default", "false"},
    {__LINE__, "send", "/inputSchema/examples/0", R"j({"target":"target","reply_to":"myid","deferred":false})j"},
    {__LINE__, "send", "/_meta", R"j({"tavrin/command":["send"],"tavrin/positionals":["target","from"],)j"
                                 R"j("tavrin/options":{"reply_to":"--reply-to","deferred":"--deferred"}})j"},
    {__LINE__, "poll", "/inputSchema/properties/mode", R"j({"type":"string","pattern":"^[^\\u0000]*$","default":"listen"})j"},
    {__LINE__, "poll", "/inputSchema/properties/timeout",
     R"j({"description":"TCP accept timeout in milliseconds (default: 500)","type":"integer",)j"
     R"j("minimum":0,"maximum":18446744073709551615,"default":500})j"},
    {__LINE__, "poll", "/inputSchema/required", R"j(["id"])j"},
    {__LINE__, "new_alarm", "/inputSchema/properties/message_file/minLength", "1"},
    {__LINE__, "new_alarm", "/inputSchema/properties/message",
     R"j({"type":"array","items":{"type":"string","pattern":"^[^\\u0000]*$"},"default":[]})j"},
    {__LINE__, "new_alarm", "/inputSchema/examples/1", R"j({"self_id":"me","time_spec":"1h","message_file":"note.txt","message":[]})j"},
    {__LINE__, "list", "/inputSchema/dependentSchemas",
     R"j({"offline":{"not":{"properties":{"all":{"const":true},"offline":{"const":true}},"required":["offline","all"]}}})j"},
    {__LINE__, "live_list", "/inputSchema/dependentSchemas/offline/not/required", R"j(["offline","all"])j"},
    {__LINE__, "live_start", "/_meta/tavrin~1command", R"j(["live","start"])j"},
    {__LINE__, "live_fork", "/inputSchema/properties/src/description",
     "\"Source agent ID \u2014 must have an existing context file in psyches/tracked/\""},
    {__LINE__, "live_pulse_wait", "/inputSchema/properties/seconds/type", R"j("integer")j"},
    {__LINE__, "live_pulse_wait", "/inputSchema/required", R"j(["seconds"])j"},
    {__LINE__, "live_signoff", "/_meta/tavrin~1options", R"j({"message":"--message"})j"},
    {__LINE__, "live_list_psyches", "/inputSchema", R"j({"type":"object","properties":{},"additionalProperties":false,)j"
                                                    R"j("examples":[{}]})j"},
    {__LINE__, "whoami", "/_meta/tavrin~1positionals", "[]"},
    {__LINE__, "send", "/title", R"j("Send")j"},
    {__LINE__, "cleanup_session", "/title", R"j("Cleanup session")j"},
    {__LINE__, "live_amend_signoff", "/title", R"j("Live: amend signoff")j"},
    {__LINE__, "list", "/annotations", R"j({"readOnlyHint":true,"destructiveHint":false,"idempotentHint":true,)j"
                                       R"j("openWorldHint":false})j"},
    {__LINE__, "live_clear_psyche", "/annotations", R"j({"readOnlyHint":false,"destructiveHint":true,)j"
                                                    R"j("idempotentHint":true,"openWorldHint":false})j"},
    {__LINE__, "live_start", "/annotations", R"j({"readOnlyHint":false,"destructiveHint":true,)j"
                                             R"j("idempotentHint":false,"openWorldHint":true})j"},
    {__LINE__, "send", "/annotations", R"j({"readOnlyHint":false,"destructiveHint":false,)j"
                                       R"j("idempotentHint":false,"openWorldHint":true})j"},
    // The largest effect of any call, with --fix; a call without it only reads.
    {__LINE__, "doctor", "/annotations", R"j({"readOnlyHint":false,"destructiveHint":true,)j"
                                         R"j("idempotentHint":true,"openWorldHint":true})j"},
    {__LINE__, "doctor", "/_meta/tavrin~1effect", R"j({"readOnlyHint":true,"destructiveHint":false,)j"
                                                  R"j("idempotentHint":true,"openWorldHint":true})j"},
    {__LINE__, "doctor", "/_meta/tavrin~1raises", R"j({"fix":{"readOnlyHint":false,"destructiveHint":true,)j"
                                                  R"j("idempotentHint":true,"openWorldHint":true}})j"},
    {__LINE__, "live_commune", "/inputSchema/properties/stdin",
     R"j({"description":"The message body, given to the command as its standard input","type":"string"})j"},
    {__LINE__, "live_commune", "/_meta/tavrin~1stdin", R"j("stdin")j"},
    {__LINE__, "poll", "/_meta/tavrin~1waits", "true"},
    {__LINE__, "live_psyche_download", "/annotations", R"j({"readOnlyHint":false,"destructiveHint":true,)j"
                                                       R"j("idempotentHint":false,"openWorldHint":true})j"},
};
// clang-format on

TEST(ToolDefinitions, SchemasStateWhatTheParserAccepts) {
  for (const Fact& fact : facts) {
    const auto value = json_reader::value_at(definitions(), tool(fact.name) + std::string(fact.pointer));
    if (!value) {
      ADD_FAILURE_AT(__FILE__, fact.line) << "tool " << fact.name << " has nothing at " << fact.pointer;
      continue;
    }
    const std::string expected = json_reader::compact(fact.json);
    if (*value != expected)
      ADD_FAILURE_AT(__FILE__, fact.line) << "tool " << fact.name << " writes at " << fact.pointer << "\n  "
                                          << *value << "\nwhere this row says\n  " << expected;
  }
}

// Every tool says, with all four of MCP's hints, the largest effect its command's declaration
// gives any call; and, where arguments raise it, the effect of a call without them and with each.
TEST(ToolDefinitions, EachToolCarriesItsCommandsEffect) {
  const std::vector<Commands> records = tool_records();
  ASSERT_EQ(records.size(), tool_names().size());
  const auto hints = [](const Effect& effect) {
    const auto text = [](bool on) { return std::string(on ? "true" : "false"); };
    return R"({"readOnlyHint":)" + text(effect.read_only()) + R"(,"destructiveHint":)" +
           text(effect.destructive()) + R"(,"idempotentHint":)" + text(effect.idempotent()) +
           R"(,"openWorldHint":)" + text(effect.open_world()) + "}";
  };
  for (std::size_t at = 0; at < records.size(); ++at) {
    const RecordView view = view_of(records[at]);
    const std::string pointer = "/tools/" + std::to_string(at);
    const std::string name = tool_names()[at];
    EXPECT_EQ(json_reader::value_at(definitions(), pointer + "/annotations"), hints(largest_effect(view)))
        << name;
    const bool raised = largest_effect(view) != view.effect;
    EXPECT_EQ(json_reader::value_at(definitions(), pointer + "/_meta/tavrin~1effect"),
              raised ? std::optional(hints(view.effect)) : std::nullopt)
        << name;
    for (const FieldView& field : view.fields) {
      if (field.raise == Effect::reads(Reach::own_machine)) continue;
      EXPECT_EQ(json_reader::value_at(definitions(),
                                      pointer + "/_meta/tavrin~1raises/" + std::string(field.name())),
                hints(view.effect.with(field.raise)))
          << name << " " << field.name();
    }
  }
}

// Which tools are given a body for standard input, and which may wait: each as its command
// declares, under the one name the _meta gives.
TEST(ToolDefinitions, ToolsThatReadStandardInputOrWaitSaySo) {
  std::vector<std::string> reading;
  std::vector<std::string> waiting;
  const std::vector<Commands> records = tool_records();
  for (std::size_t at = 0; at < records.size(); ++at) {
    const RecordView view = view_of(records[at]);
    const std::string tool = "/tools/" + std::to_string(at);
    const auto property = json_reader::string_at(definitions(), tool + "/_meta/tavrin~1stdin");
    if (property) {
      reading.push_back(tool_names()[at]);
      EXPECT_EQ(json_reader::string_at(definitions(),
                                       tool + "/inputSchema/properties/" + *property + "/description"),
                view.stdin_body);
    }
    EXPECT_EQ(property.has_value(), !view.stdin_body.empty()) << tool_names()[at];
    if (json_reader::value_at(definitions(), tool + "/_meta/tavrin~1waits") == "true")
      waiting.push_back(tool_names()[at]);
  }
  EXPECT_EQ(reading, (std::vector<std::string>{"live_commune", "new_alarm"}));
  EXPECT_EQ(waiting, (std::vector<std::string>{"poll", "ring", "live_pulse_wait"}));
}

// A command reached only through its alias, help, `live` itself, hidden commands and the visible
// ones that only the agent host's hooks or tavrin itself run are no tools.
TEST(ToolDefinitions, NoToolForHelpGroupsHiddenOrInternalCommands) {
  const std::vector<std::string> names = tool_names();
  for (const std::string_view name : {"help", "live", "deliver", "reply", "hook_check", "_psyche_wrapper",
                                      "plugin_session_start", "sync_pull_async"})
    EXPECT_EQ(std::ranges::find(names, name), names.end()) << name;
}

}  // namespace
}  // namespace tavrin
