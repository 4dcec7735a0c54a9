// Repairs on the tavrin grammar of the mistakes programs make when they write a command line
// from a tool's description: each refused line of the corpus comes with the line it plainly
// means, by kind. Every repair offered must be accepted; the first must mean the intended line
// for nine lines in ten or more, and another line for at most one in a hundred.

#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.hpp"
#include "cmdline/repair.hpp"

namespace tavrin {
namespace {

using Line = std::vector<std::string>;  // the words after the program path

// A line as it was typed and the line it plainly means, each as its words joined by spaces.
struct Mistake {
  // Groups the lines in the printed tally by its exact text, so rows meant to be counted together
  // must spell it identically.
  std::string_view kind;
  // The parser must refuse this line, or the test stops at it. Words are split at single spaces
  // with no quoting, so no word can itself contain a space.
  std::string_view typed;
  // The parser must accept this line. It is compared with a repair by what the two parse to, not
  // by its spelling.
  std::string_view meant;
};

// clang-format off
constexpr Mistake corpus[] = {
    // A long flag written with one dash.
    {"long flag with one dash", "list -all", "list --all"},
    {"long flag with one dash", "list -verbose", "list --verbose"},
    {"long flag with one dash", "list -offline", "list --offline"},
    {"long flag with one dash", "live list -all", "live list --all"},
    {"long flag with one dash", "poll ferrox -once", "poll ferrox --once"},
    {"long flag with one dash", "poll ferrox -timeout 5", "poll ferrox --timeout 5"},
    {"long flag with one dash", "poll ferrox -session-id abc", "poll ferrox --session-id abc"},
    {"long flag with one dash", "send ferrox -deferred", "send ferrox --deferred"},
    {"long flag with one dash", "send ferrox -reply-to=me", "send ferrox --reply-to=me"},
    {"long flag with one dash", "doctor -fix", "doctor --fix"},
    {"long flag with one dash", "stop -all", "stop --all"},
    {"long flag with one dash", "psyche-sync-setup -disable", "psyche-sync-setup --disable"},
    {"long flag with one dash", "live start waffle -period 600", "live start waffle --period 600"},
    {"long flag with one dash", "live start waffle -pulse-psyche", "live start waffle --pulse-psyche"},
    {"long flag with one dash", "live pick-spec -resolve waffle", "live pick-spec --resolve waffle"},
    {"long flag with one dash", "new-alarm waffle 5m -message-file /tmp/m", "new-alarm waffle 5m --message-file /tmp/m"},

    // A value given to a flag that takes none: `true` keeps the flag, `false` drops it.
    {"value on a flag that takes none", "send ferrox --deferred=true", "send ferrox --deferred"},
    {"value on a flag that takes none", "doctor --fix=false", "doctor"},
    {"value on a flag that takes none", "doctor --fix=true", "doctor --fix"},
    {"value on a flag that takes none", "doctor --fix no", "doctor"},
    {"value on a flag that takes none", "list --all=true", "list --all"},
    {"value on a flag that takes none", "list --verbose=yes", "list --verbose"},
    {"value on a flag that takes none", "list --here=no", "list"},
    {"value on a flag that takes none", "list --all true", "list --all"},
    {"value on a flag that takes none", "list --verbose false", "list"},
    {"value on a flag that takes none", "live list --all=yes", "live list --all"},
    {"value on a flag that takes none", "poll ferrox --once=true", "poll ferrox --once"},
    {"value on a flag that takes none", "psyche-sync-setup --disable true", "psyche-sync-setup --disable"},
    {"value on a flag that takes none", "stop --all=true", "stop --all"},
    {"value on a flag that takes none", "live stop --all=false waffle", "live stop waffle"},
    {"value on a flag that takes none", "live start waffle --pulse-psyche=true", "live start waffle --pulse-psyche"},

    // A subcommand named at another level than its own.
    {"subcommand at the wrong level", "start waffle", "live start waffle"},
    {"subcommand at the wrong level", "revive waffle", "live revive waffle"},
    {"subcommand at the wrong level", "boot-spine waffle", "live boot-spine waffle"},
    {"subcommand at the wrong level", "amend-signoff waffle more", "live amend-signoff waffle more"},
    {"subcommand at the wrong level", "fork waffle newbie", "live fork waffle newbie"},
    {"subcommand at the wrong level", "pick-spec", "live pick-spec"},
    {"subcommand at the wrong level", "commune waffle", "live commune waffle"},
    {"subcommand at the wrong level", "pulse-wait 30", "live pulse-wait 30"},
    {"subcommand at the wrong level", "list-psyches", "live list-psyches"},
    {"subcommand at the wrong level", "clear-psyche waffle", "live clear-psyche waffle"},
    {"subcommand at the wrong level", "suppress-drift waffle proj", "live suppress-drift waffle proj"},
    {"subcommand at the wrong level", "live send ferrox", "send ferrox"},
    {"subcommand at the wrong level", "live setup ferrox", "setup ferrox"},
    {"subcommand at the wrong level", "live doctor --fix", "doctor --fix"},
    {"subcommand at the wrong level", "live whoami", "whoami"},

    // A flag given before the command that declares it.
    {"flag before its command", "--all list", "list --all"},
    {"flag before its command", "--verbose list", "list --verbose"},
    {"flag before its command", "--fix doctor", "doctor --fix"},
    {"flag before its command", "--deferred send ferrox", "send --deferred ferrox"},
    {"flag before its command", "--once poll ferrox", "poll --once ferrox"},
    {"flag before its command", "--timeout 5 poll ferrox", "poll --timeout 5 ferrox"},
    {"flag before its command", "--reply-to=me send ferrox", "send --reply-to=me ferrox"},
    {"flag before its command", "--disable psyche-sync-setup", "psyche-sync-setup --disable"},
    {"flag before its command", "live --all list", "live list --all"},
    {"flag before its command", "live --period 600 start waffle", "live start --period 600 waffle"},
    {"flag before its command", "--all live stop", "live stop --all"},

    // A positional's name written as a flag.
    {"positional written as a flag", "live start --id waffle", "live start waffle"},
    {"positional written as a flag", "live start --id=waffle", "live start waffle"},
    {"positional written as a flag", "setup --id ferrox", "setup ferrox"},
    {"positional written as a flag", "send --target ferrox", "send ferrox"},
    {"positional written as a flag", "send ferrox --from me", "send ferrox me"},
    {"positional written as a flag", "send --from me ferrox", "send ferrox me"},
    {"positional written as a flag", "poll --id ferrox", "poll ferrox"},
    {"positional written as a flag", "live boot-spine --id waffle", "live boot-spine waffle"},
    {"positional written as a flag", "live commune --self-id waffle", "live commune waffle"},
    {"positional written as a flag", "live pulse-wait --seconds 30", "live pulse-wait 30"},
    {"positional written as a flag", "new-alarm --self-id waffle 5m ping", "new-alarm waffle 5m ping"},
    {"positional written as a flag", "live fork waffle --new-id newbie", "live fork waffle newbie"},
    {"positional written as a flag", "live suppress-drift waffle --project proj", "live suppress-drift waffle proj"},
    {"positional written as a flag", "reboot --id waffle", "reboot waffle"},
    {"positional written as a flag", "cleanup-session --session-id abc", "cleanup-session abc"},

    // A flag that one command alone declares, on a line that names no command.
    {"flag of the one command that has it", "--fix", "doctor --fix"},
    {"flag of the one command that has it", "--disable", "psyche-sync-setup --disable"},
    {"flag of the one command that has it", "--deferred ferrox", "send --deferred ferrox"},
    {"flag of the one command that has it", "--once ferrox", "poll --once ferrox"},
    {"flag of the one command that has it", "live --resolve waffle", "live pick-spec --resolve waffle"},
    {"flag of the one command that has it", "--message-file /tmp/m waffle 5m", "new-alarm --message-file /tmp/m waffle 5m"},

    // A short flag guessed from the long one's first letter.
    {"guessed short flag", "list -a", "list --all"},
    {"guessed short flag", "list -v", "list --verbose"},
    {"guessed short flag", "list -o", "list --offline"},
    {"guessed short flag", "doctor -f", "doctor --fix"},
    {"guessed short flag", "send ferrox -d", "send ferrox --deferred"},
    {"guessed short flag", "send ferrox -r me", "send ferrox --reply-to me"},
    {"guessed short flag", "poll ferrox -t 5", "poll ferrox --timeout 5"},
    {"guessed short flag", "poll ferrox -o", "poll ferrox --once"},
    {"guessed short flag", "stop -a", "stop --all"},
    {"guessed short flag", "live stop -a", "live stop --all"},
    {"guessed short flag", "psyche-sync-setup -d", "psyche-sync-setup --disable"},
    {"guessed short flag", "live pick-spec -r waffle", "live pick-spec --resolve waffle"},
    {"guessed short flag", "new-alarm waffle 5m -m /tmp/m", "new-alarm waffle 5m --message-file /tmp/m"},

    // A value that begins with '-' given as a word of its own.
    {"value beginning with a dash", "send ferrox --reply-to -me", "send ferrox --reply-to=-me"},
    {"value beginning with a dash", "poll ferrox --session-id -abc", "poll ferrox --session-id=-abc"},
    {"value beginning with a dash", "poll ferrox --parent -p", "poll ferrox --parent=-p"},
    {"value beginning with a dash", "live pick-spec --resolve -x", "live pick-spec --resolve=-x"},
    {"value beginning with a dash", "live signoff waffle -m -done", "live signoff waffle -m=-done"},
    {"value beginning with a dash", "live signoff waffle --message -bye", "live signoff waffle --message=-bye"},
    {"value beginning with a dash", "new-alarm waffle 5m --message-file -m", "new-alarm waffle 5m --message-file=-m"},
    {"value beginning with a dash", "sync-pull-async --agent -a", "sync-pull-async --agent=-a"},

    // Two edits away from the name.
    {"two-edit typo", "estpu ferrox", "setup ferrox"},
    {"two-edit typo", "wohaim", "whoami"},
    {"two-edit typo", "dcotr --fix", "doctor --fix"},
    {"two-edit typo", "live srtat waffle", "live start waffle"},
    {"two-edit typo", "live sigonf waffle", "live signoff waffle"},
    {"two-edit typo", "live pcik-spce", "live pick-spec"},
    {"two-edit typo", "live lsit-pscyhes", "live list-psyches"},
    {"two-edit typo", "live bot-spien waffle", "live boot-spine waffle"},
    {"two-edit typo", "nwe-alram waffle 5m", "new-alarm waffle 5m"},
    {"two-edit typo", "cleanpu-sesion abc", "cleanup-session abc"},
    {"two-edit typo", "list-wroknig", "list-working"},
    {"two-edit typo", "list --vrebsoe", "list --verbose"},
    {"two-edit typo", "list --ofilne", "list --offline"},
    {"two-edit typo", "poll ferrox --tiemuot 5", "poll ferrox --timeout 5"},
    {"two-edit typo", "send ferrox --deffred", "send ferrox --deferred"},
    {"two-edit typo", "send ferrox --relpy-ot me", "send ferrox --reply-to me"},
    {"two-edit typo", "live start waffle --prido 600", "live start waffle --period 600"},

    // Names in the wrong case.
    {"wrong case", "LIST", "list"},
    {"wrong case", "List --all", "list --all"},
    {"wrong case", "DOCTOR", "doctor"},
    {"wrong case", "doctor --FIX", "doctor --fix"},
    {"wrong case", "list --ALL", "list --all"},
    {"wrong case", "list --Verbose", "list --verbose"},
    {"wrong case", "Send ferrox", "send ferrox"},
    {"wrong case", "LIVE start waffle", "live start waffle"},
    {"wrong case", "live START waffle", "live start waffle"},
    {"wrong case", "live start waffle --PERIOD 600", "live start waffle --period 600"},
    {"wrong case", "WHOAMI", "whoami"},
    {"wrong case", "poll ferrox --Once", "poll ferrox --once"},
    {"wrong case", "ASK ferrox", "ring ferrox"},
    {"wrong case", "Cleanup-Session abc", "cleanup-session abc"},

    // snake_case names, and a command's tool name used as its words.
    {"snake case or tool name", "live_start waffle", "live start waffle"},
    {"snake case or tool name", "live_list --all", "live list --all"},
    {"snake case or tool name", "live_amend_signoff waffle more", "live amend-signoff waffle more"},
    {"snake case or tool name", "live_pick_spec", "live pick-spec"},
    {"snake case or tool name", "live_boot_spine waffle", "live boot-spine waffle"},
    {"snake case or tool name", "live_clear_psyche waffle", "live clear-psyche waffle"},
    {"snake case or tool name", "cleanup_session abc", "cleanup-session abc"},
    {"snake case or tool name", "list_working", "list-working"},
    {"snake case or tool name", "gsd_setup", "gsd-setup"},
    {"snake case or tool name", "session_resume", "session-resume"},
    {"snake case or tool name", "psyche_sync_setup --disable", "psyche-sync-setup --disable"},
    {"snake case or tool name", "new_alarm waffle 5m ping", "new-alarm waffle 5m ping"},
    {"snake case or tool name", "live list_psyches", "live list-psyches"},
    {"snake case or tool name", "live pulse_wait 30", "live pulse-wait 30"},
    {"snake case or tool name", "poll ferrox --session_id abc", "poll ferrox --session-id abc"},
    {"snake case or tool name", "live start waffle --pulse_psyche", "live start waffle --pulse-psyche"},

    // A typo as near one name as another: the one whose line is accepted.
    {"typo as near two names", "stup --all", "stop --all"},
    {"typo as near two names", "stup ferrox listen", "setup ferrox listen"},
    {"typo as near two names", "livt --all", "list --all"},
    {"typo as near two names", "livt start waffle", "live start waffle"},
    {"typo as near two names", "lise --verbose", "list --verbose"},
    {"typo as near two names", "lise stop waffle", "live stop waffle"},

    // Two mistakes or more in one line, each mended by its own edit.
    {"several mistakes", "LIST -ALL", "list --all"},
    {"several mistakes", "Live Start waffle", "live start waffle"},
    {"several mistakes", "live_start --id waffle", "live start waffle"},
    {"several mistakes", "start --id waffle", "live start waffle"},
    {"several mistakes", "send --target ferrox --from me", "send ferrox me"},
    {"several mistakes", "list -all -verbose", "list --all --verbose"},
    {"several mistakes", "poll ferrox -once -timeout 5", "poll ferrox --once --timeout 5"},
    {"several mistakes", "doctor -fix=true", "doctor --fix"},
    {"several mistakes", "stop -all true", "stop --all"},
    {"several mistakes", "--all LIST", "list --all"},
    {"several mistakes", "send ferrox --deferred=true --reply-to -me", "send ferrox --deferred --reply-to=-me"},
};
// clang-format on

Line words_of(std::string_view line) {
  // Cuts one word off the front in each round. `poll ferrox --once` has its first space at 4,
  // which gives `poll` and leaves `ferrox --once`; the round that finds no space takes the
  // remainder and ends the loop. An empty line gives no words, a space at the end adds none, and
  // two spaces in a row would give an empty word between them.
  Line words;
  while (!line.empty()) {
    const auto space = line.find(' ');
    // When no space is left, `space` is npos and substr takes everything up to the end. The word
    // is copied into a string of its own, so the result does not depend on the text it was cut
    // from.
    words.emplace_back(line.substr(0, space));
    // The npos case needs its own branch: npos + 1 wraps round to 0, so substr would return the
    // same last word again and the loop would never end.
    line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
  }
  return words;
}

// Parses words that do not include the program's name, which is put in front here as the parser
// expects it. Both the corpus lines and the repairs go through this function, so they are judged
// in the same way.
std::expected<Cli, ParseError> parse_line(const Line& line) {
  // These views point into the strings of `line` and copy nothing. A caller may pass a temporary,
  // as the test does with the result of words_of, because it lives until the full expression with
  // this call has ended.
  std::vector<std::string_view> words{"tavrin"};
  words.insert(words.end(), line.begin(), line.end());
  return Cli::parse_argv(std::span<const std::string_view>(words));
}

// Tells whether a line counts as understood: it parsed to a command, or it ended in the
// DisplayHelp or DisplayVersion kind, which the parser reports through the error side although
// nothing was wrong with the line. Every other kind is a refusal.
bool accepted(const std::expected<Cli, ParseError>& parsed) {
  // The order matters: error() may be read only when there is no value, and the first operand ends
  // the evaluation when there is one.
  return parsed || parsed.error().kind == ErrorKind::DisplayHelp ||
         parsed.error().kind == ErrorKind::DisplayVersion;
}

// Runs each corpus line through the parser, asks for repairs of the refusal, and parses those
// repairs again. A row that breaks the corpus's own rules ends the test, a repair that is refused
// fails it but lets it go on, and a first repair with another meaning is only counted until the
// totals are checked at the end.
TEST(AgentRepairCorpus, TheFirstRepairMeansTheIntendedLine) {
  // Built once and used for every line, as the grammar the repairs are searched in.
  const cmdline::Command root = Cli::build_command();
  struct Tally {
    // `meant` and `otherwise` do not have to add up to `lines`: the difference is the number of
    // lines that got no repair at all.
    std::size_t lines = 0, meant = 0, otherwise = 0;
  };
  // Being a map, it prints the kinds in alphabetical order, not in that of the corpus. Its keys
  // are views of string literals, which last as long as the program.
  std::map<std::string_view, Tally> by_kind;
  Tally all;
  for (const Mistake& mistake : corpus) {
    const Line typed = words_of(mistake.typed);
    // Kept as the whole parse result, because the first repair is compared with it further down.
    const auto meant = parse_line(words_of(mistake.meant));
    // Fatal, because a row whose intended line is itself refused gives nothing to measure a repair
    // against.
    ASSERT_TRUE(accepted(meant)) << mistake.meant;
    const auto parsed = parse_line(typed);
    // Fatal for a second reason: a line that is not accepted has no value, which is what makes the
    // later call of parsed.error() valid. A row the parser has come to accept has to leave the
    // corpus or be changed.
    ASSERT_FALSE(accepted(parsed)) << mistake.typed;
    // The repair search gets the same words the parser saw, program name included, so that the
    // refusal and the words belong together. The views point into `typed`, which has to stay alive
    // and unchanged until the search returns.
    std::vector<std::string_view> words{"tavrin"};
    words.insert(words.end(), typed.begin(), typed.end());
    // The repairs come back without the program's name, in the form parse_line takes; adding the
    // name to them here would make it appear twice.
    const auto repairs = cmdline::repairs(root, words, parsed.error());
    // An upper bound only. An empty result is allowed and is counted further down.
    ASSERT_LE(repairs.size(), cmdline::max_repairs);
    // Checks every repair, not just the first, since any of them may be shown to the user. The
    // check is not fatal, so one run reports all the refused repairs of all the lines.
    for (const Line& repair : repairs)
      EXPECT_TRUE(accepted(parse_line(repair))) << mistake.typed << " -> " << testing::PrintToString(repair);
    // The first line of a kind creates its tally with all counts at zero. The reference stays
    // valid for the rest of the round, as a map does not move its entries.
    Tally& kind = by_kind[mistake.kind];
    // Counted before the check for an empty result, so that a line without a repair still weighs
    // in the share of lines repaired as meant.
    ++kind.lines;
    ++all.lines;
    // A line without a repair lowers the share repaired as meant but does not count as repaired to
    // another meaning: offering nothing costs less than offering something wrong. It has to leave
    // the round here, because front() needs at least one element.
    if (repairs.empty()) {
      std::cout << "  no repair: " << mistake.typed << "\n";
      continue;
    }
    // Compares the parse results and not the words, so a repair may be written differently from
    // the corpus line as long as both parse to equal results. Two values or two errors are
    // compared with each other; a value never equals an error, so a repair that ends in help does
    // not match a line that means a command.
    const bool same = parse_line(repairs.front()) == meant;
    (same ? kind.meant : kind.otherwise) += 1;
    (same ? all.meant : all.otherwise) += 1;
    // Printed but not a failure by itself, so that a run within the limits still shows which lines
    // to look at.
    if (!same)
      std::cout << "  first repair means otherwise: " << mistake.typed << " -> "
                << testing::PrintToString(repairs.front()) << "\n";
  }
  // The kinds have no limit of their own. Their counts show where repairs are weak, which the
  // totals alone would hide: a small kind can go wholly unrepaired while the corpus as a whole
  // stays above its limit.
  for (const auto& [kind, tally] : by_kind)
    std::cout << kind << ": " << tally.meant << " of " << tally.lines << " first repaired to the line meant, "
              << tally.otherwise << " to another\n";
  // Printed before the two checks, so the figures can be read whether they pass or fail.
  std::cout << "all: " << all.meant << " of " << all.lines << ", " << all.otherwise << " to another\n";
  // Both sides are multiplied out rather than divided, since integer division would drop the
  // fraction. Of 160 lines at least 144 must be repaired as meant: 143 gives 14300 against 14400
  // and fails. Lines without a repair count against this limit.
  EXPECT_GE(100 * all.meant, 90 * all.lines);
  // Much stricter than the limit above, as a wrong meaning offered first may be run as it stands.
  // Of 160 lines one may go wrong, 100 against 160; two give 200 and fail. A corpus of fewer than
  // 100 lines would allow none.
  EXPECT_LE(100 * all.otherwise, all.lines);
}

}  // namespace
}  // namespace tavrin
