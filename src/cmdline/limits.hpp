#pragma once
// How much of a tree the parser follows. It keeps a bit per argument of a command in 64-bit
// masks and the chain of commands from the root down in a fixed array, so that a parse needs
// no memory of its own; the tree check refuses a tree beyond either bound.

#include <cstddef>

namespace cmdline {

/// The most arguments one command may declare.
inline constexpr std::size_t max_args = 64;
/// The most levels of commands, the root included, from the root down to a leaf.
inline constexpr std::size_t max_depth = 16;

}  // namespace cmdline
