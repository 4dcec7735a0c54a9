/*
 * Extraction fills these value types member by member, choosing the rule by member type: plain
 * text, a bool or a number is refused when the matches hold nothing for it, an optional is left
 * empty, and a vector takes the list of texts. Rendering then visits the union, so the held type
 * alone says which subcommand was given. The order of the variant must follow the order of the
 * subcommands, because the tables find alternatives by index.
 */
#pragma once
// The records a `live` parse yields: one alternative per live subcommand, fields in the
// order of the subcommand's arguments.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/detail/record_union.hpp"
#include "cli/diagnostic.hpp"
#include "cli/parse_error.hpp"
#include "cmdline/matches.hpp"

namespace tavrin {

/// The period a live agent runs with when its start, revive or fork gave none. Records keep
/// the absence; whoever runs the command resolves it.
inline constexpr std::uint64_t fallback_live_period = 480;

// Only absence triggers the fallback: no period gives 480, 60 gives 60, and an explicit 0 stays 0.
[[nodiscard]] constexpr std::uint64_t resolve_period(std::optional<std::uint64_t> period) noexcept {
  return period.value_or(fallback_live_period);
}

namespace live_commands {

struct Start {
  // Not optional, so matches without it are refused with MissingRequiredArgument.
  std::string id{};
  std::optional<std::uint64_t> period{};  ///< absent: whoever runs the start falls back to 480
  bool pulse_psyche = false;
  friend bool operator==(const Start&, const Start&) = default;
};

// The type itself allows id and all in any combination, neither included, so code that runs the
// command must decide each case.
struct Stop {
  std::optional<std::string> id{};
  bool all = false;
  friend bool operator==(const Stop&, const Stop&) = default;
};

struct List {
  bool all = false;
  bool offline = false;
  bool here = false;
  bool verbose = false;
  friend bool operator==(const List&, const List&) = default;
};

struct Commune {
  std::optional<std::string> self_id{};
  friend bool operator==(const Commune&, const Commune&) = default;
};

struct PulseWait {
  // The 0 is just the value before extraction, which overwrites it or refuses; it does not signal
  // that the argument was left out.
  std::uint64_t seconds = 0;
  friend bool operator==(const PulseWait&, const PulseWait&) = default;
};

// With no members, any two of these are equal; the type is the whole message.
struct ListPsyches {
  friend bool operator==(const ListPsyches&, const ListPsyches&) = default;
};

struct PsycheDownload {
  std::optional<std::string> self_id{};
  friend bool operator==(const PsycheDownload&, const PsycheDownload&) = default;
};

struct ClearPsyche {
  std::optional<std::string> self_id{};
  friend bool operator==(const ClearPsyche&, const ClearPsyche&) = default;
};

struct SuppressDrift {
  std::string self_id{};
  std::string project{};
  friend bool operator==(const SuppressDrift&, const SuppressDrift&) = default;
};

struct Revive {
  std::string id{};
  // Kept absent rather than filled with the default, so a rendering can tell an omitted period
  // from an explicit 480. Use resolve_period to get a number.
  std::optional<std::uint64_t> period{};
  bool pulse_psyche = false;
  friend bool operator==(const Revive&, const Revive&) = default;
};

struct BootSpine {
  std::string id{};
  friend bool operator==(const BootSpine&, const BootSpine&) = default;
};

struct Signoff {
  std::string id{};
  // Text, not a bool: the word false would still be a present value.
  std::optional<std::string> has_psyche{};
  std::optional<std::string> message{};
  friend bool operator==(const Signoff&, const Signoff&) = default;
};

struct AmendSignoff {
  std::string self_id{};
  // Separate words in the order given, not joined; an empty vector means none were given, whereas
  // Signoff keeps its message as one optional text.
  std::vector<std::string> message{};
  friend bool operator==(const AmendSignoff&, const AmendSignoff&) = default;
};

struct Fork {
  std::string src{};
  std::string new_id{};
  std::optional<std::uint64_t> period{};
  bool pulse_psyche = false;
  friend bool operator==(const Fork&, const Fork&) = default;
};

struct PickSpec {
  // Absent and present but empty are different values, and equality keeps them apart.
  std::optional<std::string> resolve{};
  friend bool operator==(const PickSpec&, const PickSpec&) = default;
};

}  // namespace live_commands

/// The live subcommand that was parsed, with its fields.
struct LiveCommands
    : detail::RecordUnion<
          LiveCommands,
          std::variant<live_commands::Start, live_commands::Stop, live_commands::List, live_commands::Commune,
                       live_commands::PulseWait, live_commands::ListPsyches, live_commands::PsycheDownload,
                       live_commands::ClearPsyche, live_commands::SuppressDrift, live_commands::Revive,
                       live_commands::BootSpine, live_commands::Signoff, live_commands::AmendSignoff,
                       live_commands::Fork, live_commands::PickSpec>> {
  using Start = live_commands::Start;
  using Stop = live_commands::Stop;
  using List = live_commands::List;
  using Commune = live_commands::Commune;
  using PulseWait = live_commands::PulseWait;
  using ListPsyches = live_commands::ListPsyches;
  using PsycheDownload = live_commands::PsycheDownload;
  using ClearPsyche = live_commands::ClearPsyche;
  using SuppressDrift = live_commands::SuppressDrift;
  using Revive = live_commands::Revive;
  using BootSpine = live_commands::BootSpine;
  using Signoff = live_commands::Signoff;
  using AmendSignoff = live_commands::AmendSignoff;
  using Fork = live_commands::Fork;
  using PickSpec = live_commands::PickSpec;

  using RecordUnion::RecordUnion;
};

}  // namespace tavrin
