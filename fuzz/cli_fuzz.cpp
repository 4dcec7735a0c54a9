// Fuzz target: the input is an argument vector with its words separated by NUL bytes (the
// first word is the program path). Beyond surviving every vector, a parse must hold these:
//   - the same vector parses to an equal result twice, and through both parse_argv overloads;
//   - a success carries a command whose rendering is one line, and whose canonical words parse
//     back to the same command and are that command's canonical words again;
//   - a refusal carries a non-empty message; a display kind carries the text it stands for;
//   - every repair offered for a refusal is accepted: it parses, or asks for help or version;
//   - the front end writes to stdout with status 0 exactly for a command, help or version
//     asked for, and writes the result's own text;
//   - styled at any terminal width, the text the front end's entry writes is the plain text of
//     that width once its escape sequences are taken out, and it is what the plain refusal
//     gives when written again in that presentation;
//   - completing the last word after the others agrees with the parser: every name offered
//     leads to an accepted line, every one that would is offered, a value is announced exactly
//     where one may come (checked on one input in four: each check parses many lines).
// A broken property aborts, which the fuzzer reports as a crash with the input that broke it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/canonical_words.hpp"
#include "cli/cli.hpp"
#include "cmdline/complete.hpp"
#include "cmdline/repair.hpp"
#include "cmdline/warning.hpp"
#include "completion_oracle.hpp"
#include "front_end/outcome.hpp"
#include "styles.hpp"

namespace {

[[noreturn]] void broken(const char* property) {
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

void require(bool holds, const char* property) {
  if (!holds) broken(property);
}

// The presentation the front end's entry is given for every kind, set before each parse.
cmdline::Presentation chosen{};
cmdline::Presentation choose(tavrin::ErrorKind) noexcept { return chosen; }

// The words as main() gets them (they hold no NUL, so C strings do too).
std::expected<tavrin::Cli, tavrin::ParseError> parse_as_main(const std::vector<std::string_view>& words,
                                                             tavrin::Cli::PresentationFor presentation_for) {
  const std::vector<std::string> owned(words.begin(), words.end());
  std::vector<const char*> argv;
  for (const auto& word : owned) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  return tavrin::Cli::parse_argv(static_cast<int>(owned.size()), argv.data(), presentation_for);
}

bool one_line(std::string_view text) { return text.find_first_of("\r\n") == std::string_view::npos; }

void check_canonical_words(const tavrin::Commands& command) {
  const std::vector<std::string> words = tavrin::canonical_words(command);
  std::vector<std::string_view> argv{"tavrin"};
  argv.insert(argv.end(), words.begin(), words.end());
  const auto again = tavrin::Cli::parse_argv(std::span<const std::string_view>(argv));
  require(again && again->command == command, "canonical words parse back to the same command");
  require(tavrin::canonical_words(*again->command) == words, "canonical words are a fixed point");
}

void check_result(const std::expected<tavrin::Cli, tavrin::ParseError>& parsed) {
  using tavrin::ErrorKind;
  const tavrin::Outcome outcome = tavrin::present(parsed);
  require(!outcome.text.empty() && outcome.text.back() == '\n',
          "the front end ends its text with a line break");
  require((outcome.stream == tavrin::Outcome::Stream::out) == (outcome.status == 0),
          "the front end exits 0 exactly when it writes to stdout");

  if (parsed) {
    require(parsed->command.has_value(), "a success carries a command");
    const std::string rendering = tavrin::to_string(*parsed->command);
    require(!rendering.empty() && one_line(rendering), "a command renders on one line");
    require(outcome.status == 0 && outcome.text == rendering + "\n", "the front end shows the command");
    check_canonical_words(*parsed->command);
    return;
  }

  const tavrin::ParseError& error = parsed.error();
  require(!error.message.empty(), "a refusal has a message");
  switch (error.kind) {
    case ErrorKind::DisplayHelp:
    case ErrorKind::DisplayHelpOnMissing:
      require(error.message.find("Usage: ") != std::string::npos, "help text carries a usage line");
      require(!error.message.starts_with("error: "), "help text is not an error");
      break;
    case ErrorKind::DisplayVersion:
      require(error.message.starts_with("tavrin ") && one_line(error.message), "version text is one line");
      break;
    default:
      require(error.message.starts_with("error: "), "a refusal reads as an error");
      require(error.message.find("Usage: ") != std::string::npos, "a refusal carries a usage line");
      break;
  }
  const bool shown_on_stdout = cmdline::is_requested_display(error.kind);
  require(outcome.status == (shown_on_stdout ? 0 : 2), "the front end's status follows the kind");
  require(outcome.text.starts_with(error.message) && outcome.text.size() <= error.message.size() + 1,
          "the front end writes the message itself");
}

void check_repairs(std::span<const std::string_view> words, const tavrin::ParseError& refusal) {
  const cmdline::Command root = tavrin::Cli::build_command();
  const auto repairs = cmdline::repairs(root, words, refusal);
  require(repairs.size() <= cmdline::max_repairs, "a few repairs at most");
  for (const std::vector<std::string>& repair : repairs) {
    std::vector<std::string_view> line{words.front()};
    line.insert(line.end(), repair.begin(), repair.end());
    const auto parsed = tavrin::Cli::parse_argv(std::span<const std::string_view>(line));
    require(parsed || cmdline::is_requested_display(parsed.error().kind), "every repair offered is accepted");
    require(cmdline::warnings(root, line).empty(), "every repair offered means what it reads");
  }
}

void check_warnings(std::span<const std::string_view> words) {
  const cmdline::Command root = tavrin::Cli::build_command();
  for (const cmdline::Warning& warning : cmdline::warnings(root, words)) {
    require(warning.word_index > 0 && warning.word_index < words.size() &&
                warning.word == words[warning.word_index],
            "a warning names a word of the line");
    if (!warning.repair) continue;
    require(cmdline::accepted(root, words.front(), *warning.repair), "a warning's repair is accepted");
  }
}

void check_completion(std::span<const std::string_view> words) {
  static const cmdline::Command root = tavrin::Cli::build_command();
  const test_support::completion::Oracle oracle(root);  // its memory of lines lasts one input
  const test_support::completion::Line before(words.begin() + 1, words.end() - 1);
  const auto found = test_support::completion::disagreements(root, oracle, before, std::string(words.back()));
  if (!found.empty()) {
    std::fprintf(stderr, "completion: %s\n", found.front().c_str());
    broken("completion agrees with the parser");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> words;
  if (size > 0) {
    for (std::size_t start = 0;;) {
      const auto end = input.find('\0', start);
      words.push_back(input.substr(start, end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }

  const auto first = tavrin::Cli::parse_argv(std::span<const std::string_view>(words));
  check_result(first);
  if (!first) check_repairs(words, first.error());
  check_warnings(words);

  const auto again = tavrin::Cli::parse_argv(std::span<const std::string_view>(words));
  require(again == first, "the same vector parses to an equal result twice");

  // The arguments of main() must agree with the viewing overload. Checked on one input in
  // eight: the conversion is simple, the fuzzer's time is not.
  if (size % 8 == 0) require(parse_as_main(words, nullptr) == first, "parse_argv(argc, argv) agrees");

  if (words.size() >= 2 && size % 4 == 1) check_completion(words);

  if (!first && size % 2 == 0) {
    const std::size_t columns = 30 + size % 80;
    const std::string plain = tavrin::Cli::render_message(first.error(),
                                                          cmdline::Presentation::terminal(false, columns));
    chosen = cmdline::Presentation::terminal(true, columns);
    const auto styled = parse_as_main(words, choose);
    require(!styled && styled.error().kind == first.error().kind, "the presentation changes no outcome");
    require(tavrin::testing_support::without_styles(styled.error().message) == plain,
            "styled text strips to the plain text of its width");
    require(styled.error().context == first.error().context, "the presentation changes no refusal's value");
    require(tavrin::Cli::render_message(first.error(), chosen) == styled.error().message,
            "written from its value, a refusal is what a parse in that presentation writes");
  }
  return 0;
}
