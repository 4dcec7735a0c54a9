// Argument vectors nobody types by hand: huge vectors and words, empty words everywhere, dash
// games, bytes that are not UTF-8, numbers at and past their limits, and names that only look
// like command names. Each must come back as the right record or a refusal of the right kind,
// through both parse entries, with no exception escaping.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "cli/cli.hpp"
#include "cmdline/suggest.hpp"

namespace tavrin {
namespace {

using Words = std::vector<std::string>;
using Live = Commands::Live;

// One row's input and its expected outcome. `words` is the whole argument vector with the program
// path at index 0, so an empty vector stands for a call without even a program path.
struct Case {
  Words words;
  // The alternative held decides how the Parse test judges the row: a `Commands` means the parse
  // must succeed with an equal record, an `ErrorKind` means it must fail with exactly that kind.
  std::variant<Commands, ErrorKind> expected;
};

// A row builds its vector when it runs: the megabyte rows would otherwise be built in every
// process that merely lists the tests.
struct Hostile {
  // Becomes the last part of the test's name through the generator at the instantiation, so it has
  // to be unique in the table and made of ASCII letters and digits, as GoogleTest requires.
  std::string name;
  // Returns a fresh `Case` by value and may be called more than once: the Parse test and the
  // kind-coverage test both call it on rows of their own.
  std::function<Case()> make;
  // GoogleTest finds this by argument-dependent lookup when it prints a parameter. Printing the
  // name alone avoids its fallback byte dump of the object and never builds the row's vector.
  friend void PrintTo(const Hostile& row, std::ostream* out) { *out << row.name; }
};

// Makes a row whose vector is small enough to build at once. The `Case` is kept inside the
// closure, and each call of `make` hands out a copy of it, so a caller cannot alter the row.
// Larger inputs are written as their own lambdas in `rows` instead.
Hostile row(std::string name, Words words, std::variant<Commands, ErrorKind> expected) {
  return {std::move(name), [c = Case{std::move(words), std::move(expected)}] { return c; }};
}

// The length of the whole vector, program path included. The rows below subtract their fixed words
// from it to get the number of fillers.
constexpr std::size_t hundred_thousand = 100'000;
// Gives 1,048,576 copies of `c`. The parentheses matter: with braces the size would be taken as a
// list element of type char and the code would not compile.
std::string mebibyte_of(char c) { return std::string(std::size_t{1} << 20, c); }

// "tavrin" followed by `head`, then `filler` until the vector holds 100,000 words.
Words hundred_thousand_words(Words head, const std::string& filler) {
  // The program name goes in before the resize, so it counts towards the total. With a head of
  // "live", "amend-signoff", "me" the vector holds 4 fixed words and 99,996 fillers.
  head.insert(head.begin(), "tavrin");
  head.resize(hundred_thousand, filler);
  return head;
}

// Yields "w0", "w1", "w2" and so on. As every word differs, a word that is dropped, doubled or
// moved by the parser shows up in the comparison, which identical fillers could reveal only
// through the count.
Words numbered(std::size_t count) {
  Words words;
  for (std::size_t i = 0; i < count; ++i) words.push_back("w" + std::to_string(i));
  return words;
}

// Takes `head` by value to extend it, but `tail` by reference, because callers use the same tail
// again as the expected list.
Words with_prefix(Words head, const Words& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Expected record of `send`, with members not named here left at their defaults. An absent flag
// and an empty one differ: send("t") has no `from`, while send("t", "") has one holding empty
// text. Passing {} for `from` leaves it absent so that `reply_to` can be given.
Commands send(std::string target, std::optional<std::string> from = {},
              std::optional<std::string> reply_to = {}) {
  return Commands::Send{
      .target = std::move(target), .from = std::move(from), .reply_to = std::move(reply_to)};
}

// Wraps the record twice, first as a live command and then as the top-level `Live` alternative,
// which is the nesting that the words "live pulse-wait" must produce.
Commands pulse_wait(std::uint64_t seconds) { return Live{LiveCommands::PulseWait{seconds}}; }

// The fixed "me" and "main" match the words in the wrapper rows. No row passes a value for
// `pulse_psyche`, so "0" is what the parser must fill in when that argument is left out. `period`
// is 64 bits wide and `gen` 32, which the limit rows rely on.
Commands psyche_wrapper(std::uint64_t period, std::uint32_t gen) {
  return Commands::PsycheWrapper{
      .self_id = "me", .period = period, .gen = gen, .session_name = "main", .pulse_psyche = "0"};
}

// The fixed "me" and "5m" match the words of the `new-alarm` rows. `file` is a path, not text, so
// it can carry bytes that are not UTF-8 into the comparison.
Commands alarm(std::optional<std::filesystem::path> file, Words message = {}) {
  return Commands::NewAlarm{
      .self_id = "me", .time_spec = "5m", .message_file = std::move(file), .message = std::move(message)};
}

// Builds the table anew on each call, once for the instantiation and once for the kind-coverage
// test. A new row needs a unique name and goes under the heading of its group; one with a very
// large vector should build it inside a lambda, as the first rows do.
std::vector<Hostile> rows() {
  return {
      {"HundredThousandWordsOfATrailingList",
       [] {
         // Four fixed words come before the list, so 99,996 numbered words bring the vector to
         // 100,000.
         const Words many = numbered(hundred_thousand - 4);
         return Case{with_prefix({"tavrin", "live", "amend-signoff", "me"}, many),
                     Live{LiveCommands::AmendSignoff{"me", many}}};
       }},
      {"HundredThousandMessageWordsAndFlags",
       [] {
         // Once "first" has begun the message, the two flag-like words after it belong to the
         // message as well, hence the expected record has no message file. The count is 4 leading
         // words, 3 written here and 99,993 numbered ones.
         const Words message = with_prefix({"first", "--message-file", "-m"}, numbered(hundred_thousand - 7));
         return Case{with_prefix({"tavrin", "new-alarm", "me", "5m"}, message), alarm(std::nullopt, message)};
       }},
      {"HundredThousandEmptyWordsOfAList",
       [] {
         // Empty words are values like any others: all 99,996 must arrive in the list, none
         // skipped.
         return Case{hundred_thousand_words({"live", "amend-signoff", "me"}, ""),
                     Live{LiveCommands::AmendSignoff{"me", Words(hundred_thousand - 4, "")}}};
       }},
      {"HundredThousandDashDashWordsOfAList",
       [] {
         // The first "--" ends the flags and is itself dropped; the ones after it are plain
         // values. Of 99,996 dashes 99,995 remain, which is why 5 is subtracted here and 4 in the
         // row above.
         return Case{hundred_thousand_words({"live", "amend-signoff", "me"}, "--"),
                     Live{LiveCommands::AmendSignoff{"me", Words(hundred_thousand - 5, "--")}}};
       }},
      {"HundredThousandRepeatsOfAFlag",
       [] {
         // Giving a boolean flag again is refused as a conflict with itself, not quietly accepted.
         return Case{hundred_thousand_words({"list"}, "--all"), ErrorKind::ArgumentConflict};
       }},
      {"HundredThousandSurplusWords",
       [] {
         // `whoami` has no place for a positional, so the first "x" already decides the outcome.
         return Case{hundred_thousand_words({"whoami"}, "x"), ErrorKind::UnknownArgument};
       }},
      {"HundredThousandHelpWords",
       [] {
         // A run of 99,998 help topics has to end in an ordinary refusal, not in help text.
         return Case{hundred_thousand_words({"help"}, "help"), ErrorKind::InvalidSubcommand};
       }},
      {"HundredThousandUnknownFlags",
       [] {
         // "t" fills the target first, so the refusal comes from the flag name and not from a
         // missing argument.
         return Case{hundred_thousand_words({"send", "t"}, "--nope"), ErrorKind::UnknownArgument};
       }},
      {"HelpAheadOfAHundredThousandWords",
       [] {
         // `send` refuses a third positional, as EmptySurplusPositional shows, yet here `-h`
         // stands ahead of the 99,997 surplus words and help must win over that refusal.
         return Case{hundred_thousand_words({"send", "-h"}, "x"), ErrorKind::DisplayHelp};
       }},
      {"MebibyteTarget",
       [] {
         // No length limit applies to a text value: it must come back whole, not cut.
         return Case{{"tavrin", "send", mebibyte_of('a')}, send(mebibyte_of('a'))};
       }},
      {"MebibyteFlagValue",
       [] {
         // This row and the next pass the same value as a separate word and joined with "=", and
         // both must give the same record.
         return Case{{"tavrin", "send", "t", "--reply-to", mebibyte_of('a')},
                     send("t", {}, mebibyte_of('a'))};
       }},
      {"MebibyteJoinedFlagValue",
       [] {
         return Case{{"tavrin", "send", "t", "--reply-to=" + mebibyte_of('a')},
                     send("t", {}, mebibyte_of('a'))};
       }},
      {"MebibyteProgramPath",
       [] {
         // The first word is skipped whatever it holds, so the record equals the one for a plain
         // "tavrin".
         return Case{{mebibyte_of('a'), "send", "t"}, send("t")};
       }},
      {"MebibyteCommandName",
       [] {
         // The word is far beyond the 64 bytes after which the suggestion search below gives up,
         // so the refusal must not depend on finding a near name.
         return Case{{"tavrin", mebibyte_of('a')}, ErrorKind::InvalidSubcommand};
       }},
      {"MebibyteFlagName",
       [] {
         return Case{{"tavrin", "send", "t", "--" + mebibyte_of('a')}, ErrorKind::UnknownArgument};
       }},
      {"MebibyteShortCluster",
       [] {
         // One dash makes this a cluster of short flags, unlike the long name in the row above;
         // `send` has no short flag "a", so both end in the same kind.
         return Case{{"tavrin", "send", "t", "-" + mebibyte_of('a')}, ErrorKind::UnknownArgument};
       }},
      {"MebibyteNumber",
       [] {
         // The largest 64-bit value has 20 digits. A number this long must be refused as out of
         // range and must not wrap round to some smaller value.
         return Case{{"tavrin", "live", "pulse-wait", mebibyte_of('9')}, ErrorKind::ValueValidation};
       }},
      {"MebibyteOfZeros",
       [] {
         // Counterpart of the row above: length alone is no ground for refusal, since leading
         // zeros add nothing. A limit on the number of digits would break this row.
         return Case{{"tavrin", "live", "pulse-wait", mebibyte_of('0')}, pulse_wait(0)};
       }},
      {"MebibytePath",
       [] {
         // The byte 0xFF never occurs in UTF-8, but a path argument keeps its bytes as given. The
         // next row passes the same bytes to a text argument, where they are refused.
         return Case{{"tavrin", "new-alarm", "me", "5m", "--message-file", mebibyte_of('\xFF')},
                     alarm(mebibyte_of('\xFF'))};
       }},
      {"MebibyteNotUtf8",
       [] {
         return Case{{"tavrin", "send", mebibyte_of('\xFF')}, ErrorKind::InvalidUtf8};
       }},

      // --- Empty words in every position.
      row("NoWordsAtAll", {}, ErrorKind::DisplayHelpOnMissing),
      row("EmptyProgramPathAlone", {""}, ErrorKind::DisplayHelpOnMissing),
      row("EmptyProgramPath", {"", "send", "t"}, send("t")),
      row("EmptyCommandName", {"tavrin", ""}, ErrorKind::InvalidSubcommand),
      row("EmptyLiveCommandName", {"tavrin", "live", ""}, ErrorKind::InvalidSubcommand),
      row("EmptyHelpTopic", {"tavrin", "help", ""}, ErrorKind::InvalidSubcommand),
      row("EmptyFirstPositional", {"tavrin", "send", ""}, send("")),
      row("EmptySecondPositional", {"tavrin", "send", "t", ""}, send("t", "")),
      row("EmptySurplusPositional", {"tavrin", "send", "", "", ""}, ErrorKind::UnknownArgument),
      row("EmptyFlagValue", {"tavrin", "send", "t", "--reply-to", ""}, send("t", {}, "")),
      row("EmptyJoinedFlagValue", {"tavrin", "send", "t", "--reply-to="}, send("t", {}, "")),
      row("EmptyShortFlagValue", {"tavrin", "live", "signoff", "me", "-m="},
          Live{LiveCommands::Signoff{.id = "me", .message = ""}}),
      row("EmptyNumber", {"tavrin", "live", "pulse-wait", ""}, ErrorKind::ValueValidation),
      row("EmptyJoinedNumber", {"tavrin", "live", "start", "x", "--period="}, ErrorKind::ValueValidation),
      row("EmptyPath", {"tavrin", "new-alarm", "me", "5m", "--message-file", ""}, ErrorKind::InvalidValue),
      row("EmptyListWords", {"tavrin", "live", "amend-signoff", "me", "", ""},
          Live{LiveCommands::AmendSignoff{"me", {"", ""}}}),

      // --- Dashes.
      row("LoneDashAsCommand", {"tavrin", "-"}, ErrorKind::InvalidSubcommand),
      row("LoneDashAsPositional", {"tavrin", "send", "-"}, send("-")),
      row("LoneDashAsFlagValue", {"tavrin", "send", "t", "--reply-to", "-"}, send("t", {}, "-")),
      row("LoneDashAsShortFlagValue", {"tavrin", "live", "signoff", "me", "-m", "-"},
          Live{LiveCommands::Signoff{.id = "me", .message = "-"}}),
      // Regression: "--" alone at the root used to succeed with no command at all.
      row("DashDashAloneAtTheRoot", {"tavrin", "--"}, ErrorKind::DisplayHelpOnMissing),
      row("DashDashWhereASubcommandIsRequired", {"tavrin", "live", "--"}, ErrorKind::MissingSubcommand),
      row("DashDashBeforeACommandName", {"tavrin", "--", "send", "t"}, ErrorKind::UnknownArgument),
      row("DashDashThenDashWords", {"tavrin", "send", "--", "-t", "--x"}, send("-t", "--x")),
      row("DashDashAsAValueAfterDashDash", {"tavrin", "send", "t", "--", "--"}, send("t", "--")),
      row("TripleDashAtTheRoot", {"tavrin", "---x"}, ErrorKind::UnknownArgument),
      row("TripleDashOnACommand", {"tavrin", "send", "t", "---x"}, ErrorKind::UnknownArgument),
      row("EmptyFlagNameWithValue", {"tavrin", "--=x"}, ErrorKind::UnknownArgument),
      row("EmptyFlagNameOnACommand", {"tavrin", "send", "t", "--=x"}, ErrorKind::UnknownArgument),
      row("DashEquals", {"tavrin", "-="}, ErrorKind::UnknownArgument),
      row("DashEqualsOnACommand", {"tavrin", "send", "t", "-="}, ErrorKind::UnknownArgument),
      row("ValueOnABooleanFlag", {"tavrin", "list", "--all="}, ErrorKind::TooManyValues),
      row("ValueOnHelp", {"tavrin", "--help=me"}, ErrorKind::TooManyValues),
      row("FlagValueMissingAtTheEnd", {"tavrin", "live", "signoff", "me", "-m"}, ErrorKind::InvalidValue),
      row("FlagValueThatLooksLikeAFlag", {"tavrin", "send", "t", "--reply-to", "--deferred"},
          ErrorKind::InvalidValue),

      // --- Bytes that are not UTF-8.
      row("NotUtf8InACommandName", {"tavrin", "s\xFFnd", "t"}, ErrorKind::InvalidUtf8),
      row("OverlongInALiveCommandName", {"tavrin", "live", "st\xC0\xAFrt", "x"}, ErrorKind::InvalidUtf8),
      row("NotUtf8InAFlagName", {"tavrin", "send", "t", "--r\xFF"}, ErrorKind::InvalidUtf8),
      row("NotUtf8InAFlagNameWithValue", {"tavrin", "send", "t", "--\xFF=x"}, ErrorKind::InvalidUtf8),
      row("NotUtf8InAShortCluster", {"tavrin", "live", "signoff", "me", "-\xFF"}, ErrorKind::InvalidUtf8),
      row("NotUtf8InAFlagValue", {"tavrin", "send", "t", "--reply-to", "\xFF"}, ErrorKind::InvalidUtf8),
      row("SurrogateInAJoinedFlagValue", {"tavrin", "send", "t", "--reply-to=\xED\xA0\x80"},
          ErrorKind::InvalidUtf8),
      row("NotUtf8InAnAttachedShortValue", {"tavrin", "live", "signoff", "me", "-m\xFF"},
          ErrorKind::InvalidUtf8),
      row("AboveU10FFFFInAPositional", {"tavrin", "send", "\xF4\x90\x80\x80"}, ErrorKind::InvalidUtf8),
      row("TruncatedSequenceInAPositional", {"tavrin", "send", "t", "\xE2\x82"}, ErrorKind::InvalidUtf8),
      row("NotUtf8InAListWord", {"tavrin", "live", "amend-signoff", "me", "ok", "\xC3"},
          ErrorKind::InvalidUtf8),
      row("NotUtf8InANumber", {"tavrin", "live", "pulse-wait", "\xFF"}, ErrorKind::ValueValidation),
      row("NotUtf8InAPath", {"tavrin", "new-alarm", "me", "5m", "--message-file", "\xFF\xFE/x"},
          alarm("\xFF\xFE/x")),
      row("OverlongInAJoinedPath", {"tavrin", "new-alarm", "me", "5m", "--message-file=\xC0\xAF"},
          alarm("\xC0\xAF")),
      row("NotUtf8InTheProgramPath", {"/bin/\xFF", "send", "t"}, send("t")),

      // --- Numbers: u64 (pulse-wait seconds, --period, --timeout) and u32 (the wrapper's gen).
      row("PlusSign", {"tavrin", "live", "pulse-wait", "+5"}, ErrorKind::ValueValidation),
      row("MinusSignLooksLikeAFlag", {"tavrin", "live", "pulse-wait", "-5"}, ErrorKind::UnknownArgument),
      row("MinusSignAfterDashDash", {"tavrin", "live", "pulse-wait", "--", "-5"}, ErrorKind::ValueValidation),
      row("MinusSignJoined", {"tavrin", "live", "start", "x", "--period=-5"}, ErrorKind::ValueValidation),
      row("MinusSignAsNextWord", {"tavrin", "live", "start", "x", "--period", "-5"}, ErrorKind::InvalidValue),
      row("LeadingSpace", {"tavrin", "live", "pulse-wait", " 5"}, ErrorKind::ValueValidation),
      row("TrailingSpace", {"tavrin", "live", "pulse-wait", "5 "}, ErrorKind::ValueValidation),
      row("InnerSpace", {"tavrin", "live", "pulse-wait", "1 000"}, ErrorKind::ValueValidation),
      row("HexPrefix", {"tavrin", "live", "pulse-wait", "0x10"}, ErrorKind::ValueValidation),
      row("Exponent", {"tavrin", "live", "pulse-wait", "1e3"}, ErrorKind::ValueValidation),
      row("FullwidthDigit", {"tavrin", "live", "pulse-wait", "\xEF\xBC\x95"}, ErrorKind::ValueValidation),
      row("LeadingZeros", {"tavrin", "live", "pulse-wait", "0005"}, pulse_wait(5)),
      row("FortyDigitsOfLeadingZeros", {"tavrin", "live", "pulse-wait", std::string(39, '0') + "7"},
          pulse_wait(7)),
      row("TwentyOneDigits", {"tavrin", "live", "pulse-wait", "123456789012345678901"},
          ErrorKind::ValueValidation),
      row("U64Max", {"tavrin", "live", "pulse-wait", "18446744073709551615"},
          pulse_wait(18446744073709551615u)),
      row("U64MaxPlusOne", {"tavrin", "live", "pulse-wait", "18446744073709551616"},
          ErrorKind::ValueValidation),
      row("U64MaxTimesTen", {"tavrin", "live", "pulse-wait", "184467440737095516150"},
          ErrorKind::ValueValidation),
      row("U64MaxJoined", {"tavrin", "poll", "x", "--timeout=18446744073709551615"},
          Commands::Poll{.id = "x", .mode = "listen", .timeout = 18446744073709551615u}),
      row("U32Max", {"tavrin", "_psyche-wrapper", "me", "480", "4294967295", "main"},
          psyche_wrapper(480, 4294967295u)),
      row("U32MaxWithLeadingZero", {"tavrin", "_psyche-wrapper", "me", "0", "04294967295", "main"},
          psyche_wrapper(0, 4294967295u)),
      row("U32MaxPlusOne", {"tavrin", "_psyche-wrapper", "me", "480", "4294967296", "main"},
          ErrorKind::ValueValidation),
      row("U64MaxInAU32", {"tavrin", "_psyche-wrapper", "me", "480", "18446744073709551615", "main"},
          ErrorKind::ValueValidation),
      row("U64MaxInTheU64BesideAU32",
          {"tavrin", "_psyche-wrapper", "me", "18446744073709551615", "1", "main"},
          psyche_wrapper(18446744073709551615u, 1)),

      // --- Names that only look like command and flag names.
      row("CyrillicDzeForS",
          {"tavrin",
           "\xD1\x95"
           "end",
           "t"},
          ErrorKind::InvalidSubcommand),
      row("CyrillicIeForE", {"tavrin", "s\xD0\xB5nd", "t"}, ErrorKind::InvalidSubcommand),
      row("FullwidthLetters", {"tavrin", "\xEF\xBD\x93\xEF\xBD\x85\xEF\xBD\x8E\xEF\xBD\x84", "t"},
          ErrorKind::InvalidSubcommand),
      row("TrailingZeroWidthSpace", {"tavrin", "send\xE2\x80\x8B", "t"}, ErrorKind::InvalidSubcommand),
      row("CombiningAccent", {"tavrin", "se\xCC\x81nd", "t"}, ErrorKind::InvalidSubcommand),
      row("CyrillicInALiveCommand", {"tavrin", "live", "\xD1\x95tart", "x"}, ErrorKind::InvalidSubcommand),
      row("CyrillicInAFlagName", {"tavrin", "list", "--\xD0\xB0ll"}, ErrorKind::UnknownArgument),
      row("EmDashForDashDash",
          {"tavrin", "list",
           "\xE2\x80\x94"
           "all"},
          ErrorKind::UnknownArgument),
      row("MinusSignForDash", {"tavrin", "\xE2\x88\x92h"}, ErrorKind::InvalidSubcommand),
      row("UppercaseName", {"tavrin", "SEND", "t"}, ErrorKind::InvalidSubcommand),

      // --- The remaining kinds, so that every refusal and display kind is reached.
      row("MissingRequiredPositional", {"tavrin", "send"}, ErrorKind::MissingRequiredArgument),
      row("MissingRequiredFlag", {"tavrin", "sync-pull-async"}, ErrorKind::MissingRequiredArgument),
      row("ConflictingFlags", {"tavrin", "list", "--offline", "--all"}, ErrorKind::ArgumentConflict),
      row("HelpInsideACluster", {"tavrin", "live", "signoff", "me", "-h"}, ErrorKind::DisplayHelp),
      row("LiveAlone", {"tavrin", "live"}, ErrorKind::DisplayHelpOnMissing),
      row("Version", {"tavrin", "-V"}, ErrorKind::DisplayVersion),
  };
}

class HostileInput : public testing::TestWithParam<Hostile> {};

// Parses each row through the vector entry and the argc/argv entry, requires equal results, then
// judges one of them against the row. Comparing the two first means the checks further down hold
// for both.
TEST_P(HostileInput, Parse) {
  // The case is built once and kept to the end of the test; the `argv` pointers below point into
  // these words.
  const auto [words, expected] = GetParam().make();
  // Declared outside the try block so that the results outlive it, and optional so that they can
  // start empty and be filled inside.
  std::optional<std::expected<Cli, ParseError>> parsed;
  std::optional<std::expected<Cli, ParseError>> through_argv;
  try {
    parsed = Cli::parse_argv(words);
    std::vector<const char*> argv;
    // The pointers are borrowed from `words`, which is const here and so cannot reallocate under
    // them. A C string ends at its first zero byte, so a row with one inside a word would make the
    // two entries see different input.
    for (const auto& word : words) argv.push_back(word.c_str());
    // The cast to int cannot overflow, as no row holds more than 100,000 words. The row without
    // words passes a count of 0.
    through_argv = Cli::parse_argv(static_cast<int>(argv.size()), argv.data());
  } catch (...) {
    // FAIL also returns from the test, so both optionals hold a result from here on.
    FAIL() << "an exception escaped the parse";
  }
  // Compares the full results, so two refusals must agree in the whole error as its equality
  // defines it, and two successes in the whole record.
  EXPECT_TRUE(*through_argv == *parsed) << "parse_argv(argc, argv) disagrees";

  // Null when the row expects a refusal, which sends control past this block to the error checks.
  if (const auto* record = std::get_if<Commands>(&expected)) {
    // An ASSERT rather than an EXPECT, because the lines below read the value. The message is
    // built only on failure, when there is an error to read, and is cut to 300 bytes so that a
    // megabyte row does not flood the log.
    ASSERT_TRUE(parsed->has_value()) << (*parsed).error().message.substr(0, 300);
    // A parse can succeed and still hold no command, so this is checked separately before the
    // command is dereferenced.
    ASSERT_TRUE((*parsed)->command.has_value());
    EXPECT_TRUE(*(*parsed)->command == *record) << to_string(*(*parsed)->command).substr(0, 300);
    // The rest is for refusals only; going on would make the `std::get` below throw, since the row
    // holds a record.
    return;
  }
  const ErrorKind kind = std::get<ErrorKind>(expected);
  ASSERT_FALSE(parsed->has_value()) << to_string(*(*parsed)->command).substr(0, 300);
  const ParseError& error = (*parsed).error();
  // Only the kind is pinned per row. The text is checked more loosely below, by its opening or a
  // fragment, with the version line alone compared in full.
  EXPECT_EQ(error.kind, kind) << error.message.substr(0, 300);
  // A refusal reads as one; a display kind carries the text it stands for.
  if (kind == ErrorKind::DisplayVersion) EXPECT_EQ(error.message, "tavrin " TAVRIN_PACKAGE_VERSION);
  else if (cmdline::is_display(kind))
    EXPECT_NE(error.message.find("Usage: "), std::string::npos) << error.message;
  else EXPECT_TRUE(error.message.starts_with("error: ")) << error.message.substr(0, 300);
}

// Names each test after its row instead of its index, for example Table/HostileInput.Parse/U64Max,
// so inserting a row does not rename the ones after it.
INSTANTIATE_TEST_SUITE_P(Table, HostileInput, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Hostile>& info) { return info.param.name; });

// Guards the table itself: removing the last row for some kind fails here, though every remaining
// row still passes. It parses nothing and only gathers the kinds that rows expect; Parse proves
// that they are really produced. The list below is written by hand, so a new kind has to be added
// to it too.
TEST(HostileInputTable, ReachesEveryRefusalAndDisplayKind) {
  std::set<ErrorKind> reached;
  for (const Hostile& row : rows()) {
    // Builds the large rows as well, but one at a time: each case is freed before the next is
    // made.
    const Case built = row.make();
    // Rows that expect a record hold no kind and add nothing to the set.
    if (const auto* kind = std::get_if<ErrorKind>(&built.expected)) reached.insert(*kind);
  }
  for (const ErrorKind kind :
       {ErrorKind::MissingRequiredArgument, ErrorKind::MissingSubcommand, ErrorKind::InvalidSubcommand,
        ErrorKind::UnknownArgument, ErrorKind::ValueValidation, ErrorKind::InvalidValue,
        ErrorKind::TooManyValues, ErrorKind::ArgumentConflict, ErrorKind::InvalidUtf8, ErrorKind::DisplayHelp,
        ErrorKind::DisplayHelpOnMissing, ErrorKind::DisplayVersion})
    EXPECT_TRUE(reached.contains(kind)) << cmdline::to_string(kind);
}

// The suggestion search skips names by length and stops a distance once it cannot be close
// enough; it must still pick exactly what a full comparison with every name picks.
TEST(HostileInputSuggestions, PruningPicksAsTheFullComparison) {
  // A list of its own, independent of the command tree. Lengths run from 4 to 17, so for a given
  // word some names are ruled out by length and others must be compared. None contains "q" or "z",
  // the letters that the edits below put in.
  constexpr std::string_view names[] = {"setup",
                                        "poll",
                                        "send",
                                        "ring",
                                        "list",
                                        "whoami",
                                        "stop",
                                        "cleanup-session",
                                        "pulse-interval",
                                        "psyche-sync-setup",
                                        "help"};
  // The plain version of the search: it measures the distance to every name with no shortcut, and
  // so defines what `nearest` must return.
  const auto reference = [&](std::string_view word) -> std::optional<std::string_view> {
    // Both limits are exercised below: the empty word, and runs of 64 and 65 letters that fall on
    // either side of the upper one.
    if (word.empty() || word.size() > 64) return std::nullopt;
    // The distance tolerated grows with the word, from 1 to 3: "send" has 4 / 3 = 1, a word of 6
    // letters has 2, and one of 9 or more has 3. A word of 1 or 2 letters would get 0 and is
    // raised to 1.
    const std::size_t allowed = std::clamp<std::size_t>(word.size() / 3, 1, 3);
    std::optional<std::string_view> best;
    // Starting one above the allowance lets the single strict comparison below do two jobs: it
    // accepts a first match at exactly the allowed distance and rejects anything farther.
    std::size_t best_distance = allowed + 1;
    for (const auto name : names) {
      // Uses the library's own distance function, so this test checks the pruning around it and
      // not the distance itself.
      const auto distance = cmdline::detail::edit_distance(word, name);
      // Being strict, it keeps the earlier name on a tie, so the order of `names` is part of the
      // expected result and `nearest` must settle ties the same way.
      if (distance < best_distance) {
        best = name;
        best_distance = distance;
      }
    }
    return best;
  };
  // Every name with one and two edits of each kind at every position, and some noise.
  std::vector<std::string> words{"", "x", "zzzzzzzzzzzzzzzzzzzzzzzz", std::string(64, 'p'),
                                 std::string(65, 'p')};
  for (const std::string_view name : names) {
    const std::string base(name);
    // Runs one past the last letter so that insertions at the end are covered too. For "send" at i
    // = 1 the body adds "sqend", "sqqend", "snd", "sznd", "sned" and "sd".
    for (std::size_t i = 0; i <= base.size(); ++i) {
      words.push_back(base.substr(0, i) + "q" + base.substr(i));
      words.push_back(base.substr(0, i) + "qq" + base.substr(i));
      // Deleting or replacing needs a letter at i. At the end position `substr(i + 1)` would start
      // beyond the text and throw.
      if (i < base.size()) {
        words.push_back(base.substr(0, i) + base.substr(i + 1));
        words.push_back(base.substr(0, i) + "z" + base.substr(i + 1));
      }
      // Swapping or deleting a pair needs two letters from i on, so the last letter is left out as
      // well.
      if (i + 1 < base.size()) {
        std::string swapped = base;
        // Where the neighbours are equal, as the two letters at the end of "poll", the swap gives
        // the name back unchanged, which adds an exact match at distance 0.
        std::swap(swapped[i], swapped[i + 1]);
        words.push_back(swapped);
        words.push_back(base.substr(0, i) + base.substr(i + 2));
      }
    }
    // A doubled name lies far from its source: "pollpoll" has 8 letters and so an allowance of 2,
    // but is 4 edits from "poll". Such words check that nothing is picked beyond the allowance.
    words.push_back(base + base);
  }
  // Compares the optionals, so picking a name where the reference picks none is a failure too.
  // EXPECT lets the loop go on and list every word that differs.
  for (const auto& word : words) EXPECT_EQ(cmdline::detail::nearest(word, names), reference(word)) << word;
}

}  // namespace
}  // namespace tavrin
