#pragma once
// What Commands and LiveCommands have alike as unions of records: a std::variant of the
// records, copied, moved, compared and destroyed through the records' tables by code compiled
// once for each (records.cpp) rather than in every file that handles a record, and read out of
// matches (cli.cpp).

#include <cstddef>
#include <expected>
#include <type_traits>
#include <variant>

#include "cli/parse_error.hpp"
#include "cmdline/matches.hpp"

namespace tavrin::detail {

/// The base of a union of records: `Union` is the struct that derives from it (Commands,
/// LiveCommands) and `Variant` the std::variant of its records, in the order of their commands.
/// The position of `Record` among the alternatives of `Variant`, or their count when it is none.
template <class Record, class Variant>
inline constexpr std::size_t alternative_position = 0;
template <class Record, class... Records>
inline constexpr std::size_t alternative_position<Record, std::variant<Records...>> = [] {
  std::size_t at = 0;
  (void)((std::is_same_v<Record, Records> || (++at, false)) || ...);
  return at;
}();

template <class Union, class Variant>
struct RecordUnion : Variant {
  using variant = Variant;
  using Variant::Variant;

  /// The first alternative, empty.
  RecordUnion();
  /// Holds `record`, one of the alternatives, copied in, or moved in from an rvalue. Built by
  /// code compiled once (records.cpp), not by the variant's constructors in every file that
  /// makes a record.
  template <class Record>
  requires(alternative_position<std::remove_cvref_t<Record>, Variant> < std::variant_size_v<Variant>)
      RecordUnion(Record&& record)  // NOLINT: converts as the variant does
      : RecordUnion(alternative_position<std::remove_cvref_t<Record>, Variant>, &record,
                    !std::is_lvalue_reference_v<Record>) {}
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
  // Holds alternative `at` with the members of the record at `record`, moved when `move`.
  RecordUnion(std::size_t at, const void* record, bool move);
};

}  // namespace tavrin::detail
