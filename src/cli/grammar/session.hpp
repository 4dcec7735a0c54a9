/*
 * Specialises Declaration per record, pairing constant command info with, where a command takes
 * arguments, an array that ties record members to argument names. Nothing runs here: the record
 * tables are made from these constants, and the views take their words, effects and argument lists
 * from those tables. The effect in info is the starting point for a call, and a flag's raises is
 * added to it when the flag is given. A record that is hidden, or whose caller is not
 * Caller::anyone, gets no tool name.
 */
#pragma once
// Sessions, sync, alarms and upkeep: the commands that look after Claude Code sessions and the
// tool itself rather than carry messages.

#include <array>

#include "cli/commands.hpp"
#include "cli/field.hpp"

namespace tavrin::detail {

template <>
struct Declaration<Commands::CleanupSession> {
  using R = Commands::CleanupSession;
  // May destroy, yet repeating it changes nothing more: the two are declared separately, so a
  // destructive command can still be marked repeatable.
  static constexpr CommandInfo info{
      .about = "Clean up a session",
      .effect = Effect::writes(Change::may_destroy, Repeat::changes_nothing_more, Reach::open_world)};
  // The member pointer decides where the value lands; the string is the argument's name.
  static constexpr std::array fields{positional(&R::session_id, "session_id")};
};

template <>
struct Declaration<Commands::GsdSetup> {
  // There is no fields array because the record takes no arguments. Effect::unknown() makes no
  // claim about what a run changes.
  static constexpr CommandInfo info{.about = "Set up GSD workflow", .effect = Effect::unknown()};
};

template <>
struct Declaration<Commands::Reboot> {
  using R = Commands::Reboot;
  static constexpr CommandInfo info{.about = "Reboot an agent", .effect = Effect::unknown()};
  static constexpr std::array fields{positional(&R::id, "id")};
};

template <>
struct Declaration<Commands::Signoff> {
  using R = Commands::Signoff;
  // Still declared, so its words go on giving a record, but hidden makes tool_of return nothing
  // for it.
  static constexpr CommandInfo info{
      .about = "Deprecated: use `live signoff` instead", .effect = Effect::unknown(), .hidden = true};
  // std::array deduces one element type from its initialisers, so the builders must return the
  // same type whatever member they point to. Entry order matters for positionals: the words `a b`
  // put a in id and b in has_psyche.
  static constexpr std::array fields{
      positional(&R::id, "id"),
      positional(&R::has_psyche, "has_psyche"),
  };
};

template <>
struct Declaration<Commands::Stash> {
  using R = Commands::Stash;
  // Takes the same arguments as Signoff but stays a record of its own, so code reading a parse can
  // tell which command was given.
  static constexpr CommandInfo info{
      .about = "Deprecated: use signoff instead", .effect = Effect::unknown(), .hidden = true};
  static constexpr std::array fields{
      positional(&R::id, "id"),
      positional(&R::has_psyche, "has_psyche"),
  };
};

template <>
struct Declaration<Commands::SessionResume> {
  static constexpr CommandInfo info{.about = "Resume a session", .effect = Effect::unknown()};
};

template <>
struct Declaration<Commands::PluginSessionStart> {
  // Caller::hook is enough to keep this from being offered as a tool, without hiding it.
  static constexpr CommandInfo info{
      .about = "Plugin SessionStart hook handler (env var injection + session-resume)",
      .effect = Effect::unknown(),
      .caller = Caller::hook};
};

template <>
struct Declaration<Commands::SyncPullAsync> {
  using R = Commands::SyncPullAsync;
  // Not hidden, but Caller::spawned keeps it out of the tools just the same. The pull may
  // overwrite or remove data, hence may_destroy.
  static constexpr CommandInfo info{
      .about =
          "Phase 35: fire-and-forget pull for the UserPromptSubmit detached child. Always exits 0; silent "
          "on no-op (D-14). Not user-facing",
      .effect = Effect::writes(Change::may_destroy, Repeat::changes_nothing_more, Reach::open_world),
      .caller = Caller::spawned};
  static constexpr std::array fields{
      flag(&R::agent, "agent"),
      flag(&R::project, "project"),
  };
};

template <>
struct Declaration<Commands::PsycheSyncSetup> {
  using R = Commands::PsycheSyncSetup;
  static constexpr CommandInfo info{
      .about =
          "Phase 35: unified setup driver (auto + manual paths both route through here). Idempotent; "
          "safe to re-run",
      .effect = Effect::writes(Change::only_adds, Repeat::changes_nothing_more, Reach::open_world)};
  // Plain setup counts as only adding. With disable set to true, effect_of_call combines in the
  // destructive effect; with it false the base effect stands. largest_effect includes the raise in
  // both cases.
  static constexpr std::array fields{
      flag(&R::disable, "disable")
          .raises(Effect::writes(Change::may_destroy, Repeat::changes_nothing_more, Reach::own_machine))
          .help("Force-disable sync (D-19 user-driven hard stop)"),
  };
};

template <>
struct Declaration<Commands::NewAlarm> {
  using R = Commands::NewAlarm;
  // The body has three sources in falling precedence: message words, then message_file, then
  // standard input. With both words and a file given, the words are used and the file is not.
  // Repeating the call may change more, unlike the setup above, since each call schedules another
  // reminder.
  static constexpr CommandInfo info{
      .about =
          "Schedule a one-shot timed reminder. The Self listener owns firing (relocated under $TAVRIN in "
          "Phase 18.7)",
      .effect = Effect::writes(Change::only_adds, Repeat::may_change_more, Reach::open_world),
      .stdin_body =
          "The alarm body, given to the command as its standard input; read only when neither "
          "message words nor message_file are given"};
  // The flag is matched by name, so its place between the positionals takes no slot. The words `a
  // 10m call back` give self_id a, time_spec 10m, and leave call and back to message, which must
  // come last because it takes the rest.
  static constexpr std::array fields{
      positional(&R::self_id, "self_id"),
      positional(&R::time_spec, "time_spec"),
      flag(&R::message_file, "message_file")
          .help("Optional path to a file whose contents are used as the alarm body. Takes precedence over "
                "stdin when set. Positional message args still win over both (MSYS-safe transports, D-14)"),
      positional(&R::message, "message").trailing(),
  };
};

template <>
struct Declaration<Commands::VersionRemind> {
  using R = Commands::VersionRemind;
  static constexpr CommandInfo info{
      .about =
          "DEPRECATED (hotfix-260517-6om): 'Remind me later' AUQ option removed in v1.10.12 due to "
          "infinite-loop risk (sentinel rollback \u2192 next Stop fires immediately \u2192 loop). "
          "Subcommand retained for any in-flight invocations from older block payloads; do NOT "
          "advertise. Future cleanup: full removal in a later milestone",
      .effect = Effect::unknown(),
      .hidden = true};
  // The caller has to supply this value, as the command cannot work it out from anything else.
  static constexpr std::array fields{
      positional(&R::old, "old")
          .help(
              "The previous version to roll the sentinel back to (e.g. `1.10.9`). MUST match the `old` value "
              "from the <zeq-version-changelog> block Claude received \u2014 the subcommand has no way to "
              "infer "
              "it otherwise"),
  };
};

template <>
struct Declaration<Commands::ListWorking> {
  using R = Commands::ListWorking;
  // A pure read confined to this machine, so it declares neither a Change nor a Repeat.
  static constexpr CommandInfo info{.about = "List active working perches",
                                    .effect = Effect::reads(Reach::own_machine)};
  static constexpr std::array fields{positional(&R::self_id, "self_id")};
};

template <>
struct Declaration<Commands::Doctor> {
  using R = Commands::Doctor;
  static constexpr CommandInfo info{.about = "Run diagnostic checks on tavrin/zeq health",
                                    .effect = Effect::reads(Reach::open_world)};
  // Without fix the command only reads. Giving fix raises the call to a destructive write on this
  // machine, so the two forms of one command differ in effect: false leaves reads, true adds
  // writes.
  static constexpr std::array fields{
      flag(&R::fix, "fix")
          .raises(Effect::writes(Change::may_destroy, Repeat::changes_nothing_more, Reach::own_machine))
          .help("Auto-fix issues (clean stale perches, registry entries)"),
  };
};

}  // namespace tavrin::detail
