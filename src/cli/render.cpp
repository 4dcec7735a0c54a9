#include <ostream>
#include <sstream>
#include <type_traits>

#include "cli/grammar.hpp"
#include "cmdline/text_escape.hpp"

namespace tavrin {

namespace {

void render_value(std::ostream& out, const std::string& text) { out << cmdline::quoted(text); }
void render_value(std::ostream& out, const std::filesystem::path& path) { out << cmdline::quoted(path.native()); }
void render_value(std::ostream& out, bool value) { out << (value ? "true" : "false"); }
void render_value(std::ostream& out, std::uint64_t number) { out << number; }
void render_value(std::ostream& out, std::uint32_t number) { out << number; }
void render_value(std::ostream& out, const LiveCommands& command) { out << command; }

template <class T>
void render_value(std::ostream& out, const std::optional<T>& value) {
  if (!value) {
    out << "None";
    return;
  }
  out << "Some(";
  render_value(out, *value);
  out << ')';
}

void render_value(std::ostream& out, const std::vector<std::string>& texts) {
  out << '[';
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out << ", ";
    render_value(out, texts[i]);
  }
  out << ']';
}

// `Name`, or `Name { field: value, ... }` with every field in declaration order.
template <class Record>
void render_record(std::ostream& out, const Record& record) {
  out << detail::Declaration<Record>::info.alternative;
  if constexpr (detail::field_count<Record> > 0) {
    out << " { ";
    bool first = true;
    std::apply(
        [&](const auto&... field) {
          ((out << (first ? "" : ", ") << field.name << ": ", render_value(out, record.*field.member),
            first = false),
           ...);
        },
        detail::fields_of<Record>);
    out << " }";
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const LiveCommands& command) {
  std::visit([&](const auto& record) { render_record(out, record); }, command.as_variant());
  return out;
}

std::ostream& operator<<(std::ostream& out, const Commands& command) {
  std::visit([&](const auto& record) { render_record(out, record); }, command.as_variant());
  return out;
}

std::string to_string(const Commands& command) {
  std::ostringstream out;
  out << command;
  return std::move(out).str();
}

}  // namespace tavrin
