#pragma once
// Counts the heap allocations of this process: the benchmark binary replaces the global
// operator new, so every allocation made through it, by the library or the standard
// library, passes through one counter.

#include <cstdint>

namespace tavrin::bench {

/// Allocations made so far through any form of operator new.
[[nodiscard]] std::uint64_t allocations() noexcept;

}  // namespace tavrin::bench
