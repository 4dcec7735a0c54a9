#pragma once
// The edits of a refused line that mend a name typed otherwise or given at another level: a
// subcommand, a long flag, a flag of one dash. Each appends the lines it makes; the repairs
// parse them before they offer any.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cmdline/command.hpp"
#include "cmdline/line_edits.hpp"
#include "cmdline/occurrences.hpp"

namespace cmdline::detail {

/// What a refused line says of itself: the words, the trace of the parser's match up to the
/// refusal, and the word at fault.
struct Fault {
  const Command& root;
  std::string_view program;
  const Line& given;
  const Trace& trace;
  std::size_t word;        // its index in the argument vector: given[word - 1]
  const Command& command;  // the command it was matched at
  std::size_t depth;       // that command's level

  [[nodiscard]] const std::string& text() const { return given[word - 1]; }
};

/// A subcommand name typed otherwise, written as the command words down to it joined into one,
/// or given at another level than its own.
void mend_subcommand(std::vector<Line>& lines, const Fault& fault);

/// A long flag typed otherwise, a positional's name written as a flag, a flag given before (or
/// without) the command that declares it.
void mend_long_flag(std::vector<Line>& lines, const Fault& fault);

/// A long flag written with one dash (`-force`), or a short flag guessed from the long one's
/// first letter (`-f`, where `--force` alone begins with it).
void mend_short_flags(std::vector<Line>& lines, const Fault& fault);

}  // namespace cmdline::detail
