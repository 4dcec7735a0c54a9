/*
 * Lays out help screens and usage lines in columns. render_help writes the about text, the usage
 * line and then up to three sections; a section's entries are first gathered as rows, because the
 * widest label decides where all its texts start. Styled pieces go through a StyledText and plain
 * ones straight into the string it writes to, so both land there in the order of the calls. Widths
 * are computed from the unstyled text.
 */
#include "cmdline/help.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

constexpr std::string_view usage_heading = "Usage";
// Help texts keep at least this many columns beside their labels; with fewer, each text
// starts on the line below its label instead, indented by next_line_indent.
constexpr std::size_t least_text_columns = 30;
constexpr std::size_t next_line_indent = 10;
constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

// One entry of a section; shown_label stays empty when nothing is styled, and append_section then
// prints label.
struct Row {
  std::string label;        // plain, for its width
  std::string shown_label;  // the label with its styles, when styled
  std::string text;
};

void append_newline(std::string& out, std::size_t indent) {
  out += '\n';
  out.append(indent, ' ');
}

// Appends `text` wrapped to `width` columns, starting at `column`; continuation lines are
// indented by `indent`. A word wider than the room left stands alone on its line, whole.
void append_wrapped(std::string& out, std::string_view text, std::size_t column, std::size_t indent,
                    std::size_t width) {
  // The first word is written with no check and no blank before it, as the caller has already
  // brought the line to `column`.
  bool first_word = true;
  while (!text.empty()) {
    const auto blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    if (word.empty()) continue;
    const auto word_width = display_width(word);
    if (!first_word) {
      // The 1 is the blank before the word: at column 75 of 80 a word of 4 still fits, while one
      // of 5 goes to the next line.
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
  for (const auto& row : rows) label_width = std::max(label_width, display_width(row.label));
  // Two blanks before the label and two after it: with a widest label of 20, texts start at column
  // 24 and stay beside the labels from a width of 54 up.
  const bool beside = 2 + label_width + 2 + least_text_columns <= width;
  const std::size_t indent = beside ? 2 + label_width + 2 : next_line_indent;
  out += "\n\n";
  append_heading(text, heading);
  for (const auto& row : rows) {
    out += "\n  ";
    out += row.shown_label.empty() ? row.label : row.shown_label;
    if (row.text.empty()) continue;
    // Padded by the plain label's width, since the styles in shown_label take up no columns.
    // indent is at least that width plus 4 here, so the unsigned subtraction cannot wrap around.
    if (beside) out.append(indent - 2 - display_width(row.label), ' ');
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
    // Four blanks, as wide as `-m, `.
    text.plain("    ");
  }
  if (!arg.long_name.empty()) text.begin(Tone::name).plain("--").plain(arg.long_name).end();
  if (arg.takes_value()) append_value_name(text.out(), arg);
}

// A row whose label is written by `label` into plain text and, when styled, again with styles.
template <class Label>
Row make_row(const Presentation& presentation, std::string text, Label label) {
  // `label` runs a second time when styled, so it must do nothing but write to the StyledText it
  // is given.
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
  if (arg.is_positional()) return 2 + display_width(arg.value_name) + (arg.multiple ? 3 : 0);
  // Must change together with append_display_name, as the line is broken by this width before the
  // argument is written. `--timeout <TIMEOUT>` gives 2 + 7 + 3 + 7 = 19.
  const std::size_t flag = arg.long_name.empty() ? 2 : 2 + display_width(arg.long_name);
  return flag + (arg.takes_value() ? 3 + display_width(arg.value_name) : 0);
}

// The usage line: the command path, then the kinds of arguments in a fixed order. It starts at
// `column`; when it would pass `width`, it goes on under the first word after the path.
void append_usage(StyledText& text, const CommandPath& path, std::size_t column, std::size_t width) {
  std::string& out = text.out();
  const Command& command = path.command();
  const std::size_t start = column;
  text.begin(Tone::name);
  // Taken after begin and used before end, so that only the path is measured, not what the style
  // adds.
  const std::size_t path_start = out.size();
  path.append_to(out);
  column += display_width(std::string_view(out).substr(path_start));
  text.end();
  // The column of the first word after the path. For `Usage: app run` that is 15; at a width of 40
  // there are no 30 columns left beside it, so continuation lines start at 7 + 2 = 9 instead.
  std::size_t indent = column + 1;
  if (indent + least_text_columns > width) indent = start + 2;

  const auto unit = [&](std::size_t unit_width, auto write) {
    // In the usual layout column is indent - 1 right after the path, so the first word stays
    // beside it however wide it is: a new line would give it no more room.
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

  // Only declared arguments count, so the built-in flags alone do not bring up `[OPTIONS]`.
  // Required options are not covered by it and are spelled out one by one.
  const bool has_optional_flags = std::ranges::any_of(
      command.args, [](const Arg& arg) { return !arg.is_positional() && !arg.required; });
  if (has_optional_flags) literal("[OPTIONS]");
  for (const Arg& arg : command.args)
    if (!arg.is_positional() && arg.required) argument(arg);
  for (const Arg& arg : command.args)
    if (arg.is_positional()) argument(arg);
  if (command.has_subcommands()) literal(command.subcommand_required ? "<COMMAND>" : "[COMMAND]");
}

}  // namespace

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

// Help `Seconds to wait` with default `30` gives `Seconds to wait [default: 30]`; without help the
// bracket stands alone. A flag that takes no value shows no default even if one is declared.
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
  // Starts at column 0, without the heading, and stays on one line whatever the presentation's
  // width.
  append_usage(text, path, 0, unlimited);
  return usage;
}

// The result has no line break at its end. append_section writes the blank line before its own
// heading, so a section without rows leaves no gap.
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
    // Not one of command.subcommands, so it is added separately, after the listed ones.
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
  const auto option_row = [&](const Arg& arg) {
    rows.push_back(make_row(presentation, argument_description(arg),
                            [&](StyledText& label) { append_option_label(label, arg, true); }));
  };
  for (const Arg& arg : command.args)
    if (!arg.is_positional()) option_row(arg);
  for (const Arg& flag : builtins::flags_of(command)) option_row(flag);
  append_section(text, "Options", rows, presentation.width);
  return out;
}

void append_usage_line(StyledText& text, const CommandPath& path, const Presentation& presentation) {
  append_heading(text, usage_heading);
  text.plain(' ');
  // The heading, its colon and the blank take 5 + 2 = 7 columns, which is where the usage line
  // begins.
  append_usage(text, path, usage_heading.size() + 2, presentation.width);
}

std::string render_version(const Command& command) {
  std::string out(command.name);
  out += ' ';
  out += command.version;
  return out;
}

}  // namespace cmdline
