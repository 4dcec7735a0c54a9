#pragma once
// The one command line of each record: the words a program writes to have a record parsed,
// whatever its values hold.

#include <string>
#include <vector>

#include "cli/record_view.hpp"

namespace tavrin {

/// The words, after the program name, that parse back to the viewed record: the command's
/// words; then each flag in declaration order (a true flag as `--long`, a value as
/// `--long=value`, a list one `--long=value` per value; false flags and absent values left
/// out); then, when any positional has a value, `--` and the positionals' values in order, a
/// list one word per value. Safe for every value: empty, flag-like, holding `=` or spaces.
[[nodiscard]] std::vector<std::string> canonical_words(const RecordView& record);

/// The canonical words of a record.
[[nodiscard]] std::vector<std::string> canonical_words(const Commands& command);

}  // namespace tavrin
