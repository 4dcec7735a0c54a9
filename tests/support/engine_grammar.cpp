#include "engine_grammar.hpp"

#include "cmdline/text_escape.hpp"

namespace engine_test {

namespace {

template <class T>
void show(std::string& out, const std::optional<T>& value) {
  if (!value) {
    out += '-';
    return;
  }
  if constexpr (std::is_same_v<T, std::string>) out += cmdline::double_quoted_escaped(*value);
  else if constexpr (std::is_same_v<T, bool>) out += *value ? "true" : "false";
  else if constexpr (std::is_same_v<T, std::filesystem::path>)
    out += cmdline::double_quoted_escaped(value->native());
  else out += std::to_string(*value);
}

void dump_level(std::string& out, std::string_view name, cmdline::ArgMatches matches) {
  out += name;
  out += '{';
  bool first = true;
  for (const Arg& arg : matches.command().args) {
    out += first ? "" : " ";
    first = false;
    out += arg.id;
    out += '=';
    if (arg.action == Action::append) {
      out += '[';
      for (const auto& text : matches.take_texts(arg.id)) out += cmdline::double_quoted_escaped(text) + ",";
      out += ']';
      continue;
    }
    switch (arg.kind) {
      case ValueKind::text: show(out, matches.take_text(arg.id)); break;
      case ValueKind::boolean: show(out, matches.take_bool(arg.id)); break;
      case ValueKind::u64: show(out, matches.take_u64(arg.id)); break;
      case ValueKind::u32: show(out, matches.take_u32(arg.id)); break;
      case ValueKind::path: show(out, matches.take_path(arg.id)); break;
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
