#pragma once
// What Commands and LiveCommands have alike as unions of records: a std::variant of the
// records, copied, moved, compared and destroyed through the records' tables by code compiled
// once for each (records.cpp) rather than in every file that handles a record, and read out of
// matches (cli.cpp).

#include <expected>
#include <variant>

#include "cli/parse_error.hpp"
#include "cmdline/matches.hpp"

namespace tavrin::detail {

/// The base of a union of records: `Union` is the struct that derives from it (Commands,
/// LiveCommands) and `Variant` the std::variant of its records, in the order of their commands.
template <class Union, class Variant>
struct RecordUnion : Variant {
  using variant = Variant;
  using Variant::Variant;

  /// The first alternative, empty.
  RecordUnion() = default;
  RecordUnion(const RecordUnion& other);
  RecordUnion(RecordUnion&& other) noexcept;
  RecordUnion& operator=(const RecordUnion& other);
  RecordUnion& operator=(RecordUnion&& other) noexcept;
  ~RecordUnion();

  [[nodiscard]] const variant& as_variant() const noexcept { return *this; }

  /// Takes the subcommand recorded in `matches` (the root's for Commands, those of `live` for
  /// LiveCommands) out of them and reads its fields.
  [[nodiscard]] static std::expected<Union, ParseError> from_matches(cmdline::ArgMatches& matches);

  friend bool operator==(const Union& left, const Union& right) { return equal(left, right); }

 private:
  static bool equal(const Union& left, const Union& right);
};

}  // namespace tavrin::detail
