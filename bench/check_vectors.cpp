/*
 * Holds the benchmark inputs as tables that pair command lines with the records they should parse
 * to, plus heads that are stretched into long lists on demand. The tables are built on first use
 * and then live until the program ends, so callers may keep references to their entries. Expected
 * records are not stored but built afresh by a function, which lets the benchmarks time that
 * construction and count its allocations.
 */
#include "check_vectors.hpp"

#include <algorithm>

namespace tavrin::bench {

namespace {
using C = Commands;
using L = LiveCommands;

// Wraps a subcommand of `live` in the two layers a parse yields, the `Live` record inside
// `Commands`, so the table entries below name only the inner record. The argument is taken by
// value and moved on, which spares a second copy of its strings.
Commands live(LiveCommands command) { return C::Live{std::move(command)}; }
}  // namespace

// The benchmarks capture entries by reference and run them long after registration, which works
// because the vector is a function-local static that is handed out as const and never resized.
const std::vector<CheckVector>& check_vectors() {
  // The lambdas capture nothing, as they must to convert to the plain function pointer in
  // `expected`. A field an initializer leaves out keeps its default, and the startup check
  // compares whole records, so an entry also pins down the options its words do not mention.
  // Aliases expect the record of the main command: `ask target from` gives the same `Ring` as
  // `ring target from`.
  static const std::vector<CheckVector> vectors = {
      {"live_fork_pulse_psyche_flag_parses",
       {"tavrin", "live", "fork", "src", "new", "--pulse-psyche"},
       [] { return live(L::Fork{.src = "src", .new_id = "new", .pulse_psyche = true}); }},
      {"live_revive_pulse_psyche_flag_parses",
       {"tavrin", "live", "revive", "ferrox", "--pulse-psyche"},
       [] { return live(L::Revive{.id = "ferrox", .pulse_psyche = true}); }},
      {"live_start_period_60_threads_through",
       {"tavrin", "live", "start", "ferrox", "--period", "60"},
       [] { return live(L::Start{.id = "ferrox", .period = 60}); }},
      {"live_start_pulse_psyche_default_false",
       {"tavrin", "live", "start", "ferrox"},
       [] { return live(L::Start{.id = "ferrox"}); }},
      {"live_start_pulse_psyche_flag_parses",
       {"tavrin", "live", "start", "ferrox", "--pulse-psyche"},
       [] { return live(L::Start{.id = "ferrox", .pulse_psyche = true}); }},
      {"parse_ask_alias",
       {"tavrin", "ask", "target", "from"},
       [] { return C{C::Ring{.target = "target", .from = "from"}}; }},
      {"parse_cleanup_session", {"tavrin", "cleanup-session"}, [] { return C{C::CleanupSession{}}; }},
      {"parse_cleanup_session_with_id",
       {"tavrin", "cleanup-session", "sess123"},
       [] { return C{C::CleanupSession{.session_id = "sess123"}}; }},
      {"parse_deliver_alias",
       {"tavrin", "deliver", "target", "from"},
       [] { return C{C::Send{.target = "target", .from = "from"}}; }},
      {"parse_doctor", {"tavrin", "doctor"}, [] { return C{C::Doctor{}}; }},
      {"parse_doctor_fix", {"tavrin", "doctor", "--fix"}, [] { return C{C::Doctor{.fix = true}}; }},
      {"parse_gsd_setup", {"tavrin", "gsd-setup"}, [] { return C{C::GsdSetup{}}; }},
      {"parse_list", {"tavrin", "list"}, [] { return C{C::List{}}; }},
      {"parse_live_amend_signoff",
       {"tavrin", "live", "amend-signoff", "ferrox", "extra", "work", "done"},
       [] {
         // The first word after the subcommand is the id; the remaining three stay separate
         // elements of the list rather than being joined into one string.
         return live(L::AmendSignoff{.self_id = "ferrox", .message = {"extra", "work", "done"}});
       }},
      {"parse_live_clear_psyche",
       {"tavrin", "live", "clear-psyche", "selfid"},
       [] { return live(L::ClearPsyche{.self_id = "selfid"}); }},
      {"parse_live_commune",
       {"tavrin", "live", "commune", "selfid"},
       [] { return live(L::Commune{.self_id = "selfid"}); }},
      {"parse_live_commune_no_id", {"tavrin", "live", "commune"}, [] { return live(L::Commune{}); }},
      {"parse_live_list", {"tavrin", "live", "list"}, [] { return live(L::List{}); }},
      {"parse_live_list_psyches", {"tavrin", "live", "list-psyches"}, [] { return live(L::ListPsyches{}); }},
      {"parse_live_psyche_download",
       {"tavrin", "live", "psyche-download", "selfid"},
       [] { return live(L::PsycheDownload{.self_id = "selfid"}); }},
      {"parse_live_pulse_wait",
       {"tavrin", "live", "pulse-wait", "120"},
       [] { return live(L::PulseWait{.seconds = 120}); }},
      {"parse_live_revive",
       {"tavrin", "live", "revive", "myid"},
       [] { return live(L::Revive{.id = "myid"}); }},
      {"parse_live_revive_period",
       {"tavrin", "live", "revive", "myid", "--period", "300"},
       [] { return live(L::Revive{.id = "myid", .period = 300}); }},
      {"parse_live_start",
       {"tavrin", "live", "start", "waffle"},
       [] { return live(L::Start{.id = "waffle"}); }},
      {"parse_live_start_period",
       {"tavrin", "live", "start", "waffle", "--period", "600"},
       [] { return live(L::Start{.id = "waffle", .period = 600}); }},
      {"parse_live_stop", {"tavrin", "live", "stop", "myid"}, [] { return live(L::Stop{.id = "myid"}); }},
      {"parse_live_stop_all", {"tavrin", "live", "stop", "--all"}, [] { return live(L::Stop{.all = true}); }},
      {"parse_poll_all_flags",
       {"tavrin", "poll", "myid", "listen", "--setup", "--live", "--psyche"},
       [] {
         // No word here sets the timeout, yet the record must hold 500: the parse fills it in. The
         // minimal vector below shows the same for the mode, where `poll myid` alone gives
         // "listen".
         return C{C::Poll{
             .id = "myid", .mode = "listen", .setup = true, .live = true, .psyche = true, .timeout = 500}};
       }},
      {"parse_poll_minimal",
       {"tavrin", "poll", "myid"},
       [] { return C{C::Poll{.id = "myid", .mode = "listen", .timeout = 500}}; }},
      {"parse_poll_session_id",
       {"tavrin", "poll", "myid", "--session-id", "abc-123-uuid"},
       [] {
         // Designated initializers must follow the order in which the fields are declared, so
         // `session_id` comes after `timeout` although only the former appears among the words.
         return C{C::Poll{.id = "myid", .mode = "listen", .timeout = 500, .session_id = "abc-123-uuid"}};
       }},
      {"parse_reboot", {"tavrin", "reboot", "myid"}, [] { return C{C::Reboot{.id = "myid"}}; }},
      {"parse_reboot_without_id", {"tavrin", "reboot"}, [] { return C{C::Reboot{}}; }},
      {"parse_reply_deprecated",
       {"tavrin", "reply", "sender", "myid"},
       [] { return C{C::Reply{.sender = "sender", .my_id = "myid"}}; }},
      {"parse_ring",
       {"tavrin", "ring", "target", "from"},
       [] { return C{C::Ring{.target = "target", .from = "from"}}; }},
      {"parse_ring_without_from",
       {"tavrin", "ring", "target"},
       [] { return C{C::Ring{.target = "target"}}; }},
      {"parse_send",
       {"tavrin", "send", "target", "from"},
       [] { return C{C::Send{.target = "target", .from = "from"}}; }},
      {"parse_send_deferred",
       {"tavrin", "send", "target", "from", "--deferred"},
       [] { return C{C::Send{.target = "target", .from = "from", .deferred = true}}; }},
      {"parse_send_with_reply_to",
       {"tavrin", "send", "target", "--reply-to", "myid"},
       [] { return C{C::Send{.target = "target", .reply_to = "myid"}}; }},
      {"parse_send_without_from",
       {"tavrin", "send", "target"},
       [] { return C{C::Send{.target = "target"}}; }},
      {"parse_session_resume", {"tavrin", "session-resume"}, [] { return C{C::SessionResume{}}; }},
      {"parse_setup",
       {"tavrin", "setup", "testid"},
       [] { return C{C::Setup{.id = "testid", .mode = "listen"}}; }},
      {"parse_setup_with_mode",
       {"tavrin", "setup", "testid", "wait"},
       [] { return C{C::Setup{.id = "testid", .mode = "wait"}}; }},
      {"parse_stash", {"tavrin", "stash", "myid"}, [] { return C{C::Stash{.id = "myid"}}; }},
      {"parse_stash_with_psyche",
       {"tavrin", "stash", "myid", "has_psyche"},
       [] { return C{C::Stash{.id = "myid", .has_psyche = "has_psyche"}}; }},
      {"parse_stop_all", {"tavrin", "stop", "--all"}, [] { return C{C::Stop{.all = true}}; }},
      {"parse_stop_id", {"tavrin", "stop", "myid"}, [] { return C{C::Stop{.id = "myid"}}; }},
  };
  return vectors;
}

// These entries carry no expected record; the startup check only asks that their lengthened form
// parses to some command.
const std::vector<LongVector>& long_vectors() {
  // Each head stops just before its trailing list, with the earlier positionals already filled, so
  // words appended to it land in the list.
  static const std::vector<LongVector> vectors = {
      {"new_alarm", {"tavrin", "new-alarm", "me", "5m"}},
      {"live_amend_signoff", {"tavrin", "live", "amend-signoff", "x"}},
  };
  return vectors;
}

// The result holds views, not copies of the text; they stay valid because the heads and the filler
// are string literals.
std::vector<std::string_view> lengthen(const LongVector& vector, std::size_t total) {
  std::vector<std::string_view> words = vector.head;
  // At least one list word is added even when `total` is no larger than the head. With a head of
  // four words, a total of 10 appends six fillers, while a total of 3 still gives max(3, 5) = 5
  // words. The result can therefore be longer than asked, so its own size is the count to report.
  words.resize(std::max(total, words.size() + 1), "w");
  return words;
}

}  // namespace tavrin::bench
