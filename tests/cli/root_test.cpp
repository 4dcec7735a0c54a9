// The root command: what comes back for an empty line, help and version requests, words that
// name nothing, and program paths of every shape.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <forward_list>
#include <initializer_list>
#include <list>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/cli.hpp"
#include "parse_line.hpp"

namespace tavrin {
namespace {

using Words = std::vector<std::string>;

// The parser hands help back through the error side of the result, so `has_value()` is false here
// although nothing was mistyped. The kind says why the text came: `DisplayHelpOnMissing` for a
// line with no command, `DisplayHelp` for a request.
TEST(Root, NothingAfterTheProgramAnswersWithTheRootHelp) {
  // `Words{}` lacks even a program path, so the name in its usage line cannot come from the words;
  // it must still read `tavrin`.
  for (const Words& words : {Words{"tavrin"}, Words{}}) {
    const auto parsed = test_support::parse_line(words);
    ASSERT_FALSE(parsed.has_value());
    EXPECT_EQ(parsed.error().kind, ErrorKind::DisplayHelpOnMissing);
    EXPECT_TRUE(
        parsed.error().message.starts_with("Carrier tavrin messaging for Claude Code\n\nUsage: tavrin"))
        << parsed.error().message;
  }
}

TEST(Root, HelpRequestsAllCarryTheRootHelp) {
  // The text for the bare line serves as the reference: a request must give the same bytes and
  // differ in kind alone.
  const auto on_missing = test_support::parse_line({"tavrin"}).error().message;
  for (const char* word : {"-h", "--help", "help"}) {
    const auto parsed = test_support::parse_line({"tavrin", word});
    ASSERT_FALSE(parsed.has_value()) << word;
    EXPECT_EQ(parsed.error().kind, ErrorKind::DisplayHelp) << word;
    EXPECT_EQ(parsed.error().message, on_missing) << word;
  }
}

TEST(Root, HelpNamesTheCommandWhoseHelpIsShown) {
  const auto live_start = test_support::parse_line({"tavrin", "live", "start", "--help"}).error().message;
  EXPECT_TRUE(live_start.starts_with("Start a live agent\n\nUsage: tavrin live start")) << live_start;
  // `help` may stand before the whole path or between its words. Both forms must give the very
  // text of `live start --help`, usage line included, so `help` must leave no trace in the command
  // path shown.
  EXPECT_EQ(test_support::parse_line({"tavrin", "help", "live", "start"}).error().message, live_start);
  EXPECT_EQ(test_support::parse_line({"tavrin", "live", "help", "start"}).error().message, live_start);
  EXPECT_EQ(test_support::parse_line({"tavrin", "help", "live"}).error().message,
            test_support::parse_line({"tavrin", "live", "--help"}).error().message);
  // Hidden commands still answer for their own help.
  const auto reply = test_support::parse_line({"tavrin", "help", "reply"});
  EXPECT_EQ(reply.error().kind, ErrorKind::DisplayHelp);
  EXPECT_TRUE(reply.error().message.starts_with("Deprecated: use `send --reply-to` instead"));
  // A help request for a name that does not exist is refused like a mistyped command; it does not
  // fall back to the root help.
  EXPECT_EQ(test_support::parse_line({"tavrin", "help", "foobar"}).error().kind,
            ErrorKind::InvalidSubcommand);
}

TEST(Root, VersionIsTheNameAndVersionAndOnlyAtTheRoot) {
  for (const char* word : {"-V", "--version"}) {
    const auto parsed = test_support::parse_line({"tavrin", word});
    ASSERT_FALSE(parsed.has_value());
    // The macro must expand to a string literal, since it is joined to "tavrin " while compiling.
    // Equality also fixes that the message has no newline at its end.
    EXPECT_EQ(parsed.error(), (ParseError{{ErrorKind::DisplayVersion}, "tavrin " TAVRIN_PACKAGE_VERSION}));
  }
  EXPECT_EQ(test_support::parse_line({"tavrin", "live", "--version"}).error().kind,
            ErrorKind::UnknownArgument);
  EXPECT_EQ(test_support::parse_line({"tavrin", "poll", "-V"}).error().kind, ErrorKind::UnknownArgument);
}

TEST(Root, WordsThatNameNoCommandAreRefused) {
  const auto foobar = test_support::parse_line({"tavrin", "foobar"});
  ASSERT_FALSE(foobar.has_value());
  EXPECT_EQ(foobar.error().kind, ErrorKind::InvalidSubcommand);
  // The whole text is compared, so this also shows that a word close to no command gets no tip
  // line between the error and the usage.
  EXPECT_EQ(foobar.error().message,
            "error: unrecognized subcommand 'foobar'\n\n"
            "Usage: tavrin [COMMAND]\n\n"
            "For more information, try 'tavrin --help'.");
  // The leading dashes decide the kind: `foobar` is taken for a subcommand, `--bogus` for an
  // argument.
  EXPECT_EQ(test_support::parse_line({"tavrin", "--bogus"}).error().kind, ErrorKind::UnknownArgument);
}

TEST(Root, CloseMisspellingsSuggestedButNeverHiddenCommands) {
  EXPECT_NE(test_support::parse_line({"tavrin", "sned"})
                .error()
                .message.find("tip: a similar subcommand exists: 'send'"),
            std::string::npos);
  EXPECT_NE(test_support::parse_line({"tavrin", "poll", "x", "--timout", "1"})
                .error()
                .message.find("tip: a similar argument exists: '--timeout'"),
            std::string::npos);
  // `replay` is one deleted letter away from the hidden command `reply`, close enough for a tip if
  // hidden names were candidates. The quotes are part of the search because tips write names
  // inside them.
  EXPECT_EQ(test_support::parse_line({"tavrin", "replay"}).error().message.find("'reply'"),
            std::string::npos);
  // --version is a flag of the root alone, and is suggested there only.
  EXPECT_NE(test_support::parse_line({"tavrin", "--verison"})
                .error()
                .message.find("tip: a similar argument exists: '--version'"),
            std::string::npos);
  EXPECT_EQ(test_support::parse_line({"tavrin", "live", "--verison"}).error().message.find("'--version'"),
            std::string::npos);
}

TEST(Root, TheProgramPathIsNeverMatched) {
  const auto expected = test_support::parse_line({"tavrin", "send", "target", "from"});
  // Without this check two equal refusals would satisfy the comparisons in the loop.
  ASSERT_TRUE(expected.has_value());
  // `send` and `--help` are here because they would change the outcome if the first word were
  // read: one would shift each later word by a place, the other would answer with help. The empty
  // word and the lone byte FF, which is not UTF-8, must not cause a refusal either.
  for (const char* program : {"/usr/local/bin/tavrin", "./tavrin", "other", "", "send", "--help", "\xFF"}) {
    EXPECT_EQ(test_support::parse_line({program, "send", "target", "from"}), expected) << program;
  }
  // Usage lines show the last component of the program path, when it can be shown.
  EXPECT_NE(test_support::parse_line({"/opt/bin/tv", "foobar"}).error().message.find("Usage: tv [COMMAND]"),
            std::string::npos);
  // These hold a byte that is not UTF-8, an escape, a delete, the control character U+009B and a
  // tab; for each the usage line falls back to `tavrin`. One literal is split after `\x9B` because
  // a hex escape takes in every hex digit that follows, so the `31` would become part of it.
  for (const char* unshowable : {"/opt/bin/\xFF", "/opt/bin/t\x1b[31mv", "t\x7Fv",
                                 "t\xC2\x9B"
                                 "31mv",
                                 "\tv"})
    EXPECT_NE(
        test_support::parse_line({unshowable, "foobar"}).error().message.find("Usage: tavrin [COMMAND]"),
        std::string::npos)
        << unshowable;
  // Bytes beyond ASCII are no reason to fall back: C3 A9 is valid UTF-8 for a printable letter, so
  // the name is shown as it is.
  EXPECT_NE(test_support::parse_line({"/opt/bin/caf\xC3\xA9", "foobar"})
                .error()
                .message.find("Usage: café [COMMAND]"),
            std::string::npos);
}

TEST(Root, EveryAcceptedLineCarriesACommand) {
  const auto list = test_support::parse_line({"tavrin", "list"});
  ASSERT_TRUE(list.has_value());
  // With no flags typed, the record must equal a default-made `List`, so parsing may not fill in
  // anything that the defaults lack.
  EXPECT_EQ(list->command, Commands{Commands::List{}});
}

TEST(Root, CommandNamesArePrimaryNamesOnly) {
  EXPECT_TRUE(Commands::is_command_name("_echo-commune"));
  EXPECT_TRUE(Commands::is_command_name("live"));
  EXPECT_TRUE(Commands::is_command_name("setup"));
  // The match is exact and on root names alone: aliases, another case, a trailing space, a prefix
  // and a word known only below `live` all fail. The repair corpus test relies on this, since it
  // counts a first word that fails here as an alias.
  for (const char* name : {"deliver", "ask", "help", "Send", "", "send ", "liv", "start"})
    EXPECT_FALSE(Commands::is_command_name(name)) << name;
}

// Every list a caller may hold its words in parses through the one entry to the same result:
// a record, a refusal that names the program, a list longer than the views kept on the stack.
TEST(Root, EveryListOfTextsParsesAlike) {
  // The last line has 38 words: 4, then 26 letters and 8 digits. It must stay longer than the
  // number of views kept on the stack, or the case of a long list is no longer covered.
  const std::vector<std::vector<std::string>> lines = {
      {"tavrin", "send", "target", "--reply-to", "me"},
      {"/usr/bin/tv", "foobar"},
      {"tavrin", "new-alarm", "me", "5m", "a", "b", "c", "d", "e", "f", "g", "h", "i",
       "j",      "k",         "l",  "m",  "n", "o", "p", "q", "r", "s", "t", "u", "v",
       "w",      "x",         "y",  "z",  "0", "1", "2", "3", "4", "5", "6", "7"},
  };
  for (const auto& owned : lines) {
    // The views, and the pointers below, borrow their characters from `owned`, which must outlive
    // them and stay unchanged while they are in use.
    const std::vector<std::string_view> views(owned.begin(), owned.end());
    std::vector<const char*> pointers;
    for (const auto& word : owned) pointers.push_back(word.c_str());
    const std::list<std::string> linked(owned.begin(), owned.end());
    // A forward list has no `size()` and can only be walked from the front, so the entry cannot
    // depend on knowing the count beforehand.
    const std::forward_list<std::string_view> unsized(views.begin(), views.end());
    const auto expected = Cli::parse_argv(std::span<const std::string_view>(views));
    EXPECT_EQ(Cli::parse_argv(owned), expected) << owned[1];
    EXPECT_EQ(Cli::parse_argv(views), expected) << owned[1];
    EXPECT_EQ(Cli::parse_argv(pointers), expected) << owned[1];
    EXPECT_EQ(Cli::parse_argv(std::span(owned)), expected) << owned[1];
    EXPECT_EQ(Cli::parse_argv(std::span(pointers)), expected) << owned[1];
    EXPECT_EQ(Cli::parse_argv(linked), expected) << owned[1];
    EXPECT_EQ(Cli::parse_argv(unsized), expected) << owned[1];
    EXPECT_EQ(Cli::parse_argv(static_cast<int>(pointers.size()), pointers.data()), expected) << owned[1];
  }
  const std::array<const char*, 3> fixed{"tavrin", "setup", "me"};
  const std::string_view array[] = {"tavrin", "setup", "me"};
  const auto braced = Cli::parse_argv({"tavrin", "setup", "me"});
  ASSERT_TRUE(braced.has_value());
  EXPECT_EQ(Cli::parse_argv(fixed), braced);
  EXPECT_EQ(Cli::parse_argv(array), braced);
  // The temporary strings live until the end of the full expression, so the parse can still read
  // them.
  EXPECT_EQ(Cli::parse_argv({std::string("tavrin"), std::string("setup"), std::string("me")}), braced);
}

// A null word reads as an empty one in every list that can hold one; nothing reads through it.
TEST(Root, NullWordsAreEmptyWords) {
  const auto expected = Cli::parse_argv({"tavrin", "setup", "me", ""});
  const std::array<const char*, 4> with_null{"tavrin", "setup", "me", nullptr};
  EXPECT_EQ(Cli::parse_argv(with_null), expected);
  // The null lies within the count of 4, unlike the null that ends the arguments of `main()`,
  // which lies past it.
  EXPECT_EQ(Cli::parse_argv(4, with_null.data()), expected);
  // With a count of 0 the array pointer itself may be null, and the answer is that of a line with
  // no words.
  EXPECT_EQ(Cli::parse_argv(0, nullptr).error().kind, ErrorKind::DisplayHelpOnMissing);
  EXPECT_EQ(Cli::parse_argv({}).error().kind, ErrorKind::DisplayHelpOnMissing);
}

// What is not a list of texts is refused before it compiles: a text alone is a list of
// characters, and a range that makes a temporary string per word would leave its view dangling.
struct TemporaryStrings {
  struct Iterator {
    int at = 0;
    // Returning by value is the point of this type: each dereference makes a new string that
    // nobody keeps.
    std::string operator*() const { return "word"; }
    Iterator& operator++() { return ++at, *this; }
    bool operator==(const Iterator&) const = default;
  };
  Iterator begin() const { return {}; }
  // The end stands at 1, so the range holds one word; the defaulted equality compares `at` and
  // thereby stops a loop.
  Iterator end() const { return {1}; }
};
static_assert(list_of_texts<std::vector<std::string>> && list_of_texts<std::span<const char* const>> &&
              list_of_texts<std::initializer_list<std::string_view>> && list_of_texts<char* [3]>);
// A `std::string` yields characters and a `const char*` is no range at all. A path gives its text
// as a `std::string` only by value, so a view of it would have no owner.
static_assert(!list_of_texts<std::vector<int>> && !list_of_texts<std::string> &&
              !list_of_texts<const char*> && !list_of_texts<std::vector<std::filesystem::path>> &&
              !list_of_texts<TemporaryStrings>);

TEST(Root, ParsesOnTwoThreadsAtOnceEachGetTheirOwnResult) {
  // Both reference results are made before the threads start. The two lines differ in command and
  // words, so state shared between parses could show as a mismatch.
  const auto send = test_support::parse_line({"tavrin", "send", "target", "from"});
  const auto live = test_support::parse_line({"tavrin", "live", "amend-signoff", "me", "a", "b"});
  // Each flag is written by one thread and read here only after both joins, so neither needs a
  // lock. `&=` keeps a single mismatch: once false, a flag stays false through the remaining
  // rounds.
  bool send_ok = true;
  bool live_ok = true;
  std::thread first([&] {
    for (int i = 0; i < 2000; ++i)
      send_ok &= test_support::parse_line({"tavrin", "send", "target", "from"}) == send;
  });
  std::thread second([&] {
    for (int i = 0; i < 2000; ++i)
      live_ok &= test_support::parse_line({"tavrin", "live", "amend-signoff", "me", "a", "b"}) == live;
  });
  first.join();
  second.join();
  EXPECT_TRUE(send_ok);
  EXPECT_TRUE(live_ok);
}

}  // namespace
}  // namespace tavrin
