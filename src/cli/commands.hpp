#pragma once
// The records a top-level parse yields: one alternative per command of `tavrin`, fields in the
// order of the command's arguments. Alternatives without arguments are empty records.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/live_commands.hpp"
#include "cli/parse_error.hpp"
#include "cmdline/matches.hpp"

namespace tavrin {

namespace commands {

#define TAVRIN_RECORD_EQUALITY(Name) friend bool operator==(const Name&, const Name&) = default

struct Setup {
  std::string id{};
  std::string mode{};
  TAVRIN_RECORD_EQUALITY(Setup);
};

struct Poll {
  std::string id{};
  std::string mode{};
  bool setup = false;
  bool live = false;
  bool psyche = false;
  std::uint64_t timeout = 0;
  std::optional<std::string> session_id{};
  std::optional<std::uint64_t> pulse_interval{};
  std::optional<std::string> parent{};
  bool once = false;
  TAVRIN_RECORD_EQUALITY(Poll);
};

struct Send {
  std::string target{};
  std::optional<std::string> from{};
  std::optional<std::string> reply_to{};
  bool deferred = false;
  TAVRIN_RECORD_EQUALITY(Send);
};

struct Ring {
  std::string target{};
  std::optional<std::string> from{};
  TAVRIN_RECORD_EQUALITY(Ring);
};

struct List {
  bool all = false;
  bool offline = false;
  bool here = false;
  bool verbose = false;
  TAVRIN_RECORD_EQUALITY(List);
};

struct Whoami {
  TAVRIN_RECORD_EQUALITY(Whoami);
};

struct Stop {
  std::optional<std::string> id{};
  bool all = false;
  TAVRIN_RECORD_EQUALITY(Stop);
};

struct CleanupSession {
  std::optional<std::string> session_id{};
  TAVRIN_RECORD_EQUALITY(CleanupSession);
};

struct GsdSetup {
  TAVRIN_RECORD_EQUALITY(GsdSetup);
};

struct Reboot {
  std::optional<std::string> id{};
  TAVRIN_RECORD_EQUALITY(Reboot);
};

struct Signoff {
  std::string id{};
  std::optional<std::string> has_psyche{};
  TAVRIN_RECORD_EQUALITY(Signoff);
};

struct Stash {
  std::string id{};
  std::optional<std::string> has_psyche{};
  TAVRIN_RECORD_EQUALITY(Stash);
};

struct Reply {
  std::string sender{};
  std::optional<std::string> my_id{};
  TAVRIN_RECORD_EQUALITY(Reply);
};

struct SessionResume {
  TAVRIN_RECORD_EQUALITY(SessionResume);
};

struct PluginSessionStart {
  TAVRIN_RECORD_EQUALITY(PluginSessionStart);
};

struct SyncPullAsync {
  std::string agent{};
  std::optional<std::string> project{};
  TAVRIN_RECORD_EQUALITY(SyncPullAsync);
};

struct PsycheSyncSetup {
  bool disable = false;
  TAVRIN_RECORD_EQUALITY(PsycheSyncSetup);
};

struct Live {
  LiveCommands command{};
  TAVRIN_RECORD_EQUALITY(Live);
};

struct NewAlarm {
  std::string self_id{};
  std::string time_spec{};
  std::optional<std::filesystem::path> message_file{};
  std::vector<std::string> message{};
  TAVRIN_RECORD_EQUALITY(NewAlarm);
};

struct VersionRemind {
  std::string old{};
  TAVRIN_RECORD_EQUALITY(VersionRemind);
};

struct HookSubagentStart {
  TAVRIN_RECORD_EQUALITY(HookSubagentStart);
};

struct HookSubagentStop {
  TAVRIN_RECORD_EQUALITY(HookSubagentStop);
};

struct ListWorking {
  std::optional<std::string> self_id{};
  TAVRIN_RECORD_EQUALITY(ListWorking);
};

struct PsycheWrapper {
  std::string self_id{};
  std::uint64_t period = 0;
  std::uint32_t gen = 0;
  std::string session_name{};
  std::string pulse_psyche{};  ///< the Psyche pulse gate is on only when this is exactly "1"
  TAVRIN_RECORD_EQUALITY(PsycheWrapper);
};

struct SpineWrapper {
  std::string spine_id{};
  std::string touch_id{};
  TAVRIN_RECORD_EQUALITY(SpineWrapper);
};

struct TouchWrapper {
  std::string spine_id{};
  std::string touch_id{};
  TAVRIN_RECORD_EQUALITY(TouchWrapper);
};

struct HookCheck {
  TAVRIN_RECORD_EQUALITY(HookCheck);
};

struct HookIdle {
  TAVRIN_RECORD_EQUALITY(HookIdle);
};

struct HookPrompt {
  TAVRIN_RECORD_EQUALITY(HookPrompt);
};

struct Doctor {
  bool fix = false;
  TAVRIN_RECORD_EQUALITY(Doctor);
};

struct EchoCommune {
  bool force = false;
  bool forward_to_self = false;
  std::optional<std::string> source{};
  std::string session_uuid{};
  std::string self_id{};
  std::string psyche_id{};
  TAVRIN_RECORD_EQUALITY(EchoCommune);
};

#undef TAVRIN_RECORD_EQUALITY

}  // namespace commands

/// The top-level command that was parsed, with its fields.
struct Commands
    : std::variant<commands::Setup, commands::Poll, commands::Send, commands::Ring, commands::List,
                   commands::Whoami, commands::Stop, commands::CleanupSession, commands::GsdSetup,
                   commands::Reboot, commands::Signoff, commands::Stash, commands::Reply,
                   commands::SessionResume, commands::PluginSessionStart, commands::SyncPullAsync,
                   commands::PsycheSyncSetup, commands::Live, commands::NewAlarm, commands::VersionRemind,
                   commands::HookSubagentStart, commands::HookSubagentStop, commands::ListWorking,
                   commands::PsycheWrapper, commands::SpineWrapper, commands::TouchWrapper,
                   commands::HookCheck, commands::HookIdle, commands::HookPrompt, commands::Doctor,
                   commands::EchoCommune> {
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

  using variant::variant;
  [[nodiscard]] const variant& as_variant() const noexcept { return *this; }

  /// True when `name` is one of the 31 primary command names, compared byte for byte.
  [[nodiscard]] static bool is_command_name(std::string_view name) noexcept;
  /// Takes the recorded top-level command out of the root matches and reads its fields.
  [[nodiscard]] static std::expected<Commands, ParseError> from_matches(cmdline::ArgMatches& matches);

  friend bool operator==(const Commands&, const Commands&) = default;
};

/// One-line diagnostic rendering, e.g. `Send { target: "t", from: None, reply_to: None, deferred: false }`.
std::ostream& operator<<(std::ostream& out, const Commands& command);
/// The same rendering as a string.
[[nodiscard]] std::string to_string(const Commands& command);

}  // namespace tavrin
