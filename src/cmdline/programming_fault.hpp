#pragma once
// The one way the engine stops the program: code that uses it disagrees with itself (a tree
// the parser cannot follow, a read of an argument the command does not declare). Never used
// for anything a command line can cause.

#include <string_view>

namespace cmdline::detail {

/// What a programming fault is about: a command or one of its arguments.
enum class FaultSubject : unsigned char { command, argument };

/// Writes "cmdline: programming fault: <subject> '<name>': <what>" to stderr and aborts.
[[noreturn]] void programming_fault(FaultSubject subject, std::string_view name,
                                    std::string_view what) noexcept;

}  // namespace cmdline::detail
