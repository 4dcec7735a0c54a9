#pragma once
// The `live` command itself, which holds the subcommands declared in live.hpp. Declared apart
// from them, so that the files reading the top-level records (parse_and_extract.cpp) need not
// include the subcommands' declarations.

#include <tuple>

#include "cli/commands.hpp"
#include "cli/field.hpp"

namespace tavrin::detail {

template <>
struct Declaration<Commands::Live> {
  using R = Commands::Live;
  static constexpr CommandInfo info{
      .about = "Live agent subcommands", .subcommand_required = true, .help_when_empty = true};
  static constexpr auto fields = std::tuple{subcommand(&R::command, "command")};
};

}  // namespace tavrin::detail
