#include "cmdline/generate/manpage.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/help.hpp"
#include "cmdline/utf8.hpp"

namespace cmdline::generate {

namespace {

void append_hex(std::string& out, std::uint32_t value) {
  constexpr char digits[] = "0123456789ABCDEF";
  std::string hex;
  do {
    hex.insert(hex.begin(), digits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  if (hex.size() < 4) hex.insert(0, 4 - hex.size(), '0');
  out += hex;
}

// A code point outside ASCII: its groff name where one reads better in the source, else
// its Unicode escape, which groff and mandoc render without a preprocessor.
void append_code_point(std::string& out, std::uint32_t c) {
  switch (c) {
    case 0x2014: out += "\\(em"; return;
    case 0x2013: out += "\\(en"; return;
    case 0x2192: out += "\\(->"; return;
    case 0x2190: out += "\\(<-"; return;
    case 0x00A0: out += "\\~"; return;
    default:
      out += "\\[u";
      append_hex(out, c);
      out += ']';
  }
}

std::string bold(std::string_view text) { return "\\fB" + roff_escape(text) + "\\fR"; }
std::string italic(std::string_view text) { return "\\fI" + roff_escape(text) + "\\fR"; }

// A flag or positional the way a usage line shows it: --name VALUE, [VALUE], VALUE...
std::string usage_word(const Arg& arg) {
  if (arg.is_positional()) {
    std::string word = italic(arg.value_name);
    if (!arg.required) word = "[" + word + "]";
    if (arg.multiple) word += "...";
    return word;
  }
  std::string word = arg.long_name.empty() ? bold(std::string{'-', arg.short_name})
                                           : bold("--" + std::string(arg.long_name));
  if (arg.takes_value()) word += ' ' + italic(arg.value_name);
  return word;
}

// The label of a flag in an option list: -s, --long VALUE.
std::string flag_label(const Arg& arg) {
  std::string label;
  if (arg.short_name != '\0') label += bold(std::string{'-', arg.short_name});
  if (arg.short_name != '\0' && !arg.long_name.empty()) label += ", ";
  if (!arg.long_name.empty()) label += bold("--" + std::string(arg.long_name));
  if (arg.takes_value()) label += ' ' + italic(arg.value_name);
  return label;
}

std::string describe(const Arg& arg) {
  std::string text = roff_escape(arg.help);
  if (arg.default_value && arg.takes_value()) {
    if (!text.empty()) text += ' ';
    text += "[default: " + roff_escape(*arg.default_value) + "]";
  }
  return text;
}

// One .TP entry: the label, then its text when there is one.
void append_item(std::string& out, const std::string& label, const std::string& text) {
  out += ".TP\n" + label + '\n';
  if (!text.empty()) out += text + '\n';
}

std::string builtin_label(char short_name, std::string_view long_name) {
  return bold(std::string{'-', short_name}) + ", " + bold("--" + std::string(long_name));
}

// The usage line of a command: its path in bold, [OPTIONS] when it has optional flags, its
// required flags, its positionals and the subcommand placeholder, as the help text shows it.
std::string usage_line(std::span<const Command* const> chain) {
  const Command& command = *chain.back();
  std::string line;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (i > 0) line += ' ';
    line += chain[i]->name;
  }
  line = bold(line);
  const bool optional_flags = std::ranges::any_of(
      command.args, [](const Arg& arg) { return !arg.is_positional() && !arg.required; });
  if (optional_flags) line.append(" [").append(italic("OPTIONS")).append("]");
  for (const Arg& arg : command.args)
    if (!arg.is_positional() && arg.required) line += ' ' + usage_word(arg);
  for (const Arg& arg : command.args)
    if (arg.is_positional()) line += ' ' + usage_word(arg);
  if (command.has_subcommands()) {
    line += command.subcommand_required ? " " : " [";
    line += italic("COMMAND");
    if (!command.subcommand_required) line += ']';
  }
  return line;
}

// Appends the entry of one listed command and, below it, those of its listed subcommands
// and of its `help`.
void append_command(std::string& out, std::vector<const Command*>& chain) {
  const Command& command = *chain.back();
  out += ".TP\n" + usage_line(chain) + '\n';
  if (!command.about.empty()) out += roff_escape(command.about) + '\n';
  if (!command.args.empty()) {
    out += ".RS\n";
    for (const Arg& arg : command.args)
      if (arg.is_positional()) append_item(out, usage_word(arg), describe(arg));
    for (const Arg& arg : command.args)
      if (!arg.is_positional()) append_item(out, flag_label(arg), describe(arg));
    out += ".RE\n";
  }
  for (const Command& sub : command.subcommands) {
    if (!is_listed(sub)) continue;
    chain.push_back(&sub);
    append_command(out, chain);
    chain.pop_back();
  }
  if (command.has_subcommands()) {
    chain.push_back(&builtins::help_command);
    append_command(out, chain);
    chain.pop_back();
  }
}

}  // namespace

std::string roff_escape(std::string_view text) {
  std::string out;
  // A line must not start with a dot, which would make it a request.
  if (text.starts_with('.')) out += "\\&";
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      const cmdline::detail::Utf8Sequence sequence = cmdline::detail::decode_utf8(text.substr(i));
      append_code_point(out, sequence.valid ? sequence.code_point : 0xFFFD);  // U+FFFD: bytes of no character
      i += sequence.length;
      continue;
    }
    const char c = text[i++];
    switch (c) {
      case '\\': out += "\\e"; break;
      case '-': out += "\\-"; break;
      case '\'': out += "\\(aq"; break;
      case '`': out += "\\(ga"; break;
      case '"': out += "\\(dq"; break;
      case '^': out += "\\(ha"; break;
      case '~': out += "\\(ti"; break;
      // A path may break after a slash rather than overflow a narrow page.
      case '/': out += "/\\:"; break;
      // Texts are filled by the formatter: a line break is only a blank.
      case '\n':
      case '\r':
      case '\t': out += ' '; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          append_code_point(out, 0xFFFD);
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string man_page(const Command& root, const ManPageOptions& options) {
  std::string title(root.name);
  std::ranges::transform(title, title.begin(), [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  const auto quoted = [](std::string_view text) { return '"' + roff_escape(text) + '"'; };

  std::string source(root.name);
  if (!root.version.empty()) source += ' ' + std::string(root.version);

  std::string out = ".\\\" Manual page of " + roff_escape(root.name) + ", written from its command tree.\n";
  out += ".TH " + quoted(title) + ' ' + quoted(options.section) + ' ' + quoted(options.date) + ' ' +
         quoted(source) + ' ' + quoted(options.manual) + '\n';
  // Flags and paths read better unhyphenated and with even spacing.
  out += ".nh\n.ad l\n";

  out += ".SH NAME\n" + roff_escape(root.name);
  if (!root.about.empty()) out += " \\- " + roff_escape(root.about);
  out += '\n';

  const Command* const root_chain[] = {&root};
  out += ".SH SYNOPSIS\n" + usage_line(root_chain) + '\n';

  out += ".SH DESCRIPTION\n";
  if (!root.about.empty()) out += roff_escape(root.about) + '\n';
  if (root.has_subcommands()) {
    out += ".PP\nEach command prints its own help with " + bold("--help") + ", as does " + bold(std::string(root.name) + " help") + ' ' + italic("COMMAND") + ".\n";
  }

  out += ".SH OPTIONS\n";
  for (const Arg& arg : root.args)
    if (arg.is_positional()) append_item(out, usage_word(arg), describe(arg));
  for (const Arg& arg : root.args)
    if (!arg.is_positional()) append_item(out, flag_label(arg), describe(arg));
  append_item(out, builtin_label(builtins::help_short, builtins::help_long), roff_escape(builtins::help_text));
  if (!root.version.empty())
    append_item(out, builtin_label(builtins::version_short, builtins::version_long), roff_escape(builtins::version_text));

  if (root.has_subcommands()) {
    out += ".SH COMMANDS\n";
    std::vector<const Command*> chain{&root};
    for (const Command& sub : root.subcommands) {
      if (!is_listed(sub)) continue;
      chain.push_back(&sub);
      append_command(out, chain);
      chain.pop_back();
    }
    chain.push_back(&builtins::help_command);
    append_command(out, chain);
  }

  if (!root.version.empty()) out += ".SH VERSION\n" + roff_escape(root.version) + '\n';
  return out;
}

}  // namespace cmdline::generate
