// The example command lines. Each claims the one-line rendering of its record, so a changed
// grammar that would make an example mean something else fails its test instead of quietly
// changing the documents.

#include "examples/examples.hpp"

#include "cli/cli.hpp"
#include "cmdline/generate/example.hpp"

namespace tavrin {

// The table is built on the first call and lives until the program ends, so the returned span
// stays valid. Its words and records are views of string literals. A record spells out every
// field, including those the line leaves to a default: `poll myid` claims mode "listen" and
// timeout 500. Optional values read Some(...) or None, lists use brackets, and a subcommand of
// `live` nests under `command`. In the second `amend-signoff` example, `--` lets `--pulse-psyche`
// become message text and does not itself appear in the record. A changed default therefore means
// changing every row that shows it.
std::span<const RecordExample> examples() {
  // clang-format off
  static const std::vector<RecordExample> table = {
    {{"setup", "testid", "wait"},
     R"(Setup { id: "testid", mode: "wait" })"},
    {{"poll", "myid", "--session-id", "abc-123-uuid"},
     R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: Some("abc-123-uuid"), pulse_interval: None, parent: None, once: false })"},
    {{"poll", "myid", "listen", "--setup", "--live", "--psyche", "--timeout", "1000"},
     R"(Poll { id: "myid", mode: "listen", setup: true, live: true, psyche: true, timeout: 1000, session_id: None, pulse_interval: None, parent: None, once: false })"},
    {{"poll", "myid", "--pulse-interval", "600", "--parent", "spine", "--once"},
     R"(Poll { id: "myid", mode: "listen", setup: false, live: false, psyche: false, timeout: 500, session_id: None, pulse_interval: Some(600), parent: Some("spine"), once: true })"},
    {{"send", "target", "--reply-to", "myid"},
     R"(Send { target: "target", from: None, reply_to: Some("myid"), deferred: false })"},
    {{"send", "target", "from", "--deferred"},
     R"(Send { target: "target", from: Some("from"), reply_to: None, deferred: true })"},
    {{"ring", "target", "from"},
     R"(Ring { target: "target", from: Some("from") })"},
    {{"list", "--offline", "--here"},
     R"(List { all: false, offline: true, here: true, verbose: false })"},
    {{"list", "--all", "--verbose"},
     R"(List { all: true, offline: false, here: false, verbose: true })"},
    {{"whoami"},
     R"(Whoami)"},
    {{"stop", "myid"},
     R"(Stop { id: Some("myid"), all: false })"},
    {{"stop", "--all"},
     R"(Stop { id: None, all: true })"},
    {{"cleanup-session", "abc-123-uuid"},
     R"(CleanupSession { session_id: Some("abc-123-uuid") })"},
    {{"gsd-setup"},
     R"(GsdSetup)"},
    {{"reboot", "myid"},
     R"(Reboot { id: Some("myid") })"},
    {{"session-resume"},
     R"(SessionResume)"},
    {{"plugin-session-start"},
     R"(PluginSessionStart)"},
    {{"sync-pull-async", "--agent", "myid", "--project", "tavrin"},
     R"(SyncPullAsync { agent: "myid", project: Some("tavrin") })"},
    {{"psyche-sync-setup", "--disable"},
     R"(PsycheSyncSetup { disable: true })"},
    {{"live", "start", "waffle", "--period", "600"},
     R"(Live { command: Start { id: "waffle", period: Some(600), pulse_psyche: false } })"},
    {{"live", "start", "ferrox", "--pulse-psyche"},
     R"(Live { command: Start { id: "ferrox", period: None, pulse_psyche: true } })"},
    {{"live", "stop", "--all"},
     R"(Live { command: Stop { id: None, all: true } })"},
    {{"live", "list", "--offline", "--verbose"},
     R"(Live { command: List { all: false, offline: true, here: false, verbose: true } })"},
    {{"live", "commune", "selfid"},
     R"(Live { command: Commune { self_id: Some("selfid") } })"},
    {{"live", "pulse-wait", "120"},
     R"(Live { command: PulseWait { seconds: 120 } })"},
    {{"live", "list-psyches"},
     R"(Live { command: ListPsyches })"},
    {{"live", "psyche-download", "selfid"},
     R"(Live { command: PsycheDownload { self_id: Some("selfid") } })"},
    {{"live", "clear-psyche", "selfid"},
     R"(Live { command: ClearPsyche { self_id: Some("selfid") } })"},
    {{"live", "suppress-drift", "selfid", "tavrin"},
     R"(Live { command: SuppressDrift { self_id: "selfid", project: "tavrin" } })"},
    {{"live", "revive", "myid", "--period", "300"},
     R"(Live { command: Revive { id: "myid", period: Some(300), pulse_psyche: false } })"},
    {{"live", "boot-spine", "spine"},
     R"(Live { command: BootSpine { id: "spine" } })"},
    {{"live", "signoff", "waffle", "true", "-m", "back tomorrow"},
     R"(Live { command: Signoff { id: "waffle", has_psyche: Some("true"), message: Some("back tomorrow") } })"},
    {{"live", "amend-signoff", "ferrox", "extra", "work", "done"},
     R"(Live { command: AmendSignoff { self_id: "ferrox", message: ["extra", "work", "done"] } })"},
    {{"live", "amend-signoff", "ferrox", "--", "--pulse-psyche", "was", "left", "on"},
     R"(Live { command: AmendSignoff { self_id: "ferrox", message: ["--pulse-psyche", "was", "left", "on"] } })"},
    {{"live", "fork", "src", "new", "--period", "600", "--pulse-psyche"},
     R"(Live { command: Fork { src: "src", new_id: "new", period: Some(600), pulse_psyche: true } })"},
    {{"live", "pick-spec", "--resolve", "waffle"},
     R"(Live { command: PickSpec { resolve: Some("waffle") } })"},
    {{"new-alarm", "me", "5m", "take", "a", "break"},
     R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: None, message: ["take", "a", "break"] })"},
    {{"new-alarm", "me", "1h", "--message-file", "note.txt"},
     R"(NewAlarm { self_id: "me", time_spec: "1h", message_file: Some("note.txt"), message: [] })"},
    {{"list-working", "me"},
     R"(ListWorking { self_id: Some("me") })"},
    {{"doctor", "--fix"},
     R"(Doctor { fix: true })"},
  };
  // clang-format on
  return table;
}

// Only the words are used here, not the claimed record. The words stay separate up to this point,
// so a message such as `back tomorrow` is one element with a blank in it and has to be quoted to
// remain one word when typed.
std::string line_of(const RecordExample& example) {
  // The program name here must match the one record_of puts first, or the line shown would differ
  // from the line parsed.
  return cmdline::generate::example_line("tavrin", example.words);
}

// Success says only that the line parses. The claimed rendering in example.record is not looked
// at, so comparing the two is left to the caller.
std::expected<Commands, std::string> record_of(const RecordExample& example) {
  // The parser expects the program name at index 0, while the table leaves it out: `{"stop",
  // "--all"}` is parsed as `tavrin stop --all`.
  std::vector<std::string_view> words{"tavrin"};
  words.insert(words.end(), example.words.begin(), example.words.end());
  auto parsed = Cli::parse_argv(std::span<const std::string_view>(words));
  // The line goes in front of the parser's message, so a failure names the example it came from. A
  // line asking for help or version also ends here, since the parser reports such a request as an
  // error; an example of that sort cannot yield a record.
  if (!parsed) return std::unexpected(line_of(example) + ": " + parsed.error().message);
  // The parsed Cli is local and not used again, so it is passed on as an expiring value.
  return std::move(*parsed).parsed_command();
}

// The result is all or nothing: at the first failure the records gathered so far are dropped and
// later examples are not parsed. On success, record i belongs to example i, which lets a caller
// walk both side by side. An empty span gives an empty vector, not an error.
std::expected<std::vector<Commands>, std::string> records_of(std::span<const RecordExample> examples) {
  std::vector<Commands> records;
  // The final count is known, so the vector grows once and no record is moved again while the rest
  // are added.
  records.reserve(examples.size());
  for (const RecordExample& example : examples) {
    auto record = record_of(example);
    // The two expected types hold different values, so the error has to be wrapped anew; its text
    // already names the example and needs nothing added.
    if (!record) return std::unexpected(std::move(record.error()));
    records.push_back(std::move(*record));
  }
  return records;
}

}  // namespace tavrin
