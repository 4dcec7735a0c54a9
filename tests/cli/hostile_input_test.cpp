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

#include "case_table.hpp"
#include "cli/cli.hpp"
#include "cmdline/suggest.hpp"
#include "parse_line.hpp"
#include "word_list.hpp"

namespace tavrin {
namespace {

using test_support::WordList;
using Words = std::vector<std::string>;
using Live = Commands::Live;

// A line too big to keep in a table, built when its row runs, with what it must give.
struct Case {
  // The first word is the program path, as in argv, so the command name comes second.
  Words words;
  // Commands when the line must parse, ErrorKind when it must be refused or answered with a
  // display; build() tells them apart by the alternative held.
  std::variant<Commands, ErrorKind> expected;
};

// What a row's line must give: a record, written as its rendering, or a refusal or display of
// a kind.
struct Expected {
  // A view of the literal written in the row, which lasts for the whole program, so nothing has to
  // own it.
  std::string_view record{};  // empty for a refusal or display
  // Read only while record is empty; next to a rendering it stays at its zero value and means
  // nothing.
  ErrorKind kind{};
  // Takes const char* and not string_view so that a row can hold a bare literal: literal to
  // string_view to Expected would be two user-defined conversions, and the language applies only
  // one implicitly. Left non-explicit for the same use.
  constexpr Expected(const char* rendering) : record(rendering) {}
  // Leaves record empty, and that emptiness is what later marks the row as a refusal or display.
  constexpr Expected(ErrorKind refusal) : kind(refusal) {}
};

// A row is constant data, or a function that builds its case when the row runs: the megabyte
// rows would otherwise be built in every process that merely lists the tests.
struct Hostile {
  std::string_view name;
  WordList words{};
  // Expected has no default constructor, so the two-argument constructor below needs some value
  // here. For a row with a builder it is a filler: build() takes the outcome from the built Case
  // and does not look at this one.
  Expected expected = ErrorKind::UnknownArgument;
  // Null marks a row whose words and expected hold the data; build() tests this pointer before
  // anything else.
  Case (*make)() = nullptr;

  // A row's lambda reaches this as a plain function pointer, so it must capture nothing and must
  // return a Case.
  constexpr Hostile(std::string_view row_name, Case (*build)()) : name(row_name), make(build) {}
  constexpr Hostile(std::string_view row_name, WordList line, Expected outcome)
      : name(row_name), words(line), expected(outcome) {}
  // googletest finds this by argument-dependent lookup when it prints a row, and so shows the name
  // and not the words.
  friend void PrintTo(const Hostile& row, std::ostream* out) { *out << row.name; }
};

// A row's line, and the rendering of the record it must give or the kind of its refusal.
struct Built {
  Words words;
  // Owned, unlike Expected::record, because the rendering of a built case is a temporary string
  // made by to_string.
  std::string record;  // empty for a refusal or display
  ErrorKind kind{};
};

// Brings both sorts of row to one form. A constant row has its words and rendering copied out; a
// row with a builder is run, and the record it gives is rendered, so the test body compares text
// in either case. Each call builds the case anew, megabytes included.
Built build(const Hostile& row) {
  if (row.make == nullptr) return {row.words.strings(), std::string(row.expected.record), row.expected.kind};
  Case made = row.make();
  // The pointer leads into made.expected, which moving made.words leaves alone, so it is still
  // good when read. The empty record passes the refusal on to the caller.
  if (const auto* kind = std::get_if<ErrorKind>(&made.expected)) return {std::move(made.words), {}, *kind};
  // get throws if the variant holds the other alternative; the return above has already taken the
  // ErrorKind case.
  return {std::move(made.words), to_string(std::get<Commands>(made.expected)), {}};
}

// Counts the whole vector, program path included; the rows subtract their leading words from it.
constexpr std::size_t hundred_thousand = 100'000;
// The shift gives 1,048,576 copies of the character. The size_t operand keeps the shift in the
// type the string constructor takes.
std::string mebibyte_of(char c) { return std::string(std::size_t{1} << 20, c); }

// `prefix` then a mebibyte of `c`, appended: g++ 12 at -O3 takes `"--" + text` for an
// overlapping copy.
std::string mebibyte_after(std::string_view prefix, char c) {
  std::string word(prefix);
  word.append(std::size_t{1} << 20, c);
  return word;
}

// "tavrin" followed by `head`, then `filler` until the vector holds 100,000 words.
Words hundred_thousand_words(Words head, const std::string& filler) {
  // The program path goes in before the resize, so it counts towards the total: a head of three
  // words becomes four and leaves 99,996 places for the filler.
  head.insert(head.begin(), "tavrin");
  head.resize(hundred_thousand, filler);
  return head;
}

// Gives w0, w1, w2 and so on. Since the words all differ, one that is lost, doubled or out of
// order changes the rendered record, which a run of equal words would show only through its
// length.
Words numbered(std::size_t count) {
  Words words;
  for (std::size_t i = 0; i < count; ++i) words.push_back(std::string("w").append(std::to_string(i)));
  return words;
}

// Takes head by value, so a row can pass a braced list and get it back extended; tail is copied
// and stays usable for the expected record.
Words with_prefix(Words head, const Words& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The record expected of a `send` line. deferred is not named in the initializer and so keeps the
// default of its member; a row that passes that flag could not use this helper.
Commands send(std::string target, std::optional<std::string> from = {},
              std::optional<std::string> reply_to = {}) {
  return Commands::Send{
      .target = std::move(target), .from = std::move(from), .reply_to = std::move(reply_to)};
}

// Wraps the record twice, as the grammar nests it: PulseWait is a command of Live, and Live is one
// of Commands.
Commands pulse_wait(std::uint64_t seconds) { return Live{LiveCommands::PulseWait{seconds}}; }

// self_id and time_spec are fixed, so a row that uses this must have `me` and `5m` as the first
// two arguments of its line.
Commands alarm(std::optional<std::filesystem::path> file, Words message = {}) {
  return Commands::NewAlarm{
      .self_id = "me", .time_spec = "5m", .message_file = std::move(file), .message = std::move(message)};
}

// Being constexpr, the table is complete before any dynamic initialisation runs, which lets the
// registration further down read it at start-up. A builder is held only as a pointer here, so its
// words do not exist until build() calls it.
constexpr Hostile rows[] = {
    {"HundredThousandWordsOfATrailingList",
     [] {
       // Four words stand ahead of the list, so 99,996 numbered ones bring the vector to 100,000.
       // The same list goes into the line and into the expected record.
       const Words many = numbered(hundred_thousand - 4);
       return Case{with_prefix({"tavrin", "live", "amend-signoff", "me"}, many),
                   Live{LiveCommands::AmendSignoff{"me", many}}};
     }},
    {"HundredThousandMessageWordsAndFlags",
     [] {
       // Three words here and four ahead of them leave 99,993 numbered ones. Once `first` has
       // begun the message, `--message-file` and `-m` must be kept as message words, which is why
       // the record expected below has no file.
       const Words message = with_prefix({"first", "--message-file", "-m"}, numbered(hundred_thousand - 7));
       return Case{with_prefix({"tavrin", "new-alarm", "me", "5m"}, message), alarm(std::nullopt, message)};
     }},
    {"HundredThousandEmptyWordsOfAList",
     [] {
       // Empty words count as list entries: all 99,996 fillers must come back, none dropped or
       // merged.
       return Case{hundred_thousand_words({"live", "amend-signoff", "me"}, ""),
                   Live{LiveCommands::AmendSignoff{"me", Words(hundred_thousand - 4, "")}}};
     }},
    {"HundredThousandDashDashWordsOfAList",
     [] {
       // The first of the 99,996 fillers is taken as the separator that ends the flags and the
       // others are plain words, so the expected list is one shorter, 99,995. Compare the count in
       // the row above.
       return Case{hundred_thousand_words({"live", "amend-signoff", "me"}, "--"),
                   Live{LiveCommands::AmendSignoff{"me", Words(hundred_thousand - 5, "--")}}};
     }},
    {"HundredThousandRepeatsOfAFlag",
     [] {
       // A repeated boolean flag is a conflict with itself, not a harmless repeat; 99,998 copies
       // follow the command name.
       return Case{hundred_thousand_words({"list"}, "--all"), ErrorKind::ArgumentConflict};
     }},
    {"HundredThousandSurplusWords",
     [] {
       return Case{hundred_thousand_words({"whoami"}, "x"), ErrorKind::UnknownArgument};
     }},
    {"HundredThousandHelpWords",
     [] {
       // A chain of `help` words must be refused as a bad topic, neither followed word by word nor
       // answered with a help text.
       return Case{hundred_thousand_words({"help"}, "help"), ErrorKind::InvalidSubcommand};
     }},
    {"HundredThousandUnknownFlags",
     [] {
       return Case{hundred_thousand_words({"send", "t"}, "--nope"), ErrorKind::UnknownArgument};
     }},
    {"HelpAheadOfAHundredThousandWords",
     [] {
       // `-h` wins over what is wrong with the rest of the line: `send` takes two positionals, so
       // most of the 99,997 words after the flag would otherwise be surplus.
       return Case{hundred_thousand_words({"send", "-h"}, "x"), ErrorKind::DisplayHelp};
     }},
    {"MebibyteTarget",
     [] {
       return Case{{"tavrin", "send", mebibyte_of('a')}, send(mebibyte_of('a'))};
     }},
    {"MebibyteFlagValue",
     [] {
       // The value as a word of its own; the next row joins it to the flag with `=` and must give
       // the same record.
       return Case{{"tavrin", "send", "t", "--reply-to", mebibyte_of('a')}, send("t", {}, mebibyte_of('a'))};
     }},
    {"MebibyteJoinedFlagValue",
     [] {
       return Case{{"tavrin", "send", "t", mebibyte_after("--reply-to=", 'a')},
                   send("t", {}, mebibyte_of('a'))};
     }},
    {"MebibyteProgramPath",
     [] {
       // The program path has no place in the record, so the result is the same as for a plain
       // `tavrin send t`.
       return Case{{mebibyte_of('a'), "send", "t"}, send("t")};
     }},
    {"MebibyteCommandName",
     [] {
       return Case{{"tavrin", mebibyte_of('a')}, ErrorKind::InvalidSubcommand};
     }},
    {"MebibyteFlagName",
     [] {
       return Case{{"tavrin", "send", "t", mebibyte_after("--", 'a')}, ErrorKind::UnknownArgument};
     }},
    {"MebibyteShortCluster",
     [] {
       // One dash makes this a cluster of short flags, where the row above has a single long name;
       // both must end as an unknown argument.
       return Case{{"tavrin", "send", "t", mebibyte_after("-", 'a')}, ErrorKind::UnknownArgument};
     }},
    {"MebibyteNumber",
     [] {
       // Far past the largest 64-bit value, so it must be refused and not wrap round or stop at
       // the limit.
       return Case{{"tavrin", "live", "pulse-wait", mebibyte_of('9')}, ErrorKind::ValueValidation};
     }},
    {"MebibyteOfZeros",
     [] {
       // The length of a number is no ground for refusal: only its value counts, and a mebibyte of
       // zeros is 0.
       return Case{{"tavrin", "live", "pulse-wait", mebibyte_of('0')}, pulse_wait(0)};
     }},
    {"MebibytePath",
     [] {
       // A path may hold bytes that are not UTF-8 and must keep them unchanged. The next row gives
       // the same bytes to a text argument, where they are refused.
       return Case{{"tavrin", "new-alarm", "me", "5m", "--message-file", mebibyte_of('\xFF')},
                   alarm(mebibyte_of('\xFF'))};
     }},
    {"MebibyteNotUtf8",
     [] {
       return Case{{"tavrin", "send", mebibyte_of('\xFF')}, ErrorKind::InvalidUtf8};
     }},

    // --- Empty words in every position.
    {"NoWordsAtAll", {}, ErrorKind::DisplayHelpOnMissing},
    {"EmptyProgramPathAlone", {""}, ErrorKind::DisplayHelpOnMissing},
    {"EmptyProgramPath",
     {"", "send", "t"},
     R"(Send { target: "t", from: None, reply_to: None, deferred: false })"},
    {"EmptyCommandName", {"tavrin", ""}, ErrorKind::InvalidSubcommand},
    {"EmptyLiveCommandName", {"tavrin", "live", ""}, ErrorKind::InvalidSubcommand},
    {"EmptyHelpTopic", {"tavrin", "help", ""}, ErrorKind::InvalidSubcommand},
    {"EmptyFirstPositional",
     {"tavrin", "send", ""},
     R"(Send { target: "", from: None, reply_to: None, deferred: false })"},
    {"EmptySecondPositional",
     {"tavrin", "send", "t", ""},
     R"(Send { target: "t", from: Some(""), reply_to: None, deferred: false })"},
    {"EmptySurplusPositional", {"tavrin", "send", "", "", ""}, ErrorKind::UnknownArgument},
    {"EmptyFlagValue",
     {"tavrin", "send", "t", "--reply-to", ""},
     R"(Send { target: "t", from: None, reply_to: Some(""), deferred: false })"},
    {"EmptyJoinedFlagValue",
     {"tavrin", "send", "t", "--reply-to="},
     R"(Send { target: "t", from: None, reply_to: Some(""), deferred: false })"},
    {"EmptyShortFlagValue",
     {"tavrin", "live", "signoff", "me", "-m="},
     R"(Live { command: Signoff { id: "me", has_psyche: None, message: Some("") } })"},
    {"EmptyNumber", {"tavrin", "live", "pulse-wait", ""}, ErrorKind::ValueValidation},
    {"EmptyJoinedNumber", {"tavrin", "live", "start", "x", "--period="}, ErrorKind::ValueValidation},
    {"EmptyPath", {"tavrin", "new-alarm", "me", "5m", "--message-file", ""}, ErrorKind::InvalidValue},
    {"EmptyListWords",
     {"tavrin", "live", "amend-signoff", "me", "", ""},
     R"(Live { command: AmendSignoff { self_id: "me", message: ["", ""] } })"},

    // --- Dashes.
    {"LoneDashAsCommand", {"tavrin", "-"}, ErrorKind::InvalidSubcommand},
    {"LoneDashAsPositional",
     {"tavrin", "send", "-"},
     R"(Send { target: "-", from: None, reply_to: None, deferred: false })"},
    {"LoneDashAsFlagValue",
     {"tavrin", "send", "t", "--reply-to", "-"},
     R"(Send { target: "t", from: None, reply_to: Some("-"), deferred: false })"},
    {"LoneDashAsShortFlagValue",
     {"tavrin", "live", "signoff", "me", "-m", "-"},
     R"(Live { command: Signoff { id: "me", has_psyche: None, message: Some("-") } })"},
    // Regression: "--" alone at the root used to succeed with no command at all.
    {"DashDashAloneAtTheRoot", {"tavrin", "--"}, ErrorKind::DisplayHelpOnMissing},
    {"DashDashWhereASubcommandIsRequired", {"tavrin", "live", "--"}, ErrorKind::MissingSubcommand},
    {"DashDashBeforeACommandName", {"tavrin", "--", "send", "t"}, ErrorKind::UnknownArgument},
    {"DashDashThenDashWords",
     {"tavrin", "send", "--", "-t", "--x"},
     R"(Send { target: "-t", from: Some("--x"), reply_to: None, deferred: false })"},
    {"DashDashAsAValueAfterDashDash",
     {"tavrin", "send", "t", "--", "--"},
     R"(Send { target: "t", from: Some("--"), reply_to: None, deferred: false })"},
    {"TripleDashAtTheRoot", {"tavrin", "---x"}, ErrorKind::UnknownArgument},
    {"TripleDashOnACommand", {"tavrin", "send", "t", "---x"}, ErrorKind::UnknownArgument},
    {"EmptyFlagNameWithValue", {"tavrin", "--=x"}, ErrorKind::UnknownArgument},
    {"EmptyFlagNameOnACommand", {"tavrin", "send", "t", "--=x"}, ErrorKind::UnknownArgument},
    {"DashEquals", {"tavrin", "-="}, ErrorKind::UnknownArgument},
    {"DashEqualsOnACommand", {"tavrin", "send", "t", "-="}, ErrorKind::UnknownArgument},
    {"ValueOnABooleanFlag", {"tavrin", "list", "--all="}, ErrorKind::TooManyValues},
    {"ValueOnHelp", {"tavrin", "--help=me"}, ErrorKind::TooManyValues},
    {"FlagValueMissingAtTheEnd", {"tavrin", "live", "signoff", "me", "-m"}, ErrorKind::InvalidValue},
    {"FlagValueThatLooksLikeAFlag",
     {"tavrin", "send", "t", "--reply-to", "--deferred"},
     ErrorKind::InvalidValue},

    // --- Bytes that are not UTF-8.
    {"NotUtf8InACommandName", {"tavrin", "s\xFFnd", "t"}, ErrorKind::InvalidUtf8},
    {"OverlongInALiveCommandName", {"tavrin", "live", "st\xC0\xAFrt", "x"}, ErrorKind::InvalidUtf8},
    {"NotUtf8InAFlagName", {"tavrin", "send", "t", "--r\xFF"}, ErrorKind::InvalidUtf8},
    {"NotUtf8InAFlagNameWithValue", {"tavrin", "send", "t", "--\xFF=x"}, ErrorKind::InvalidUtf8},
    {"NotUtf8InAShortCluster", {"tavrin", "live", "signoff", "me", "-\xFF"}, ErrorKind::InvalidUtf8},
    {"NotUtf8InAFlagValue", {"tavrin", "send", "t", "--reply-to", "\xFF"}, ErrorKind::InvalidUtf8},
    {"SurrogateInAJoinedFlagValue",
     {"tavrin", "send", "t", "--reply-to=\xED\xA0\x80"},
     ErrorKind::InvalidUtf8},
    {"NotUtf8InAnAttachedShortValue", {"tavrin", "live", "signoff", "me", "-m\xFF"}, ErrorKind::InvalidUtf8},
    {"AboveU10FFFFInAPositional", {"tavrin", "send", "\xF4\x90\x80\x80"}, ErrorKind::InvalidUtf8},
    {"TruncatedSequenceInAPositional", {"tavrin", "send", "t", "\xE2\x82"}, ErrorKind::InvalidUtf8},
    {"NotUtf8InAListWord", {"tavrin", "live", "amend-signoff", "me", "ok", "\xC3"}, ErrorKind::InvalidUtf8},
    {"NotUtf8InANumber", {"tavrin", "live", "pulse-wait", "\xFF"}, ErrorKind::ValueValidation},
    {"NotUtf8InAPath",
     {"tavrin", "new-alarm", "me", "5m", "--message-file", "\xFF\xFE/x"},
     R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("\xFF\xFE/x"), message: [] })"},
    {"OverlongInAJoinedPath",
     {"tavrin", "new-alarm", "me", "5m", "--message-file=\xC0\xAF"},
     R"(NewAlarm { self_id: "me", time_spec: "5m", message_file: Some("\xC0\xAF"), message: [] })"},
    {"NotUtf8InTheProgramPath",
     {"/bin/\xFF", "send", "t"},
     R"(Send { target: "t", from: None, reply_to: None, deferred: false })"},

    // --- Numbers: u64 (pulse-wait seconds, --period, --timeout) and u32 (the wrapper's gen).
    {"PlusSign", {"tavrin", "live", "pulse-wait", "+5"}, ErrorKind::ValueValidation},
    {"MinusSignLooksLikeAFlag", {"tavrin", "live", "pulse-wait", "-5"}, ErrorKind::UnknownArgument},
    {"MinusSignAfterDashDash", {"tavrin", "live", "pulse-wait", "--", "-5"}, ErrorKind::ValueValidation},
    {"MinusSignJoined", {"tavrin", "live", "start", "x", "--period=-5"}, ErrorKind::ValueValidation},
    {"MinusSignAsNextWord", {"tavrin", "live", "start", "x", "--period", "-5"}, ErrorKind::InvalidValue},
    {"LeadingSpace", {"tavrin", "live", "pulse-wait", " 5"}, ErrorKind::ValueValidation},
    {"TrailingSpace", {"tavrin", "live", "pulse-wait", "5 "}, ErrorKind::ValueValidation},
    {"InnerSpace", {"tavrin", "live", "pulse-wait", "1 000"}, ErrorKind::ValueValidation},
    {"HexPrefix", {"tavrin", "live", "pulse-wait", "0x10"}, ErrorKind::ValueValidation},
    {"Exponent", {"tavrin", "live", "pulse-wait", "1e3"}, ErrorKind::ValueValidation},
    {"FullwidthDigit", {"tavrin", "live", "pulse-wait", "\xEF\xBC\x95"}, ErrorKind::ValueValidation},
    {"LeadingZeros",
     {"tavrin", "live", "pulse-wait", "0005"},
     R"(Live { command: PulseWait { seconds: 5 } })"},
    {"FortyDigitsOfLeadingZeros",
     {"tavrin", "live", "pulse-wait", "0000000000000000000000000000000000000007"},
     R"(Live { command: PulseWait { seconds: 7 } })"},
    {"TwentyOneDigits",
     {"tavrin", "live", "pulse-wait", "123456789012345678901"},
     ErrorKind::ValueValidation},
    {"U64Max",
     {"tavrin", "live", "pulse-wait", "18446744073709551615"},
     R"(Live { command: PulseWait { seconds: 18446744073709551615 } })"},
    {"U64MaxPlusOne", {"tavrin", "live", "pulse-wait", "18446744073709551616"}, ErrorKind::ValueValidation},
    {"U64MaxTimesTen", {"tavrin", "live", "pulse-wait", "184467440737095516150"}, ErrorKind::ValueValidation},
    {"U64MaxJoined",
     {"tavrin", "poll", "x", "--timeout=18446744073709551615"},
     R"(Poll { id: "x", mode: "listen", setup: false, live: false, psyche: false, timeout: 18446744073709551615, session_id: None, pulse_interval: None, parent: None, once: false })"},
    {"U32Max",
     {"tavrin", "_psyche-wrapper", "me", "480", "4294967295", "main"},
     R"(PsycheWrapper { self_id: "me", period: 480, gen: 4294967295, session_name: "main", pulse_psyche: "0" })"},
    {"U32MaxWithLeadingZero",
     {"tavrin", "_psyche-wrapper", "me", "0", "04294967295", "main"},
     R"(PsycheWrapper { self_id: "me", period: 0, gen: 4294967295, session_name: "main", pulse_psyche: "0" })"},
    {"U32MaxPlusOne",
     {"tavrin", "_psyche-wrapper", "me", "480", "4294967296", "main"},
     ErrorKind::ValueValidation},
    {"U64MaxInAU32",
     {"tavrin", "_psyche-wrapper", "me", "480", "18446744073709551615", "main"},
     ErrorKind::ValueValidation},
    {"U64MaxInTheU64BesideAU32",
     {"tavrin", "_psyche-wrapper", "me", "18446744073709551615", "1", "main"},
     R"(PsycheWrapper { self_id: "me", period: 18446744073709551615, gen: 1, session_name: "main", pulse_psyche: "0" })"},

    // --- Names that only look like command and flag names.
    {"CyrillicDzeForS",
     {"tavrin",
      "\xD1\x95"
      "end",
      "t"},
     ErrorKind::InvalidSubcommand},
    {"CyrillicIeForE", {"tavrin", "s\xD0\xB5nd", "t"}, ErrorKind::InvalidSubcommand},
    {"FullwidthLetters",
     {"tavrin", "\xEF\xBD\x93\xEF\xBD\x85\xEF\xBD\x8E\xEF\xBD\x84", "t"},
     ErrorKind::InvalidSubcommand},
    {"TrailingZeroWidthSpace", {"tavrin", "send\xE2\x80\x8B", "t"}, ErrorKind::InvalidSubcommand},
    {"CombiningAccent", {"tavrin", "se\xCC\x81nd", "t"}, ErrorKind::InvalidSubcommand},
    {"CyrillicInALiveCommand", {"tavrin", "live", "\xD1\x95tart", "x"}, ErrorKind::InvalidSubcommand},
    {"CyrillicInAFlagName", {"tavrin", "list", "--\xD0\xB0ll"}, ErrorKind::UnknownArgument},
    {"EmDashForDashDash",
     {"tavrin", "list",
      "\xE2\x80\x94"
      "all"},
     ErrorKind::UnknownArgument},
    {"MinusSignForDash", {"tavrin", "\xE2\x88\x92h"}, ErrorKind::InvalidSubcommand},
    {"UppercaseName", {"tavrin", "SEND", "t"}, ErrorKind::InvalidSubcommand},

    // --- The remaining kinds, so that every refusal and display kind is reached.
    {"MissingRequiredPositional", {"tavrin", "send"}, ErrorKind::MissingRequiredArgument},
    {"MissingRequiredFlag", {"tavrin", "sync-pull-async"}, ErrorKind::MissingRequiredArgument},
    {"ConflictingFlags", {"tavrin", "list", "--offline", "--all"}, ErrorKind::ArgumentConflict},
    {"HelpInsideACluster", {"tavrin", "live", "signoff", "me", "-h"}, ErrorKind::DisplayHelp},
    {"LiveAlone", {"tavrin", "live"}, ErrorKind::DisplayHelpOnMissing},
    {"Version", {"tavrin", "-V"}, ErrorKind::DisplayVersion},
};

// Runs one row through both entries, demands equal results, then checks one of them against the
// row. An ASSERT or FAIL leaves the function at once, and the later dereferences lean on that; an
// EXPECT lets the remaining checks run.
void hostile_input_parse(const Hostile& param) {
  const auto [words, record, kind] = build(param);
  // Optionals, so that the results can be declared outside the try block, filled inside it and
  // read after it.
  std::optional<std::expected<Cli, ParseError>> parsed;
  std::optional<std::expected<Cli, ParseError>> through_argv;
  try {
    parsed = test_support::parse_line(words);
    std::vector<const char*> argv;
    // The pointers borrow from words, which must stay alive and unchanged until parse_argv has
    // returned. c_str() ends at the first NUL for its reader, so a row with a NUL inside a word
    // would give the two entries different lines.
    for (const auto& word : words) argv.push_back(word.c_str());
    // For the row with no words the count is 0, and data() of an empty vector need not point at
    // anything that can be read.
    through_argv = Cli::parse_argv(static_cast<int>(argv.size()), argv.data());
  } catch (...) {
    // FAIL returns from this function, so below this point both optionals hold a result.
    FAIL() << "an exception escaped the parse";
  }
  // A bare comparison in EXPECT_TRUE, since EXPECT_EQ would print both operands on failure, and
  // those can run to a mebibyte. The cuts to 300 characters in the messages below serve the same
  // end.
  EXPECT_TRUE(*through_argv == *parsed) << "parse_argv(argc, argv) disagrees";

  if (!record.empty()) {
    ASSERT_TRUE(parsed->has_value()) << (*parsed).error().message.substr(0, 300);
    // A parse can succeed without a command, as command is itself optional, so this must be
    // checked before the rendering dereferences it.
    ASSERT_TRUE((*parsed)->command.has_value());
    const std::string rendering = to_string(*(*parsed)->command);
    EXPECT_TRUE(rendering == record) << rendering.substr(0, 300) << "\nexpected " << record.substr(0, 300);
    // The checks below are for refusals and displays, and kind has no meaning for a row with a
    // record.
    return;
  }
  ASSERT_FALSE(parsed->has_value()) << to_string(*(*parsed)->command).substr(0, 300);
  const ParseError& error = (*parsed).error();
  EXPECT_EQ(error.kind, kind) << error.message.substr(0, 300);
  // A refusal reads as one; a display kind carries the text it stands for.
  if (kind == ErrorKind::DisplayVersion) EXPECT_EQ(error.message, "tavrin " TAVRIN_PACKAGE_VERSION);
  else if (cmdline::is_display(kind))
    EXPECT_NE(error.message.find("Usage: "), std::string::npos) << error.message;
  else EXPECT_TRUE(error.message.starts_with("error: ")) << error.message.substr(0, 300);
}

// Initialising this constant is what calls register_cases, so the rows become tests at start-up.
// Its value is not read anywhere, hence the attribute. The row's name is handed over to name the
// case.
[[maybe_unused]] const bool table_parse = test_support::register_cases(
    "Table/HostileInput", "Parse", rows,
    [](const testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); },
    hostile_input_parse);

// Guards the table and not the parser: it collects the kinds the rows expect, while
// hostile_input_parse shows that the lines really give them. It has to build each row, the large
// ones too, to learn its kind.
TEST(HostileInputTable, ReachesEveryRefusalAndDisplayKind) {
  std::set<ErrorKind> reached;
  for (const Hostile& row : rows) {
    const Built built = build(row);
    // A row with a record carries a zero-valued kind; counting it would mark whichever kind has
    // that value as reached.
    if (built.record.empty()) reached.insert(built.kind);
  }
  // Written out by hand, so a kind added to ErrorKind is not asked for until it is listed here.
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
  // The names of the tree's commands, hidden ones too, and a flag's name.
  std::vector<std::string_view> names{"help", "pulse-interval"};
  for (const cmdline::Command& command : Cli::build_command().subcommands) names.push_back(command.name);
  // The plain form of the search: measures the full distance to each name in turn, with no
  // shortcut, and keeps the closest one that is near enough. The limits below must match those of
  // cmdline::detail::nearest, or the comparison at the end fails.
  const auto reference = [&](std::string_view word) -> std::optional<std::string_view> {
    // The bounds are met from both sides by the word list: an empty word, one of 64 letters, still
    // searched, and one of 65, refused outright.
    if (word.empty() || word.size() > 64) return std::nullopt;
    // A third of the length, held between 1 and 3: words of up to 5 bytes may differ by 1, of 6 to
    // 8 by 2, of 9 or more by 3. So `sendq` allows 1, which is just its distance from `send`.
    const std::size_t allowed = std::clamp<std::size_t>(word.size() / 3, 1, 3);
    std::optional<std::string_view> best;
    // One more than allowed, so the strict comparison below accepts a distance equal to the limit
    // and nothing beyond it.
    std::size_t best_distance = allowed + 1;
    for (const auto name : names) {
      const auto distance = cmdline::detail::edit_distance(word, name);
      // Strictly less, so on a tie the name listed first stays. The order of names is therefore
      // part of what is compared.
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
    // Runs to base.size() inclusive, so that letters are also inserted after the last one.
    for (std::size_t i = 0; i <= base.size(); ++i) {
      words.push_back(base.substr(0, i) + "q" + base.substr(i));
      words.push_back(base.substr(0, i) + "qq" + base.substr(i));
      // At i == base.size() there is no letter to drop or replace, and substr(i + 1) would throw
      // for a position past the end.
      if (i < base.size()) {
        words.push_back(base.substr(0, i) + base.substr(i + 1));
        words.push_back(base.substr(0, i) + "z" + base.substr(i + 1));
      }
      // Needs two letters from i on: for the swap, and for dropping both, where i + 2 may equal
      // the size and substr then gives an empty tail.
      if (i + 1 < base.size()) {
        std::string swapped = base;
        // Two equal neighbours give the name itself, as with the last letters of `poll`, which
        // adds an exact match to the words.
        std::swap(swapped[i], swapped[i + 1]);
        words.push_back(swapped);
        words.push_back(base.substr(0, i) + base.substr(i + 2));
      }
    }
    // A doubled name is as many edits from the name as it has letters: `sendsend` is 4 away from
    // `send` but may differ by only 2, so it should not be matched to it.
    words.push_back(base + base);
  }
  // An EXPECT, so one wrong pick does not hide the others; the word is printed with each failure.
  for (const auto& word : words) EXPECT_EQ(cmdline::detail::nearest(word, names), reference(word)) << word;
}

}  // namespace
}  // namespace tavrin
