#pragma once
// Perch messaging: register, poll, send, ring, list, identify and stop perches.

#include <array>
#include <string_view>

#include "cli/commands.hpp"
#include "cli/field.hpp"

namespace tavrin::detail {

template <>
struct Declaration<Commands::Setup> {
  using R = Commands::Setup;
  static constexpr CommandInfo info{
      .about = "Register a perch (listener inbox)",
      .effect = Effect::writes(Change::may_destroy, Repeat::may_change_more, Reach::own_machine)};
  static constexpr std::array fields{
      positional(&R::id, "id"),
      positional(&R::mode, "mode").defaults("listen"),
  };
};

template <>
struct Declaration<Commands::Poll> {
  using R = Commands::Poll;
  static constexpr CommandInfo info{
      .about = "Poll for incoming messages",
      .effect = Effect::writes(Change::may_destroy, Repeat::may_change_more, Reach::open_world),
      .waits = true};
  // Defaults are given as text, like a word typed by the user. The units differ: a `timeout` of
  // 2000 and a `pulse_interval` of 2 both mean two seconds. The 500 also stands in the help text,
  // so change both together.
  static constexpr std::array fields{
      positional(&R::id, "id"),
      positional(&R::mode, "mode").defaults("listen"),
      flag(&R::setup, "setup"),
      flag(&R::live, "live"),
      flag(&R::psyche, "psyche"),
      flag(&R::timeout, "timeout").defaults("500").help("TCP accept timeout in milliseconds (default: 500)"),
      flag(&R::session_id, "session_id")
          .help("Use this session ID instead of generating one (accepts Claude Code UUID)"),
      flag(&R::pulse_interval, "pulse_interval")
          .help("Pulse interval in seconds. Emit PULSE_TRIGGER and exit after this many seconds with no "
                "message"),
      flag(&R::parent, "parent")
          .help("Phase 25.4 D-01/D-02: explicit parent id for nested perch-path composition. When set, "
                "perch-path writes (info.json, ready, status, inbox/) land under "
                "`tavrinery/<parent>/nested/<id>/`. When omitted, behavior is unchanged (flat). Passed by "
                "the Psyche wrapper at `src/live/wrapper/mod::poll_psyche`. See "
                "`.planning/phases/25.4-.../25.4-CONTEXT.md` (D-02, D-04)"),
      flag(&R::once, "once")
          .help("Exit after delivering one event (legacy one-shot mode for Bash fallback callers). Default "
                "behavior is stream mode (long-running, one <EVENT> line per delivery)"),
  };
};

template <>
struct Declaration<Commands::Send> {
  using R = Commands::Send;
  static constexpr std::string_view aliases[] = {"deliver"};
  static constexpr CommandInfo info{
      .about = "Send a message to a target perch (fire-and-forget)",
      .effect = Effect::writes(Change::only_adds, Repeat::may_change_more, Reach::open_world),
      .aliases = aliases};
  static constexpr std::array fields{
      positional(&R::target, "target"),
      positional(&R::from, "from"),
      flag(&R::reply_to, "reply_to").help("Reply to a sender"),
      flag(&R::deferred, "deferred")
          .help("Deferred delivery: spool only, no TCP wake. Hooks deliver on natural cadence"),
  };
};

template <>
struct Declaration<Commands::Ring> {
  using R = Commands::Ring;
  static constexpr std::string_view aliases[] = {"ask"};
  static constexpr CommandInfo info{
      .about = "Send a message and wait for reply (alias: ask)",
      .effect = Effect::writes(Change::only_adds, Repeat::may_change_more, Reach::open_world),
      .waits = true,
      .aliases = aliases};
  static constexpr std::array fields{
      positional(&R::target, "target"),
      positional(&R::from, "from"),
  };
};

template <>
struct Declaration<Commands::List> {
  using R = Commands::List;
  static constexpr CommandInfo info{
      .about =
          "List active perches. Default emits one terse line per agent (TAG:id). Pass --verbose for the "
          "full info.json dump and pending counts. Use --all to include offline, --offline for "
          "offline-only, --here to filter by current repo (matched via info.json.project_history "
          "overlap)",
      .effect = Effect::reads(Reach::own_machine)};
  // `conflicts_with` refers to the other argument by its name string, so renaming `all` means
  // changing it here too. `here` and `verbose` declare no conflict and can be combined with
  // either.
  static constexpr std::array fields{
      flag(&R::all, "all").help("Include offline perches alongside online ones"),
      flag(&R::offline, "offline")
          .conflicts_with("all")
          .help("Show only offline perches (mutually exclusive with --all)"),
      flag(&R::here, "here").help("Filter perches by current-cwd repo-name overlap (project_history)"),
      flag(&R::verbose, "verbose")
          .help("Show full per-agent info.json dump and pending count. Default emits one terse `{TAG}:{id}` "
                "line per agent"),
  };
};

template <>
struct Declaration<Commands::Whoami> {
  static constexpr CommandInfo info{.about = "Identify which active perch belongs to this session",
                                    .effect = Effect::reads(Reach::own_machine)};
};

template <>
struct Declaration<Commands::Stop> {
  using R = Commands::Stop;
  static constexpr CommandInfo info{
      .about = "Stop a perch or all perches",
      .effect = Effect::writes(Change::may_destroy, Repeat::changes_nothing_more, Reach::own_machine)};
  // Unlike `offline` and `all` in List, these two declare no conflict, so the grammar itself does
  // not rule out giving both.
  static constexpr std::array fields{
      positional(&R::id, "id"),
      flag(&R::all, "all"),
  };
};

template <>
struct Declaration<Commands::Reply> {
  using R = Commands::Reply;
  static constexpr CommandInfo info{
      .about = "Deprecated: use `send --reply-to` instead",
      .effect = Effect::writes(Change::only_adds, Repeat::may_change_more, Reach::open_world),
      .hidden = true};
  static constexpr std::array fields{
      positional(&R::sender, "sender"),
      positional(&R::my_id, "my_id"),
  };
};

}  // namespace tavrin::detail
