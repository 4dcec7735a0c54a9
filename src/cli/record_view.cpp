// Tool names and the list of every command's record; view_of, which reads the declarations,
// is defined in render.cpp.

#include "cli/record_view.hpp"

#include <type_traits>
#include <utility>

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

std::vector<Commands> one_record_per_command() {
  std::vector<Commands> records;
  [&]<class... Top>(std::type_identity<std::variant<Top...>>) {
    (
        [&] {
          if constexpr (std::is_same_v<Top, Commands::Live>) {
            [&]<class... Sub>(std::type_identity<std::variant<Sub...>>) {
              (records.emplace_back(Commands::Live{LiveCommands(std::in_place_type<Sub>)}), ...);
            }(std::type_identity<LiveCommands::variant>{});
          } else {
            records.emplace_back(std::in_place_type<Top>);
          }
        }(),
        ...);
  }(std::type_identity<Commands::variant>{});
  return records;
}

}  // namespace tavrin
