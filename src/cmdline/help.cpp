#include "cmdline/help.hpp"

#include <algorithm>
#include <vector>

#include "cmdline/builtins.hpp"
#include "cmdline/text_escape.hpp"
#include "cmdline/utf8.hpp"

namespace cmdline {

namespace {

struct Row {
  std::string label;
  std::string text;
};

void append_path(std::string& out, const CommandPath& path) {
  out += path.program;
  for (std::size_t i = 1; i < path.chain.size(); ++i) {
    out += ' ';
    out += path.chain[i]->name;
  }
}

// Appends `text` wrapped to `width` columns, continuation lines indented by `indent`.
void append_wrapped(std::string& out, std::string_view text, std::size_t indent, std::size_t width) {
  std::size_t column = indent;
  bool first_word = true;
  while (!text.empty()) {
    const auto blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
    if (word.empty()) continue;
    const auto word_width = detail::display_width(word);
    if (!first_word) {
      if (column + 1 + word_width > width) {
        out += '\n';
        out.append(indent, ' ');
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

void append_section(std::string& out, std::string_view heading, const std::vector<Row>& rows) {
  if (rows.empty()) return;
  std::size_t label_width = 0;
  for (const auto& row : rows) label_width = std::max(label_width, detail::display_width(row.label));
  const std::size_t indent = 2 + label_width + 2;
  const std::size_t width = std::max(help_width, indent + 30);
  out += "\n\n";
  out += heading;
  out += ':';
  for (const auto& row : rows) {
    out += "\n  ";
    out += row.label;
    if (row.text.empty()) continue;
    out.append(indent - 2 - detail::display_width(row.label), ' ');
    append_wrapped(out, row.text, indent, width);
  }
}

}  // namespace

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
  if (arg.short_name != '\0') {
    label += '-';
    label += arg.short_name;
    label += arg.long_name.empty() ? "" : ", ";
  }
  if (!arg.long_name.empty()) {
    label += "--";
    label += arg.long_name;
  }
  if (arg.takes_value()) {
    label += " <";
    label += arg.value_name;
    label += '>';
  }
  return label;
}

std::string_view program_name(const Command& root, std::string_view program_path) noexcept {
  const auto slash = program_path.rfind('/');
  const auto last = slash == std::string_view::npos ? program_path : program_path.substr(slash + 1);
  if (last.empty() || !detail::is_valid_utf8(last)) return root.name;
  return last;
}

std::string display_name(const Arg& arg) {
  std::string name;
  if (arg.is_positional()) {
    name += arg.required ? '<' : '[';
    name += arg.value_name;
    name += arg.required ? '>' : ']';
    if (arg.multiple) name += "...";
    return name;
  }
  if (!arg.long_name.empty()) {
    name += "--";
    name += arg.long_name;
  } else {
    name += '-';
    name += arg.short_name;
  }
  if (arg.takes_value()) {
    name += " <";
    name += arg.value_name;
    name += '>';
  }
  return name;
}

std::string render_usage(const CommandPath& path) {
  const Command& command = path.command();
  std::string usage;
  append_path(usage, path);
  const bool has_optional_flags = std::ranges::any_of(
      command.args, [](const Arg& arg) { return !arg.is_positional() && !arg.required; });
  if (has_optional_flags) usage += " [OPTIONS]";
  for (const Arg& arg : command.args) {
    if (arg.is_positional() || !arg.required) continue;
    usage += ' ';
    usage += display_name(arg);
  }
  for (const Arg& arg : command.args) {
    if (!arg.is_positional()) continue;
    usage += ' ';
    usage += display_name(arg);
  }
  if (command.has_subcommands()) usage += command.subcommand_required ? " <COMMAND>" : " [COMMAND]";
  return usage;
}

std::string render_help(const CommandPath& path) {
  const Command& command = path.command();
  std::string out;
  if (!command.about.empty()) {
    append_wrapped(out, command.about, 0, help_width);
    out += "\n\n";
  }
  out += "Usage: ";
  out += render_usage(path);

  std::vector<Row> rows;
  if (command.has_subcommands()) {
    for (const Command& sub : command.subcommands)
      if (is_listed(sub)) rows.push_back({std::string(sub.name), std::string(sub.about)});
    rows.push_back({std::string(builtins::help_command.name), std::string(builtins::help_command.about)});
    append_section(out, "Commands", rows);
  }

  rows.clear();
  for (const Arg& arg : command.args)
    if (arg.is_positional()) rows.push_back({display_name(arg), argument_description(arg)});
  append_section(out, "Arguments", rows);

  rows.clear();
  for (const Arg& arg : command.args)
    if (!arg.is_positional())  // a flag without a short name lines up under the others' long names
      rows.push_back({(arg.short_name == '\0' ? "    " : "") + option_label(arg), argument_description(arg)});
  rows.push_back({"-h, --help", std::string(builtins::help_text)});
  if (!command.version.empty()) rows.push_back({"-V, --version", std::string(builtins::version_text)});
  append_section(out, "Options", rows);
  return out;
}

std::string render_version(const Command& command) {
  std::string out(command.name);
  out += ' ';
  out += command.version;
  return out;
}

ParseError framed_error(ErrorKind kind, std::string_view message, const CommandPath& path,
                        std::string_view tip) {
  std::string out = "error: ";
  out += message;
  if (!tip.empty()) {
    out += "\n\n  tip: ";
    out += tip;
  }
  out += "\n\nUsage: ";
  out += render_usage(path);
  out += "\n\nFor more information, try '";
  append_path(out, path);
  out += " --help'.";
  return ParseError{kind, std::move(out)};
}

std::string quote_word(std::string_view word) {
  std::string out = "'";
  append_escaped(out, word);
  out += '\'';
  return out;
}

}  // namespace cmdline
