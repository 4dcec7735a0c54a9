#include "cmdline/generate/markdown.hpp"

#include <algorithm>
#include <span>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/generate/tree_model.hpp"
#include "cmdline/help.hpp"
#include "cmdline/plain_text.hpp"

namespace cmdline::generate {

namespace {

bool is_alphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The longest run of backticks in `text`.
std::size_t longest_backtick_run(std::string_view text) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (const char c : text) {
    run = c == '`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// A code span that shows `text` as it is; a pipe is escaped, which a table needs even there.
std::string code(std::string_view text) {
  const std::string ticks(longest_backtick_run(text) + 1, '`');
  const bool padded = text.starts_with('`') || text.ends_with('`');
  std::string out = ticks + (padded ? " " : "");
  for (const char c : text) {
    if (c == '|') out += '\\';
    out += c == '\n' ? ' ' : c;
  }
  return out + (padded ? " " : "") + ticks;
}

// A fenced block of lines, its fence longer than any run of backticks inside.
std::string code_block(std::span<const std::string> lines, std::string_view info = "text") {
  std::size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, longest_backtick_run(line));
  const std::string fence(std::max<std::size_t>(3, longest + 1), '`');
  std::string out = fence + std::string(info) + '\n';
  for (const std::string& line : lines) out += line + '\n';
  return out + fence + '\n';
}

std::string code_block(const std::string& line) { return code_block(std::span(&line, 1)); }

// The examples of a command as shell lines, one block for all of them.
void append_examples(std::string& out, std::span<const Command* const> chain,
                     std::span<const Example> examples) {
  std::vector<std::string> lines;
  for (const Example example : detail::examples_of(chain, examples))
    lines.push_back(example_line(chain.front()->name, example));
  if (lines.empty()) return;
  out += "\nExamples:\n\n" + code_block(lines, "sh");
}

// The anchor a heading gets on the common Markdown hosts: lower case, blanks made dashes,
// every other character that is not a letter, digit, dash or underscore left out.
std::string anchor(std::string_view heading) {
  std::string out;
  for (const char c : heading) {
    if (cmdline::detail::is_ascii_upper(c)) out += cmdline::detail::to_ascii_lower(c);
    else if (c == ' ') out += '-';
    else if (is_alphanumeric(c) || c == '-' || c == '_' || static_cast<unsigned char>(c) >= 0x80) out += c;
  }
  return out;
}

void append_table(std::string& out, std::string_view heading, const std::vector<const Arg*>& args) {
  if (args.empty()) return;
  out += "\n| " + std::string(heading) + " | Description |\n| --- | --- |\n";
  for (const Arg* arg : args) {
    out += "| " + code(arg->is_positional() ? display_name(*arg) : option_label(*arg)) + " | " +
           markdown_escape(argument_description(*arg)) + " |\n";
  }
}

// The arguments, then the options of `command`, the built-in flags among them when asked for.
void append_arguments(std::string& out, const Command& command, std::span<const Arg> builtins) {
  std::vector<const Arg*> positionals;
  std::vector<const Arg*> flags;
  for (const Arg& arg : command.args) (arg.is_positional() ? positionals : flags).push_back(&arg);
  for (const Arg& arg : builtins) flags.push_back(&arg);
  append_table(out, "Argument", positionals);
  append_table(out, "Option", flags);
}

void append_about_and_usage(std::string& out, std::span<const Command* const> chain) {
  const Command& command = *chain.back();
  // Appended piece by piece: g++ 12 at -O3 takes `"\n" + text` for an overlapping copy.
  if (!command.about.empty()) out.append("\n").append(markdown_escape(command.about)).append("\n");
  out.append("\n").append(code_block(render_usage(CommandPath::of(chain))));
}

}  // namespace

std::string markdown_escape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char before = i > 0 ? text[i - 1] : ' ';
    const char after = i + 1 < text.size() ? text[i + 1] : ' ';
    bool escape = false;
    switch (c) {
      case '\\':
      case '`':
      case '*':
      case '<':
      case '>':
      case '|':
      case '~': escape = true; break;
      // An underscore inside a word never starts or ends emphasis.
      case '_': escape = !(is_alphanumeric(before) && is_alphanumeric(after)); break;
      // Brackets make a link only when followed by a target, or define one before a colon.
      case ']': escape = after == '(' || after == '[' || after == ':'; break;
      case '&': escape = is_alphanumeric(after) || after == '#'; break;
      // What would start a heading, a list, a rule or a block quote at the start of a line.
      case '#':
      case '-':
      case '+':
      case '=': escape = i == 0; break;
      case '.':
      case ')':
        escape = std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(i),
                             [](char d) { return d >= '0' && d <= '9'; }) &&
                 i > 0;
        break;
      default: break;
    }
    if (escape) out += '\\';
    out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
  }
  return out;
}

std::string markdown_reference(const Command& root, std::span<const Example> examples) {
  std::string out = "# " + markdown_escape(root.name) + " command reference\n\n";
  out += "<!-- Written from the command tree of " + std::string(root.name) +
         "; regenerate it rather than edit it. -->\n";
  const Command* const root_chain[] = {&root};
  append_about_and_usage(out, root_chain);
  if (!root.version.empty()) out += "\nVersion: " + code(root.version) + "\n";
  append_arguments(out, root, builtins::flags_of(root));

  const auto documented = detail::documented_commands(root);
  if (documented.empty()) return out;
  out += "\n## Commands\n\n";
  for (const auto& chain : documented) {
    const std::string path = CommandPath::of(chain).text();
    out += std::string(2 * (chain.size() - 2), ' ') + "- [" + markdown_escape(path) + "](#" + anchor(path) +
           ")";
    if (!chain.back()->about.empty()) out += ": " + markdown_escape(chain.back()->about);
    out += '\n';
  }
  for (const auto& chain : documented) {
    // A command one level down is a section; each level below it one heading deeper.
    const std::size_t level = std::min<std::size_t>(chain.size(), 6);
    out.append("\n").append(level, '#').append(" ").append(markdown_escape(CommandPath::of(chain).text()));
    out += '\n';
    append_about_and_usage(out, chain);
    append_arguments(out, *chain.back(), {});
    append_examples(out, chain, examples);
  }
  return out;
}

}  // namespace cmdline::generate
