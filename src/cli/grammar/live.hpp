#pragma once
// The `live` command and its subcommands: starting, stopping, listing, reviving and forking live
// agents, their Psyche state, communes, pulses, the Spine supervisor and sign-off.

#include <array>

#include "cli/commands.hpp"
#include "cli/field.hpp"

namespace tavrin::detail {

template <>
struct Declaration<Commands::Live> {
  using R = Commands::Live;
  static constexpr CommandInfo info{.about = "Live agent subcommands",
                                    .effect = Effect::unknown(),
                                    .subcommand_required = true,
                                    .help_when_empty = true};
  static constexpr std::array fields{subcommand(&R::command, "command")};
};

template <>
struct Declaration<LiveCommands::Start> {
  using R = LiveCommands::Start;
  static constexpr CommandInfo info{
      .about = "Start a live agent",
      .effect = Effect::writes(Change::may_destroy, Repeat::may_change_more, Reach::open_world)};
  // Nothing here says which arguments are required: make_arg works it out from the member's type.
  // An optional, list or boolean member, or a field with a default, is not required; any other is.
  // Changing a member's type in the record can therefore change what callers have to give, with no
  // edit here.
  static constexpr std::array fields{
      positional(&R::id, "id"),
      flag(&R::period, "period"),
      flag(&R::pulse_psyche, "pulse_psyche")
          .help("260523-648: when set, routine cadence wakes (PULSE_TRIGGER) invoke the Psyche LLM resume "
                "turn. "
                "When unset (default), cadence wakes fire only the echo-commune gate"),
  };
};

template <>
struct Declaration<LiveCommands::Stop> {
  using R = LiveCommands::Stop;
  static constexpr CommandInfo info{
      .about = "Stop a live agent or all live agents",
      .effect = Effect::writes(Change::may_destroy, Repeat::changes_nothing_more, Reach::own_machine)};
  static constexpr std::array fields{
      positional(&R::id, "id"),
      flag(&R::all, "all"),
  };
};

template <>
struct Declaration<LiveCommands::List> {
  using R = LiveCommands::List;
  static constexpr CommandInfo info{
      .about =
          "List live agents. Default emits one terse line per agent (TAG:id). Pass --verbose for the full "
          "info.json dump and pending counts. Use --all to include offline, --offline for offline-only, "
          "--here to filter by current repo",
      .effect = Effect::reads(Reach::own_machine)};
  // conflicts_with takes argument ids, which are field names as written here, not flags: `all`,
  // without dashes, and with underscores kept where a name has them. One field can hold up to four
  // such ids; a fifth stops the build, because the bounds-checked write fails during constant
  // evaluation.
  static constexpr std::array fields{
      flag(&R::all, "all").help("Include offline live agents alongside online ones"),
      flag(&R::offline, "offline")
          .conflicts_with("all")
          .help("Show only offline live agents (mutually exclusive with --all)"),
      flag(&R::here, "here").help("Filter live agents by current-cwd repo-name overlap (project_history)"),
      flag(&R::verbose, "verbose")
          .help("Show full per-agent info.json dump and pending count. Default emits one terse `{TAG}:{id}` "
                "line per agent"),
  };
};

template <>
struct Declaration<LiveCommands::Commune> {
  using R = LiveCommands::Commune;
  static constexpr CommandInfo info{
      .about = "Send a communal update (reads message body from stdin)",
      .effect = Effect::writes(Change::only_adds, Repeat::may_change_more, Reach::open_world),
      .stdin_body = "The message body, given to the command as its standard input"};
  static constexpr std::array fields{positional(&R::self_id, "self_id")};
};

template <>
struct Declaration<LiveCommands::PulseWait> {
  using R = LiveCommands::PulseWait;
  static constexpr CommandInfo info{.about = "Wait for a pulse", .effect = Effect::unknown(), .waits = true};
  static constexpr std::array fields{positional(&R::seconds, "seconds")};
};

template <>
struct Declaration<LiveCommands::ListPsyches> {
  static constexpr CommandInfo info{.about = "List psyche processes",
                                    .effect = Effect::reads(Reach::own_machine)};
};

template <>
struct Declaration<LiveCommands::PsycheDownload> {
  using R = LiveCommands::PsycheDownload;
  static constexpr CommandInfo info{.about = "Download psyche state", .effect = Effect::unknown()};
  static constexpr std::array fields{positional(&R::self_id, "self_id")};
};

template <>
struct Declaration<LiveCommands::ClearPsyche> {
  using R = LiveCommands::ClearPsyche;
  static constexpr CommandInfo info{
      .about = "Clear psyche state",
      .effect = Effect::writes(Change::may_destroy, Repeat::changes_nothing_more, Reach::own_machine)};
  static constexpr std::array fields{positional(&R::self_id, "self_id")};
};

template <>
struct Declaration<LiveCommands::SuppressDrift> {
  using R = LiveCommands::SuppressDrift;
  static constexpr CommandInfo info{
      .about =
          "Write a per-(self_id, project) drift suppression marker so future psyche-download invocations "
          "skip the same-project drift directive (D-09 \"Don't ask again\" option)",
      .effect = Effect::writes(Change::only_adds, Repeat::changes_nothing_more, Reach::own_machine)};
  // Both values are taken by position: `suppress-drift a1 proj` sets self_id to a1 and project to
  // proj.
  static constexpr std::array fields{
      positional(&R::self_id, "self_id"),
      positional(&R::project, "project"),
  };
};

template <>
struct Declaration<LiveCommands::Revive> {
  using R = LiveCommands::Revive;
  static constexpr CommandInfo info{
      .about = "Revive a live agent",
      .effect = Effect::writes(Change::may_destroy, Repeat::may_change_more, Reach::open_world)};
  // These are the same three fields as in Start, but bound to Revive's own members. The two
  // declarations share nothing, so a default or a new flag added to one does not reach the other.
  static constexpr std::array fields{
      positional(&R::id, "id"),
      flag(&R::period, "period"),
      flag(&R::pulse_psyche, "pulse_psyche").help("260523-648: see LiveCommands::Start"),
  };
};

template <>
struct Declaration<LiveCommands::BootSpine> {
  using R = LiveCommands::BootSpine;
  static constexpr CommandInfo info{
      .about = "Start the Spine supervisor",
      .effect = Effect::writes(Change::may_destroy, Repeat::may_change_more, Reach::open_world)};
  static constexpr std::array fields{positional(&R::id, "id")};
};

template <>
struct Declaration<LiveCommands::Signoff> {
  using R = LiveCommands::Signoff;
  static constexpr CommandInfo info{.about = "Graceful signoff with INIT_SIGNOFF",
                                    .effect = Effect::unknown()};
  // The final message can be given as `-m` or `--message`: short_flag adds the letter beside the
  // long form, which still comes from the field's name. The positionals keep their turn, id first
  // and has_psyche second.
  static constexpr std::array fields{
      positional(&R::id, "id"),
      positional(&R::has_psyche, "has_psyche"),
      flag(&R::message, "message")
          .short_flag('m')
          .help("Optional final commune message bundled with signoff"),
  };
};

template <>
struct Declaration<LiveCommands::AmendSignoff> {
  using R = LiveCommands::AmendSignoff;
  static constexpr CommandInfo info{
      .about = "Amend Psyche context after signoff with additional notes",
      .effect = Effect::writes(Change::only_adds, Repeat::may_change_more, Reach::own_machine)};
  // The trailing field has to stay last, because after its first value it takes every later word,
  // even those starting with `-`. For `amend-signoff a1 drop the -x flag`, self_id is a1 and
  // message collects drop, the, -x and flag. A flag meant for the command itself would be
  // swallowed at that point.
  static constexpr std::array fields{
      positional(&R::self_id, "self_id"),
      positional(&R::message, "message").trailing(),
  };
};

template <>
struct Declaration<LiveCommands::Fork> {
  using R = LiveCommands::Fork;
  static constexpr CommandInfo info{
      .about =
          "Fork an existing live agent's psyche state to a new ID and start it. Copies {src}.md and "
          "{src}-memformat.xml from psyche_dir, then runs `live start <new_id>`. Both ids are validated "
          "against id_validate regex",
      .effect = Effect::writes(Change::may_destroy, Repeat::may_change_more, Reach::open_world)};
  // The order gives the direction of the copy: `fork a1 b1` reads a1 as the source and b1 as the
  // new agent. Exchanging the first two entries would reverse the meaning of existing calls.
  static constexpr std::array fields{
      positional(&R::src, "src")
          .help("Source agent ID \u2014 must have an existing context file in psyches/tracked/"),
      positional(&R::new_id, "new_id").help("New agent ID \u2014 must not already have an tavrinery perch"),
      flag(&R::period, "period"),
      flag(&R::pulse_psyche, "pulse_psyche").help("260523-648: see LiveCommands::Start"),
  };
};

template <>
struct Declaration<LiveCommands::PickSpec> {
  using R = LiveCommands::PickSpec;
  static constexpr CommandInfo info{
      .about =
          "Build an AskUserQuestion-ready JSON spec for /zeq:live no-arg picker. Without --resolve, emits "
          "an `auto`/`pick`/`prompt-new` spec based on project-local repo history. With --resolve <name>, "
          "emits a `resolve` spec describing cross-repo collision state for that name",
      .effect = Effect::reads(Reach::own_machine)};
  // No positional is declared, so a bare name after `pick-spec` has no field to fill; it has to be
  // given through `--resolve`.
  static constexpr std::array fields{
      flag(&R::resolve, "resolve")
          .help("Resolve a user-typed agent name against project + tavrinery state. When set, output kind is "
                "\"resolve\" instead of auto/pick/prompt-new"),
  };
};

}  // namespace tavrin::detail
