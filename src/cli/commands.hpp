#pragma once
// The records a top-level parse yields: one alternative per command of `tavrin`, fields in the
// order of the command's arguments. Alternatives without arguments are empty records.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/detail/record_union.hpp"
#include "cli/diagnostic.hpp"
#include "cli/live_commands.hpp"
#include "cli/parse_error.hpp"
#include "cmdline/matches.hpp"

namespace tavrin {

namespace commands {

struct Setup {
  // A plain string is a required value: when the matches hold nothing for it, fill ends the
  // extraction with missing_field, and the empty initialiser never stands in for it.
  std::string id{};
  std::string mode{};
  // Defaulted as a friend, which leaves the record an aggregate; member_count relies on that, as
  // it counts members by brace-initialising the record with ever more values.
  friend bool operator==(const Setup&, const Setup&) = default;
};

// Ten members, near the limit of member_addresses, which has cases up to 12; a thirteenth member
// anywhere needs a new case there.
struct Poll {
  std::string id{};
  std::string mode{};
  // A flag has no "not given" state: read_field assigns whatever take_boolean returns and has no
  // missing-value error for it.
  bool setup = false;
  bool live = false;
  bool psyche = false;
  // The 0 is only the value before reading. The read is a required one, so matches without a
  // recorded timeout are refused rather than read as 0.
  std::uint64_t timeout = 0;
  std::optional<std::string> session_id{};
  // Absent stays distinct from zero: no recorded value gives nullopt, a recorded 0 gives an
  // optional holding 0.
  std::optional<std::uint64_t> pulse_interval{};
  std::optional<std::string> parent{};
  bool once = false;
  friend bool operator==(const Poll&, const Poll&) = default;
};

struct Send {
  std::string target{};
  std::optional<std::string> from{};
  std::optional<std::string> reply_to{};
  bool deferred = false;
  friend bool operator==(const Send&, const Send&) = default;
};

struct Ring {
  std::string target{};
  std::optional<std::string> from{};
  friend bool operator==(const Ring&, const Ring&) = default;
};

struct List {
  bool all = false;
  bool offline = false;
  bool here = false;
  bool verbose = false;
  friend bool operator==(const List&, const List&) = default;
};

// Without members there is nothing to read: the field loop runs zero times, the command gets no
// argument group, and the alternative held by the union is the whole result.
struct Whoami {
  friend bool operator==(const Whoami&, const Whoami&) = default;
};

struct Stop {
  // The record does not tie this to `all`: it can represent both, either or neither, so code that
  // handles it has four cases to consider.
  std::optional<std::string> id{};
  bool all = false;
  friend bool operator==(const Stop&, const Stop&) = default;
};

struct CleanupSession {
  std::optional<std::string> session_id{};
  friend bool operator==(const CleanupSession&, const CleanupSession&) = default;
};

struct GsdSetup {
  friend bool operator==(const GsdSetup&, const GsdSetup&) = default;
};

struct Reboot {
  std::optional<std::string> id{};
  friend bool operator==(const Reboot&, const Reboot&) = default;
};

struct Signoff {
  std::string id{};
  // Text, not a flag: testing the optional asks only whether a value was recorded, so a recorded
  // "false" still tests true.
  std::optional<std::string> has_psyche{};
  friend bool operator==(const Signoff&, const Signoff&) = default;
};

struct Stash {
  std::string id{};
  std::optional<std::string> has_psyche{};
  friend bool operator==(const Stash&, const Stash&) = default;
};

struct Reply {
  std::string sender{};
  std::optional<std::string> my_id{};
  friend bool operator==(const Reply&, const Reply&) = default;
};

struct SessionResume {
  friend bool operator==(const SessionResume&, const SessionResume&) = default;
};

struct PluginSessionStart {
  friend bool operator==(const PluginSessionStart&, const PluginSessionStart&) = default;
};

struct SyncPullAsync {
  std::string agent{};
  std::optional<std::string> project{};
  friend bool operator==(const SyncPullAsync&, const SyncPullAsync&) = default;
};

struct PsycheSyncSetup {
  bool disable = false;
  friend bool operator==(const PsycheSyncSetup&, const PsycheSyncSetup&) = default;
};

struct Live {
  // The one member here that is itself a union. read_field passes it to extract_into with
  // live_commands_table, which takes the next subcommand out of this command's matches; if none is
  // recorded, the whole parse fails with missing_subcommand. It is no argument, so arg_count skips
  // it.
  LiveCommands command{};
  friend bool operator==(const Live&, const Live&) = default;
};

struct NewAlarm {
  std::string self_id{};
  std::string time_spec{};
  std::optional<std::filesystem::path> message_file{};
  // Takes the whole list from take_texts; read_field accepts an empty list, unlike the required
  // strings above, so an empty vector has to be handled by whoever reads the record.
  std::vector<std::string> message{};
  friend bool operator==(const NewAlarm&, const NewAlarm&) = default;
};

struct VersionRemind {
  std::string old{};
  friend bool operator==(const VersionRemind&, const VersionRemind&) = default;
};

struct HookSubagentStart {
  friend bool operator==(const HookSubagentStart&, const HookSubagentStart&) = default;
};

struct HookSubagentStop {
  friend bool operator==(const HookSubagentStop&, const HookSubagentStop&) = default;
};

struct ListWorking {
  std::optional<std::string> self_id{};
  friend bool operator==(const ListWorking&, const ListWorking&) = default;
};

// All five members are required reads, the two numbers included, so neither 0 below acts as a
// default.
struct PsycheWrapper {
  std::string self_id{};
  std::uint64_t period = 0;
  // read_field writes this through a std::uint32_t pointer, so a change of width has to go
  // together with the field's MemberType, or the write would have the wrong size.
  std::uint32_t gen = 0;
  std::string session_name{};
  std::string pulse_psyche{};  ///< the Psyche pulse gate is on only when this is exactly "1"
  friend bool operator==(const PsycheWrapper&, const PsycheWrapper&) = default;
};

struct SpineWrapper {
  std::string spine_id{};
  std::string touch_id{};
  friend bool operator==(const SpineWrapper&, const SpineWrapper&) = default;
};

// Has the same members as SpineWrapper but must stay a separate type: the command's name is
// derived from the record's name, and the variant tells the two apart by alternative, not by
// content.
struct TouchWrapper {
  std::string spine_id{};
  std::string touch_id{};
  friend bool operator==(const TouchWrapper&, const TouchWrapper&) = default;
};

struct HookCheck {
  friend bool operator==(const HookCheck&, const HookCheck&) = default;
};

struct HookIdle {
  friend bool operator==(const HookIdle&, const HookIdle&) = default;
};

struct HookPrompt {
  friend bool operator==(const HookPrompt&, const HookPrompt&) = default;
};

struct Doctor {
  bool fix = false;
  friend bool operator==(const Doctor&, const Doctor&) = default;
};

struct EchoCommune {
  bool force = false;
  bool forward_to_self = false;
  // The only optional text in this record; the three strings after it are required, and their
  // place after it follows the declaration order, not importance.
  std::optional<std::string> source{};
  std::string session_uuid{};
  std::string self_id{};
  std::string psyche_id{};
  friend bool operator==(const EchoCommune&, const EchoCommune&) = default;
};

}  // namespace commands

/// The top-level command that was parsed, with its fields.
struct Commands
    : detail::RecordUnion<
          Commands,
          std::variant<commands::Setup, commands::Poll, commands::Send, commands::Ring, commands::List,
                       commands::Whoami, commands::Stop, commands::CleanupSession, commands::GsdSetup,
                       commands::Reboot, commands::Signoff, commands::Stash, commands::Reply,
                       commands::SessionResume, commands::PluginSessionStart, commands::SyncPullAsync,
                       commands::PsycheSyncSetup, commands::Live, commands::NewAlarm, commands::VersionRemind,
                       commands::HookSubagentStart, commands::HookSubagentStop, commands::ListWorking,
                       commands::PsycheWrapper, commands::SpineWrapper, commands::TouchWrapper,
                       commands::HookCheck, commands::HookIdle, commands::HookPrompt, commands::Doctor,
                       commands::EchoCommune>> {
  using Setup = commands::Setup;
  using Poll = commands::Poll;
  using Send = commands::Send;
  using Ring = commands::Ring;
  using List = commands::List;
  using Whoami = commands::Whoami;
  using Stop = commands::Stop;
  using CleanupSession = commands::CleanupSession;
  using GsdSetup = commands::GsdSetup;
  using Reboot = commands::Reboot;
  using Signoff = commands::Signoff;
  using Stash = commands::Stash;
  using Reply = commands::Reply;
  using SessionResume = commands::SessionResume;
  using PluginSessionStart = commands::PluginSessionStart;
  using SyncPullAsync = commands::SyncPullAsync;
  using PsycheSyncSetup = commands::PsycheSyncSetup;
  using Live = commands::Live;
  using NewAlarm = commands::NewAlarm;
  using VersionRemind = commands::VersionRemind;
  using HookSubagentStart = commands::HookSubagentStart;
  using HookSubagentStop = commands::HookSubagentStop;
  using ListWorking = commands::ListWorking;
  using PsycheWrapper = commands::PsycheWrapper;
  using SpineWrapper = commands::SpineWrapper;
  using TouchWrapper = commands::TouchWrapper;
  using HookCheck = commands::HookCheck;
  using HookIdle = commands::HookIdle;
  using HookPrompt = commands::HookPrompt;
  using Doctor = commands::Doctor;
  using EchoCommune = commands::EchoCommune;

  using RecordUnion::RecordUnion;

  /// True when `name` is the primary name of one of the commands (not an alias), compared byte for byte.
  [[nodiscard]] static bool is_command_name(std::string_view name) noexcept;
};

}  // namespace tavrin
