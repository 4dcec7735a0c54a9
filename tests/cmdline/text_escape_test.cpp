// Tests for cmdline::append_escaped, cmdline::double_quoted_escaped and the generated Unicode
// tables behind them.
//
// Compile definition:
//   TAVRIN_SOURCE_DIR  string literal naming the repository root, e.g. in CMake
//                      target_compile_definitions(<test> PRIVATE
//                          TAVRIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
//                      or on the command line -DTAVRIN_SOURCE_DIR='"/path/to/repo"'.
//   It is used to check that src/cmdline/unicode_tables.cpp matches what
//   scripts/gen_unicode_tables.py produces from /usr/share/unicode; without it
//   (or without Debian's unicode-data package or python3) that test is skipped.

#include "cmdline/text_escape.hpp"
#include "case_table.hpp"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

using namespace std::string_literals;

// Encodes without checking validity, so a surrogate would come out as three bytes that are not
// valid UTF-8; the sweep over code points skips those before calling. As an example, U+20AC falls
// in the third branch: 0x20AC >> 12 is 2, giving E2, the middle six bits are 2, giving 82, and the
// low six are 0x2C, giving AC.
std::string utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Starts from an empty string on each call, so the result is the escaped form alone; appending to
// text already present has its own test below.
std::string escaped(std::string_view bytes) {
  std::string out;
  cmdline::append_escaped(out, bytes);
  return out;
}

/// Inverse of append_escaped, written independently of it; nullopt on any
/// escape it does not recognise.
std::optional<std::string> unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps from the backslash to the letter that names the escape. A backslash that ends the text
    // names nothing and is refused.
    if (++i == text.size()) {
      return std::nullopt;
    }
    switch (text[i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case '0': out += '\0'; break;
      case 'x': {
        // Both digits, at i + 1 and i + 2, must lie inside the text. For a lone \xFF the size is 4
        // and i is 1, so i + 2 is 3 and just fits.
        if (i + 2 >= text.size()) {
          return std::nullopt;
        }
        const std::string hex(text.substr(i + 1, 2));
        if (hex.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
          return std::nullopt;
        }
        out += static_cast<char>(std::stoul(hex, nullptr, 16));
        // Stops on the second digit; the loop's own increment then moves past it.
        i += 2;
        break;
      }
      case 'u': {
        const std::size_t close = text.find('}', i);
        // The bounds test has to come before text[i + 1] is read. Once the opening brace is known
        // to be at i + 1, the closing one is at i + 2 or later, so the length passed to substr
        // below cannot wrap around.
        if (i + 1 >= text.size() || text[i + 1] != '{' || close == std::string_view::npos) {
          return std::nullopt;
        }
        const std::string hex(text.substr(i + 2, close - i - 2));
        if (hex.empty() || hex.size() > 6 || hex[0] == '0' ||
            hex.find_first_not_of("0123456789abcdef") != std::string::npos) {
          return std::nullopt;
        }
        out += utf8(static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
        i = close;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

// The texts are std::string because a case may contain a NUL byte, which would end a C string
// early. PrintTo is the hook GoogleTest looks up to print a value; it gives the case's name in
// place of raw bytes.
struct EscapeCase {
  const char* name;
  std::string input;
  std::string expected;
  friend void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }
};

// Holds both functions to one expected text, so double_quoted_escaped must give the same escapes
// as append_escaped, with one plain quote added at each end.
void escape_test_escapes_exactly(const EscapeCase& c) {
  EXPECT_EQ(escaped(c.input), c.expected);
  EXPECT_EQ(cmdline::double_quoted_escaped(c.input), "\"" + c.expected + "\"");
}

// One table: testing::Values with a case per argument would instantiate a tuple of them all.
const EscapeCase escape_cases[] = {
    // Plain text and the characters with short escapes.
    EscapeCase{"Empty", "", ""},
    EscapeCase{"PlainAscii", "--out=/tmp/a b.txt", "--out=/tmp/a b.txt"},
    EscapeCase{"SingleQuoteUnchanged", "it's", "it's"},
    EscapeCase{"QuoteAndBackslash", R"(say "hi" \ bye)", R"(say \"hi\" \\ bye)"},
    EscapeCase{"TabCrLf", "a\tb\rc\nd", R"(a\tb\rc\nd)"},
    EscapeCase{"Nul", "a\0b"s, R"(a\0b)"},
    // Other control characters.
    EscapeCase{"Bell", "\x07", R"(\u{7})"},
    EscapeCase{"Escape", "\x1B[31m", R"(\u{1b}[31m)"},
    EscapeCase{"Delete", "\x7F", R"(\u{7f})"},
    EscapeCase{"NextLine",
               "a\xC2\x85"
               "b",
               R"(a\u{85}b)"},
    // Invisible, separator, unassigned and private-use code points.
    EscapeCase{"ZeroWidthSpace",
               "a\xE2\x80\x8B"
               "b",
               R"(a\u{200b}b)"},
    EscapeCase{"SoftHyphen", "\xC2\xAD", R"(\u{ad})"},
    EscapeCase{"ZeroWidthJoiner", "\xE2\x80\x8D", R"(\u{200d})"},
    EscapeCase{"ByteOrderMark",
               "\xEF\xBB\xBF"
               "x",
               R"(\u{feff}x)"},
    EscapeCase{"NoBreakSpace",
               "1\xC2\xA0"
               "000",
               R"(1\u{a0}000)"},
    EscapeCase{"LineSeparator", "\xE2\x80\xA8", R"(\u{2028})"},
    EscapeCase{"Unassigned", "\xCD\xB8", R"(\u{378})"},
    EscapeCase{"PrivateUse", "\xEE\x80\x80", R"(\u{e000})"},
    EscapeCase{"LastCodePoint", "\xF4\x8F\xBF\xBF", R"(\u{10ffff})"},
    // Combining marks are escaped wherever they appear.
    EscapeCase{"CombiningAcuteAlone", "\xCC\x81", R"(\u{301})"},
    EscapeCase{"CombiningAcuteAfterE", "e\xCC\x81", R"(e\u{301})"},
    EscapeCase{"VariationSelector", "\xE2\x9D\xA4\xEF\xB8\x8F",
               "\xE2\x9D\xA4"
               R"(\u{fe0f})"},
    // Printable non-ASCII text is copied unchanged.
    EscapeCase{"PrecomposedE", "caf\xC3\xA9", "caf\xC3\xA9"},
    EscapeCase{"EmDashAndArrow",
               "a\xE2\x80\x94"
               "b\xE2\x86\x92"
               "c",
               "a\xE2\x80\x94"
               "b\xE2\x86\x92"
               "c"},
    EscapeCase{"Cjk", "\xE6\xBC\xA2\xE5\xAD\x97", "\xE6\xBC\xA2\xE5\xAD\x97"},
    EscapeCase{"Emoji", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    // Malformed UTF-8 inside a path: each stray byte as \xHH, decoding
    // resumes right after it so following valid text is kept.
    EscapeCase{"LoneFF",
               "/tmp/\xFF"
               "data",
               R"(/tmp/\xFFdata)"},
    EscapeCase{"LoneContinuation",
               "/tmp/\x80"
               "a",
               R"(/tmp/\x80a)"},
    EscapeCase{"TruncatedThreeByte", "/tmp/a\xE2\x82.txt", R"(/tmp/a\xE2\x82.txt)"},
    EscapeCase{"TruncatedAtEnd", "/tmp/\xF0\x9F\x98", R"(/tmp/\xF0\x9F\x98)"},
    EscapeCase{"TruncatedBeforeValid", "/tmp/\xE2\x82\xE2\x82\xAC", "/tmp/\\xE2\\x82\xE2\x82\xAC"},
    EscapeCase{"LeadBeforeTwoByte", "/tmp/\xE2\xC3\xA9", "/tmp/\\xE2\xC3\xA9"},
    EscapeCase{"OverlongSlash",
               "/tmp/\xC0\xAF"
               "etc",
               R"(/tmp/\xC0\xAFetc)"},
    EscapeCase{"OverlongThreeByte", "/tmp/\xE0\x80\xAF", R"(/tmp/\xE0\x80\xAF)"},
    EscapeCase{"EncodedSurrogate",
               "/tmp/\xED\xA0\x80"
               "x",
               R"(/tmp/\xED\xA0\x80x)"},
    EscapeCase{"AboveMaxCodePoint",
               "/tmp/\xF4\x90\x80\x80"
               "x",
               R"(/tmp/\xF4\x90\x80\x80x)"},
    EscapeCase{"FiveByteLead", "\xF8\x88\x80\x80\x80", R"(\xF8\x88\x80\x80\x80)"},
};

// The cases are registered while this variable is initialised, and its value is not read
// afterwards. It must stay below escape_cases: variables of one source file are initialised in
// order of definition, and the strings in that table are built at run time.
[[maybe_unused]] const bool cases_escapes_exactly = test_support::register_cases(
    "Cases/EscapeTest", "EscapesExactly", escape_cases,
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); },
    escape_test_escapes_exactly);

// Two calls on one string show that earlier content is kept, both the unescaped prefix and the
// result of the first call.
TEST(AppendEscaped, AppendsToExistingText) {
  std::string out = "value ";
  cmdline::append_escaped(out, "a\nb");
  cmdline::append_escaped(out, "\xFF");
  EXPECT_EQ(out, R"(value a\nb\xFF)");
}

TEST(AppendEscaped, EveryCodePointGivesOneLineThatUnescapesBack) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates have no valid UTF-8 form. The bytes utf8() would make for them count as malformed
    // and come out as \xHH, which the EncodedSurrogate case covers.
    if (c >= 0xD800 && c <= 0xDFFF) {
      continue;
    }
    const std::string input = utf8(c);
    const std::string out = escaped(input);
    for (const char byte : out) {
      // Where char is signed, bytes from 0x80 up are negative and would fail the comparison with
      // 0x20, so they are compared as unsigned.
      const auto b = static_cast<unsigned char>(byte);
      ASSERT_TRUE(b >= 0x20 && b != 0x7F) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
    // Being printable is not enough: U+0300 is printable but extends the character before it, so
    // it has to be escaped.
    const bool shown_as_itself = cmdline::is_printable(c) && !cmdline::is_grapheme_extend(c);
    if (shown_as_itself && c != '"' && c != '\\') {
      ASSERT_EQ(out, input) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    } else {
      // The input is a single code point, so a leading backslash shows that it was escaped, and
      // the round trip shows that the escape names the right one. A nullopt from unescape compares
      // unequal to the input and fails as well.
      ASSERT_EQ(out.front(), '\\') << "U+" << std::hex << static_cast<std::uint32_t>(c);
      ASSERT_EQ(unescape(out), input) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
  }
}

TEST(AppendEscaped, RandomBytesUnescapeBack) {
  // Bytes drawn mostly from UTF-8 lead/continuation ranges so that valid,
  // truncated and overlong sequences all occur.
  std::mt19937 rng(12345);
  // The continuation bytes include both sides of the limits that strict decoding sets after
  // certain lead bytes: 8F and 90 after F0 or F4, 9F and A0 after E0 or ED. So F4 8F can begin a
  // valid sequence while F4 90 cannot.
  const std::string alphabet =
      "a\\\"\n\x7F\x80\x8F\x90\x9F\xA0\xBF\xC0\xC2\xCC\xDF\xE0\xE2\xED\xEF\xF0\xF4\xF5\xFF"s;
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  for (int round = 0; round < 20000; ++round) {
    std::string input;
    // The length is drawn once per round, and may be 0, so empty input is tried too.
    for (int n = length(rng); n > 0; --n) {
      input += alphabet[pick(rng)];
    }
    const std::string out = escaped(input);
    ASSERT_EQ(unescape(out), input) << out;
    ASSERT_EQ(out.find_first_of("\n\r\x7F"), std::string::npos) << out;
  }
}

// The two properties are independent: U+0300 has both, U+200C extends without being printable, and
// U+0020 is printable without extending.
struct PropertyCase {
  char32_t c;
  bool printable;
  bool grapheme_extend;
};

TEST(UnicodeProperties, BoundaryCodePoints) {
  // Several entries sit on either side of a change, such as 0x1F and 0x20 or 0xA0 and 0xA1, where
  // a bound wrong by one would show. The last two lie above 0x10FFFF and must get false for both
  // properties.
  const PropertyCase cases[] = {
      {0x1F, false, false},     {0x20, true, false},        {0x7E, true, false},    {0x7F, false, false},
      {0x9F, false, false},     {0xA0, false, false},       {0xA1, true, false},    {0x300, true, true},
      {0x36F, true, true},      {0x200C, false, true},      {0xD800, false, false}, {0xDFFF, false, false},
      {0xFFFD, true, false},    {0xFFFF, false, false},     {0xE0100, true, true},  {0x10FFFF, false, false},
      {0x110000, false, false}, {0xFFFFFFFF, false, false},
  };
  for (const PropertyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<std::uint32_t>(c.c));
    EXPECT_EQ(cmdline::is_printable(c.c), c.printable);
    EXPECT_EQ(cmdline::is_grapheme_extend(c.c), c.grapheme_extend);
  }
}

TEST(UnicodeTables, SortedDisjointAndMerged) {
  // Binary search relies on this; merged tables also keep them small.
  for (const auto table :
       {cmdline::detail::not_printable_ranges(), cmdline::detail::grapheme_extend_ranges()}) {
    // An empty table would pass the loop below without a single check.
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 0; i < table.size(); ++i) {
      EXPECT_LE(table[i].first, table[i].last) << i;
      EXPECT_LE(table[i].last, 0x10FFFFu) << i;
      if (i > 0) {
        // Ranges include their last value, so the next must start at least two higher: after 5 to
        // 7, a range starting at 8 should have been merged, while one starting at 9 is fine.
        EXPECT_GT(table[i].first, table[i - 1].last + 1) << i;
      }
    }
  }
}

#ifdef TAVRIN_SOURCE_DIR
// Inside single quotes a POSIX shell takes each character literally except the quote itself. That
// one is written by closing the quotes, adding an escaped quote and opening them again: it's
// becomes 'it'\''s'.
std::string shell_quote(const std::string& s) {
  std::string q = "'";
  for (const char c : s) {
    q += c == '\'' ? "'\\''"s : std::string(1, c);
  }
  return q + "'";
}

// A file that cannot be opened reads as an empty string, which the caller checks for separately.
std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
#endif

// Runs the generator into a temporary file and compares that with the committed table byte for
// byte. Missing prerequisites skip the test instead of failing it.
TEST(UnicodeTables, GeneratedFileIsCurrent) {
#ifndef TAVRIN_SOURCE_DIR
  GTEST_SKIP() << "TAVRIN_SOURCE_DIR is not defined";
#else
  namespace fs = std::filesystem;
  const fs::path root = TAVRIN_SOURCE_DIR;
  const fs::path script = root / "scripts" / "gen_unicode_tables.py";
  const fs::path committed = root / "src" / "cmdline" / "unicode_tables.cpp";
  if (!fs::exists("/usr/share/unicode/UnicodeData.txt") ||
      !fs::exists("/usr/share/unicode/DerivedCoreProperties.txt")) {
    GTEST_SKIP() << "unicode-data is not installed";
  }
  if (!fs::exists(script)) {
    GTEST_SKIP() << script << " not found";
  }
  if (std::system("python3 -c '' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3 is not available";
  }

  // The process id in the name keeps test processes running at the same time from writing to each
  // other's file.
  const fs::path generated = fs::temp_directory_path() /
                             ("unicode_tables_" + std::to_string(::getpid()) + ".cpp");
  const std::string command = "python3 " + shell_quote(script.string()) + " --output " +
                              shell_quote(generated.string());
  const int status = std::system(command.c_str());
  // Read and removed before the assertions, because a failing ASSERT returns at once and would
  // leave the file behind. The error_code overload keeps a failed removal from throwing.
  const std::string fresh = read_file(generated);
  std::error_code ignored;
  fs::remove(generated, ignored);

  ASSERT_EQ(status, 0) << command;
  ASSERT_FALSE(fresh.empty());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print the contents of both files on a
  // mismatch.
  EXPECT_TRUE(fresh == read_file(committed))
      << committed << " is out of date; regenerate it with python3 " << script;
#endif
}

}  // namespace
