/*
 * Turns parsed matches into one line of text that a test can compare whole. It starts at the root,
 * whose name is given as empty, and follows the chosen subcommand down, so a `copy` line reads `{}
 * copy{src="a" ...}`.
 */
#include "engine_grammar.hpp"

#include "cmdline/text_escape.hpp"

namespace engine_test {

namespace {

template <class T>
void show(std::string& out, const std::optional<T>& value) {
  // An absent value is a bare dash, while the text "-" appears in quotes, so the two stay apart.
  if (!value) {
    out += '-';
    return;
  }
  if constexpr (std::is_same_v<T, std::string_view>) out += cmdline::double_quoted_escaped(*value);
  else out += std::to_string(*value);
}

void dump_level(std::string& out, std::string_view name, cmdline::ArgMatches matches) {
  out += name;
  out += '{';
  const auto args = matches.command().args;
  for (std::size_t index = 0; index < args.size(); ++index) {
    const Arg& arg = args[index];
    out += index == 0 ? "" : " ";
    out += arg.id;
    out += '=';
    // Lists are handled before the kind is looked at. Each element is followed by a comma, as in
    // ["a","b",], and an empty list is [].
    if (arg.action == Action::append) {
      out += '[';
      for (const auto& text : matches.take_texts(index)) out += cmdline::double_quoted_escaped(text) + ",";
      out += ']';
      continue;
    }
    switch (arg.kind) {
      case ValueKind::text: show(out, matches.take_text(index)); break;
      case ValueKind::boolean: out += matches.take_boolean(index) ? "true" : "false"; break;
      case ValueKind::u64: show(out, matches.take_u64(index)); break;
      case ValueKind::u32: show(out, matches.take_u32(index)); break;
      case ValueKind::path: show(out, matches.take_path(index)); break;
    }
  }
  out += '}';
  if (auto sub = matches.remove_subcommand()) {
    out += ' ';
    dump_level(out, sub->name, sub->matches);
  }
}

}  // namespace

std::string dump(cmdline::Matches& matches) {
  std::string out;
  dump_level(out, "", matches.root());
  return out;
}

}  // namespace engine_test
