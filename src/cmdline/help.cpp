#include "cmdline/help.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/text_escape.hpp"
#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

constexpr std::string_view usage_heading = "Usage";
constexpr std::string_view error_prefix = "error: ";
// Help texts keep at least this many columns beside their labels; with fewer, each text
// starts on the line below its label instead, indented by next_line_indent.
constexpr std::size_t least_text_columns = 30;
constexpr std::size_t next_line_indent = 10;
constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

struct Row {
  std::string label;        // plain, for its width
  std::string shown_label;  // the label with its styles, when styled
  std::string text;
};

std::size_t path_width(const CommandPath& path) {
  std::size_t width = detail::display_width(path.program);
  for (std::size_t i = 1; i < path.chain.size(); ++i) width += 1 + detail::display_width(path.chain[i]->name);
  return width;
}

void append_path(std::string& out, const CommandPath& path) {
  out += path.program;
  for (std::size_t i = 1; i < path.chain.size(); ++i) {
    out += ' ';
    out += path.chain[i]->name;
  }
}

void append_newline(std::string& out, std::size_t indent) {
  out += '\n';
  out.append(indent, ' ');
}

// Appends `text` wrapped to `width` columns, starting at `column`; continuation lines are
// indented by `indent`. A word wider than the room left stands alone on its line, whole.
void append_wrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent,
                    std::size_t width) {
  bool first_word = true;
  while (!text.empty()) {
    const auto blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    if (word.empty()) continue;
    const auto word_width = detail::display_width(word);
    if (!first_word) {
      if (column + 1 + word_width > width) {
        append_newline(out, indent);
        column = indent;
      } else {
        out += ' ';
        ++column;
      }
    }
    out += word;
    column += word_width;
    first_word = false;
  }
}

void append_heading(StyledText& text, std::string_view heading) {
  text.begin(Tone::heading).plain(heading).plain(':').end();
}

void append_section(StyledText& text, std::string_view heading, const std::vector<Row>& rows,
                    std::size_t width) {
  if (rows.empty()) return;
  std::string& out = text.out();
  std::size_t label_width = 0;
  for (const auto& row : rows) label_width = std::max(label_width, detail::display_width(row.label));
  const bool beside = 2 + label_width + 2 + least_text_columns <= width;
  const std::size_t indent = beside ? 2 + label_width + 2 : next_line_indent;
  out += "\n\n";
  append_heading(text, heading);
  for (const auto& row : rows) {
    out += "\n  ";
    out += row.shown_label.empty() ? row.label : row.shown_label;
    if (row.text.empty()) continue;
    if (beside) out.append(indent - 2 - detail::display_width(row.label), ' ');
    else append_newline(out, indent);
    append_wrapped(out, row.text, indent, indent, width);
  }
}

void append_value_name(std::string& out, const Arg& arg) {
  out += " <";
  out += arg.value_name;
  out += '>';
}

// `-m, --message <MESSAGE>`; in a listing, a flag without a short name is indented to line up
// under the others' long names.
void append_option_label(StyledText& text, const Arg& arg, bool in_listing) {
  if (arg.short_name != '\0') {
    const char flag[] = {'-', arg.short_name};
    text.styled(Tone::name, std::string_view(flag, 2));
    if (!arg.long_name.empty()) text.plain(", ");
  } else if (in_listing) {
    text.plain("    ");
  }
  if (!arg.long_name.empty()) text.begin(Tone::name).plain("--").plain(arg.long_name).end();
  if (arg.takes_value()) append_value_name(text.out(), arg);
}

// A row whose label is written by `label` into plain text and, when styled, again with styles.
template <class Label>
Row make_row(const Presentation& presentation, std::string text, Label label) {
  Row row;
  StyledText plain(row.label, Presentation::plain());
  label(plain);
  if (presentation.styled) {
    StyledText shown(row.shown_label, presentation);
    label(shown);
  }
  row.text = std::move(text);
  return row;
}

// The width `arg` takes in a usage line, as append_display_name writes it.
std::size_t display_name_width(const Arg& arg) {
  if (arg.is_positional()) return 2 + detail::display_width(arg.value_name) + (arg.multiple ? 3 : 0);
  const std::size_t flag = arg.long_name.empty() ? 2 : 2 + detail::display_width(arg.long_name);
  return flag + (arg.takes_value() ? 3 + detail::display_width(arg.value_name) : 0);
}

// The usage line: the command path, then the kinds of arguments in a fixed order. It starts at
// `column`; when it would pass `width`, it goes on under the first word after the path.
void append_usage(StyledText& text, const CommandPath& path, std::size_t column, std::size_t width) {
  std::string& out = text.out();
  const Command& command = path.command();
  text.begin(Tone::name);
  append_path(out, path);
  text.end();
  const std::size_t start = column;
  column += path_width(path);
  std::size_t indent = column + 1;
  if (indent + least_text_columns > width) indent = start + 2;

  const auto unit = [&](std::size_t unit_width, auto write) {
    if (column + 1 + unit_width > width && column > indent) {
      append_newline(out, indent);
      column = indent;
    } else {
      out += ' ';
      ++column;
    }
    write();
    column += unit_width;
  };
  const auto literal = [&](std::string_view word) { unit(word.size(), [&] { out += word; }); };
  const auto argument = [&](const Arg& arg) {
    unit(display_name_width(arg), [&] { append_display_name(text, arg); });
  };

  const bool has_optional_flags = std::ranges::any_of(
      command.args, [](const Arg& arg) { return !arg.is_positional() && !arg.required; });
  if (has_optional_flags) literal("[OPTIONS]");
  for (const Arg& arg : command.args)
    if (!arg.is_positional() && arg.required) argument(arg);
  for (const Arg& arg : command.args)
    if (arg.is_positional()) argument(arg);
  if (command.has_subcommands()) literal(command.subcommand_required ? "<COMMAND>" : "[COMMAND]");
}

// "Usage: " and the usage line, wrapped to the presentation's width.
void append_usage_line(StyledText& text, const CommandPath& path, const Presentation& presentation) {
  append_heading(text, usage_heading);
  text.plain(' ');
  append_usage(text, path, usage_heading.size() + 2, presentation.width);
}

// Bytes an error frame around a message takes at most, beyond the words it quotes: the fixed
// texts, the usage line (with every argument shown) and the path in the hint, with room for
// styles and line breaks.
std::size_t frame_size_bound(const CommandPath& path, const Presentation& presentation) {
  constexpr std::size_t fixed = 256;
  std::size_t usage = 2 * (path.program.size() + 16);
  for (std::size_t i = 1; i < path.chain.size(); ++i) usage += 2 * (path.chain[i]->name.size() + 1);
  for (const Arg& arg : path.command().args) usage += arg.long_name.size() + arg.value_name.size() + 8;
  if (presentation.styled) usage *= 2;
  return fixed + usage;
}

}  // namespace

std::string_view program_name(const Command& root, std::string_view program_path) noexcept {
  const auto slash = program_path.rfind('/');
  const auto last = slash == std::string_view::npos ? program_path : program_path.substr(slash + 1);
  if (last.empty() || !detail::is_valid_utf8(last)) return root.name;
  // A control character (C0, DEL or C1) would reach a terminal raw from a usage line.
  for (std::size_t i = 0; i < last.size(); ++i) {
    const auto byte = static_cast<unsigned char>(last[i]);
    const bool c1 = byte == 0xC2 && i + 1 < last.size() && static_cast<unsigned char>(last[i + 1]) < 0xA0;
    if (byte < 0x20 || byte == 0x7F || c1) return root.name;
  }
  return last;
}

void append_display_name(StyledText& text, const Arg& arg) {
  std::string& out = text.out();
  if (arg.is_positional()) {
    out += arg.required ? '<' : '[';
    out += arg.value_name;
    out += arg.required ? '>' : ']';
    if (arg.multiple) out += "...";
    return;
  }
  text.begin(Tone::name);
  if (!arg.long_name.empty()) {
    out += "--";
    out += arg.long_name;
  } else {
    out += '-';
    out += arg.short_name;
  }
  text.end();
  if (arg.takes_value()) append_value_name(out, arg);
}

std::string argument_description(const Arg& arg) {
  std::string text(arg.help);
  if (arg.default_value && arg.takes_value()) {
    if (!text.empty()) text += ' ';
    text += "[default: ";
    text += *arg.default_value;
    text += ']';
  }
  return text;
}

std::string option_label(const Arg& arg) {
  std::string label;
  StyledText text(label, Presentation::plain());
  append_option_label(text, arg, false);
  return label;
}

std::string display_name(const Arg& arg) {
  std::string name;
  StyledText text(name, Presentation::plain());
  append_display_name(text, arg);
  return name;
}

std::string render_usage(const CommandPath& path, const Presentation& presentation) {
  std::string usage;
  StyledText text(usage, presentation);
  append_usage(text, path, 0, unlimited);
  return usage;
}

std::string render_help(const CommandPath& path, const Presentation& presentation) {
  const Command& command = path.command();
  std::string out;
  StyledText text(out, presentation);
  if (!command.about.empty()) {
    append_wrapped(out, command.about, 0, 0, presentation.width);
    out += "\n\n";
  }
  append_usage_line(text, path, presentation);

  std::vector<Row> rows;
  const auto command_row = [&](const Command& sub) {
    rows.push_back(make_row(presentation, std::string(sub.about),
                            [&](StyledText& label) { label.styled(Tone::name, sub.name); }));
  };
  if (command.has_subcommands()) {
    for (const Command& sub : command.subcommands)
      if (is_listed(sub)) command_row(sub);
    command_row(builtins::help_command);
    append_section(text, "Commands", rows, presentation.width);
  }

  rows.clear();
  for (const Arg& arg : command.args)
    if (arg.is_positional())
      rows.push_back(make_row(presentation, argument_description(arg),
                              [&](StyledText& label) { append_display_name(label, arg); }));
  append_section(text, "Arguments", rows, presentation.width);

  rows.clear();
  const auto builtin_row = [&](char letter, std::string_view name, std::string_view about) {
    rows.push_back(make_row(presentation, std::string(about), [&](StyledText& label) {
      const char flag[] = {'-', letter};
      label.styled(Tone::name, std::string_view(flag, 2))
          .plain(", ")
          .begin(Tone::name)
          .plain("--")
          .plain(name)
          .end();
    }));
  };
  for (const Arg& arg : command.args)
    if (!arg.is_positional())
      rows.push_back(make_row(presentation, argument_description(arg),
                              [&](StyledText& label) { append_option_label(label, arg, true); }));
  builtin_row(builtins::help_short, builtins::help_long, builtins::help_text);
  if (!command.version.empty())
    builtin_row(builtins::version_short, builtins::version_long, builtins::version_text);
  append_section(text, "Options", rows, presentation.width);
  return out;
}

std::string render_version(const Command& command) {
  std::string out(command.name);
  out += ' ';
  out += command.version;
  return out;
}

ErrorFrame::ErrorFrame(const CommandPath& path, const Presentation& presentation, std::size_t quoted_bytes)
    : path_(path), presentation_(presentation), text_(out_, presentation) {
  // An escaped byte takes at most six (`\u{1b}`).
  out_.reserve(frame_size_bound(path, presentation) + 6 * quoted_bytes);
  text_.styled(Tone::error, error_prefix.substr(0, error_prefix.size() - 1)).plain(' ');
  text_.note_tones(&context_.tones);
}

StyledText& ErrorFrame::tip() {
  text_.plain("\n\n  ").styled(Tone::tip, "tip:").plain(' ');
  return text_;
}

ParseError ErrorFrame::finish(ErrorKind kind) {
  context_.body_size = text_.noted_size();
  text_.note_tones(nullptr);
  context_.path = path_steps(path_);
  text_.plain("\n\n");
  append_usage_line(text_, path_, presentation_);
  text_.plain("\n\nFor more information, try ").begin(Tone::name).plain('\'');
  append_path(out_, path_);
  text_.plain(" --help'").end().plain('.');
  return ParseError{kind, std::move(out_), std::move(context_)};
}

std::vector<std::uint16_t> path_steps(const CommandPath& path) {
  std::vector<std::uint16_t> steps;
  for (std::size_t k = 1; k < path.chain.size(); ++k) {
    const auto siblings = path.chain[k - 1]->subcommands;
    const Command* command = path.chain[k];
    steps.push_back(command >= siblings.begin() && command < siblings.end()
                        ? static_cast<std::uint16_t>(command - siblings.begin())
                        : ErrorContext::help_step);
  }
  return steps;
}

std::string render_again(const Command& root, std::string_view program_path, const ParseError& error,
                         const Presentation& presentation) {
  const ErrorContext& context = error.context;
  std::vector<const Command*> chain{&root};
  for (const std::uint16_t step : context.path) {
    const auto subcommands = chain.back()->subcommands;
    if (step == ErrorContext::help_step) chain.push_back(&builtins::help_command);
    else if (step < subcommands.size()) chain.push_back(&subcommands[step]);
    else return error.message;
  }
  const CommandPath path{program_name(root, program_path), chain};
  switch (error.kind) {
    case ErrorKind::DisplayVersion: return error.message;
    case ErrorKind::DisplayHelp:
    case ErrorKind::DisplayHelpOnMissing: return render_help(path, presentation);
    default: break;
  }
  // A message written styled is its plain text once the escape sequences are out: no byte of
  // a word or of the program name reaches the text raw, so an escape is always a style's.
  std::string plain;
  std::string_view message = error.message;
  if (message.find('\x1b') != std::string_view::npos) {
    for (std::size_t at = 0; at < message.size(); ++at) {
      if (message[at] == '\x1b') at = std::min(message.find('m', at), message.size());
      else plain += message[at];
    }
    message = plain;
  }
  if (!message.starts_with(error_prefix) || message.size() - error_prefix.size() < context.body_size)
    return error.message;
  const std::string_view body = message.substr(error_prefix.size(), context.body_size);
  ErrorFrame frame(path, presentation, body.size());
  StyledText& text = frame.message();
  std::size_t at = 0;
  for (const ToneSpan& span : context.tones) {
    if (span.begin < at || span.end < span.begin || span.end > body.size()) return error.message;
    text.plain(body.substr(at, span.begin - at))
        .begin(span.tone)
        .plain(body.substr(span.begin, span.end - span.begin))
        .end();
    at = span.end;
  }
  text.plain(body.substr(at));
  return std::move(frame.finish(error.kind).message);
}

ParseError framed_error(ErrorKind kind, std::string_view message, const CommandPath& path,
                        std::string_view tip, const Presentation& presentation) {
  ErrorFrame frame(path, presentation, message.size() + tip.size());
  frame.message().plain(message);
  if (!tip.empty()) frame.tip().plain(tip);
  return frame.finish(kind);
}

}  // namespace cmdline
