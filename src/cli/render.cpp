// The command tree of `tavrin` (Cli::build_command) and its compile-time check, the rendering of
// the top-level records and their field view (view_of; those of `live`'s subcommands are in
// live_records.cpp): with parse_and_extract.cpp and live_records.cpp, the only files that read
// the records' declarations. The tree is built here rather than in parse_and_extract.cpp, the
// costlier of the two to compile, since its check needs it here anyway.
//
// Rendering is built by appending to a string: no stream is involved, so a program that prints a
// record does not pay for the stream and locale machinery at start-up.

#include "cli/render.hpp"

#include <type_traits>

#include "cli/cli.hpp"
#include "cli/derive_commands.hpp"
#include "cli/grammar/declarations.hpp"
#include "cli/grammar/root.hpp"
#include "cli/record_view.hpp"
#include "cli/render_record.hpp"
#include "cli/view_fields.hpp"
#include "cmdline/check_tree.hpp"
#include "cmdline/text_escape.hpp"
#include "cmdline/values.hpp"

namespace tavrin {

// A declaration that breaks a rule of the engine stops the build here, naming the command and
// the argument.
static_assert(cmdline::check_tree<detail::root_command>());

cmdline::Command Cli::build_command() noexcept { return detail::root_command; }

namespace detail {

void render_value(std::string& out, std::string_view text) {
  out += '"';
  cmdline::append_escaped(out, text);
  out += '"';
}
void render_value(std::string& out, const std::string& text) { render_value(out, std::string_view(text)); }
void render_value(std::string& out, const std::filesystem::path& path) {
  render_value(out, std::string_view(path.native()));
}
void render_value(std::string& out, bool value) { out += value ? "true" : "false"; }
void render_value(std::string& out, std::uint64_t number) { cmdline::append_decimal(out, number); }
void render_value(std::string& out, std::uint32_t number) { render_value(out, std::uint64_t{number}); }
void render_value(std::string& out, const LiveCommands& command) { append_rendering(out, command); }

void render_value(std::string& out, const std::vector<std::string>& texts) {
  out += '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ", ";
    render_value(out, texts[i]);
  }
  out += ']';
}

void begin_field(std::string& out, bool& first, std::string_view name) {
  if (!first) out += ", ";
  out += name;
  out += ": ";
  first = false;
}

void append_rendering(std::string& out, const Commands& command) {
  std::visit([&](const auto& record) { render_record(out, record); }, command.as_variant());
}

}  // namespace detail

namespace detail {

void add_field(RecordView& view, const FieldView& field) { view.fields.push_back(field); }

}  // namespace detail

RecordView view_of(const Commands& command) {
  RecordView view;
  detail::append_view(view, command);
  return view;
}

std::string to_string(const Commands& command) {
  std::string out;
  detail::append_rendering(out, command);
  return out;
}

}  // namespace tavrin
