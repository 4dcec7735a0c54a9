// Copying, moving and destroying the union of the commands' records. Each visits every
// alternative, and the union is handled in many files: defined here, they are compiled once.
// (The union of the `live` records has its own file, and comparison another, so that no file
// is slow to compile.)

#include "cli/commands.hpp"

namespace tavrin {

Commands::Commands(const Commands& other) = default;
Commands::Commands(Commands&& other) noexcept = default;
Commands::~Commands() = default;

}  // namespace tavrin
