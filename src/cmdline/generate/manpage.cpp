#include "cmdline/generate/manpage.hpp"

#include <algorithm>
#include <cstdint>
#include <span>

#include "cmdline/builtins.hpp"
#include "cmdline/generate/tree_model.hpp"
#include "cmdline/help.hpp"
#include "cmdline/plain_text.hpp"
#include "cmdline/text_escape.hpp"
#include "cmdline/utf8.hpp"
#include "numerals/numerals.hpp"

namespace cmdline::generate {

namespace {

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
      out += "\\[u";  // groff reads four or more upper-case digits
      numerals::append_hex(out, c, true, 4);
      out += ']';
  }
}

std::string bold(std::string_view text) { return "\\fB" + roff_escape(text) + "\\fR"; }
std::string italic(std::string_view text) { return "\\fI" + roff_escape(text) + "\\fR"; }

// A label of an option or argument list: bold, as the page shows what is typed.
std::string label_of(const Arg& arg) {
  return bold(arg.is_positional() ? display_name(arg) : option_label(arg));
}

// One .TP entry: the label, then its description when there is one.
void append_item(std::string& out, const Arg& arg) {
  out += ".TP\n" + label_of(arg) + '\n';
  const std::string text = argument_description(arg);
  if (!text.empty()) out += roff_escape(text) + '\n';
}

// The arguments of a command, positionals first, then its flags; built-in flags too if asked.
void append_items(std::string& out, const Command& command, bool with_builtins) {
  for (const Arg& arg : command.args)
    if (arg.is_positional()) append_item(out, arg);
  for (const Arg& arg : command.args)
    if (!arg.is_positional()) append_item(out, arg);
  if (with_builtins)
    for (const Arg& arg : builtins::flags_of(command)) append_item(out, arg);
}

// The usage line of a command as help shows it, its command path in bold.
std::string usage_line(std::span<const Command* const> chain) {
  const std::string usage = render_usage(CommandPath::of(chain));
  const std::size_t path_length = CommandPath::of(chain).text().size();
  return bold(usage.substr(0, path_length)) + roff_escape(usage.substr(path_length));
}

// Each example as the line typed at a shell, unfilled, in the order the commands are documented.
void append_examples(std::string& out, const Command& root, std::span<const Example> examples) {
  std::string lines;
  for (const auto& chain : detail::documented_commands(root))
    for (const Example example : detail::examples_of(chain, examples))
      lines += roff_escape(example_line(root.name, example)) + '\n';
  if (lines.empty()) return;
  out += ".SH EXAMPLES\n.RS 4\n.nf\n" + lines + ".fi\n.RE\n";
}

}  // namespace

std::string roff_escape(std::string_view text) {
  std::string out;
  // A line must not start with a dot, which would make it a request.
  if (text.starts_with('.')) out += "\\&";
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      const cmdline::Utf8Sequence sequence = cmdline::decode_utf8(text.substr(i));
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
  std::ranges::transform(title, title.begin(), cmdline::detail::to_ascii_upper);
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
    out += ".PP\nEach command prints its own help with " + bold("--help") + ", as does " +
           bold(std::string(root.name) + " help") + ' ' + italic("COMMAND") + ".\n";
  }

  out += ".SH OPTIONS\n";
  append_items(out, root, true);

  if (root.has_subcommands()) {
    out += ".SH COMMANDS\n";
    // Each documented command: its usage line, its about text and its own arguments.
    for (const auto& chain : detail::documented_commands(root)) {
      const Command& command = *chain.back();
      out += ".TP\n" + usage_line(chain) + '\n';
      if (!command.about.empty()) out += roff_escape(command.about) + '\n';
      if (command.args.empty()) continue;
      out += ".RS\n";
      append_items(out, command, false);
      out += ".RE\n";
    }
  }

  append_examples(out, root, options.examples);
  if (!root.version.empty()) out += ".SH VERSION\n" + roff_escape(root.version) + '\n';
  return out;
}

}  // namespace cmdline::generate
