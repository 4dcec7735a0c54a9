// Tool names and the list of every command's record; view_of, which reads the declarations,
// is defined in render.cpp.

#include "cli/record_view.hpp"

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>

#include "cli/commands.hpp"

namespace tavrin {

std::string tool_name(std::span<const std::string_view> words) {
  std::string name;
  for (const std::string_view word : words) {
    if (!name.empty()) name += '_';
    for (const char c : word) name += c == '-' ? '_' : c;
  }
  return name;
}

std::optional<std::string> tool_of(const RecordView& record) {
  if (record.hidden) return std::nullopt;
  return tool_name(record.command);
}

namespace {

// The index of `live` among the top-level alternatives, found by type: the unions are not
// built while compiling, since they copy and destroy out of line.
template <class... A>
consteval std::size_t index_of_live(std::type_identity<std::variant<A...>>) {
  constexpr bool is_live[] = {std::is_same_v<A, Commands::Live>...};
  std::size_t at = 0;
  while (!is_live[at]) ++at;
  return at;
}

}  // namespace

std::vector<Commands> one_record_per_command() {
  // Each alternative is made at its index; one constructor per alternative, and a single way
  // into the vector, keep this cheap to compile.
  constexpr std::size_t top = std::variant_size_v<Commands::variant>;
  constexpr std::size_t live = std::variant_size_v<LiveCommands::variant>;
  constexpr std::size_t live_at = index_of_live(std::type_identity<Commands::variant>{});
  std::vector<Commands> records;
  records.reserve(top - 1 + live);
  const auto top_makers = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Commands (*)(), top>{[] { return Commands(std::in_place_index<I>); }...};
  };
  const auto live_makers = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<LiveCommands (*)(), live>{[] { return LiveCommands(std::in_place_index<I>); }...};
  };
  const auto make_top = top_makers(std::make_index_sequence<top>{});
  const auto make_live = live_makers(std::make_index_sequence<live>{});
  for (std::size_t at = 0; at < top; ++at) {
    if (at != live_at) {
      records.push_back(make_top[at]());
      continue;
    }
    for (const auto make : make_live) records.push_back(Commands(Commands::Live{make()}));
  }
  return records;
}

}  // namespace tavrin
