#pragma once
// Hidden entry points: the hook handlers the agent host calls, and the background loops the
// tool spawns itself. Their positional order is the contract between spawner and child.

#include <array>
#include <string_view>

#include "cli/commands.hpp"
#include "cli/field.hpp"

namespace tavrin::detail {

// What each hook handler reads from standard input.
inline constexpr std::string_view hook_payload = "The hook's JSON payload, given as standard input";

template <>
struct Declaration<Commands::HookSubagentStart> {
  static constexpr CommandInfo info{.about = "Hidden: SubagentStart hook handler (reads stdin JSON)",
                                    .effect = Effect::unknown(),
                                    .stdin_body = hook_payload,
                                    .caller = Caller::hook,
                                    .hidden = true};
};

template <>
struct Declaration<Commands::HookSubagentStop> {
  static constexpr CommandInfo info{.about = "Hidden: SubagentStop hook handler (reads stdin JSON)",
                                    .effect = Effect::unknown(),
                                    .stdin_body = hook_payload,
                                    .caller = Caller::hook,
                                    .hidden = true};
};

template <>
struct Declaration<Commands::PsycheWrapper> {
  using R = Commands::PsycheWrapper;
  static constexpr CommandInfo info{.name = "_psyche-wrapper",
                                    .about = "Hidden: Psyche wrapper loop (spawned by live start)",
                                    .effect = Effect::unknown(),
                                    .caller = Caller::spawned,
                                    .hidden = true};
  // The words `a1 30 2 s1 1` fill self_id, period, gen, session_name and pulse_psyche in turn. A
  // default makes pulse_psyche not required, so a call that stops after session_name still gets
  // `0`, converted as if it had been typed.
  static constexpr std::array fields{
      positional(&R::self_id, "self_id"),
      positional(&R::period, "period"),
      positional(&R::gen, "gen"),
      positional(&R::session_name, "session_name"),
      positional(&R::pulse_psyche, "pulse_psyche")
          .defaults("0")
          .help(
              "260523-648: pulse-psyche gate passed as positional `\"1\"`/`\"0\"`. Parsed via `arg == \"1\"` "
              "inside the dispatch arm. Trailing slot per argv ordering `[wrapper, id, period, gen, "
              "session_name, pulse_psyche]`"),
  };
};

template <>
struct Declaration<Commands::SpineWrapper> {
  using R = Commands::SpineWrapper;
  static constexpr CommandInfo info{.name = "_spine-wrapper",
                                    .about = "Hidden: Spine wrapper loop (spawned by boot-spine)",
                                    .effect = Effect::unknown(),
                                    .caller = Caller::spawned,
                                    .hidden = true};
  static constexpr std::array fields{
      positional(&R::spine_id, "spine_id"),
      positional(&R::touch_id, "touch_id"),
  };
};

template <>
struct Declaration<Commands::TouchWrapper> {
  using R = Commands::TouchWrapper;
  static constexpr CommandInfo info{.name = "_touch-wrapper",
                                    .about = "Hidden: Touch health-check loop (spawned by Spine wrapper)",
                                    .effect = Effect::unknown(),
                                    .caller = Caller::spawned,
                                    .hidden = true};
  static constexpr std::array fields{
      positional(&R::spine_id, "spine_id"),
      positional(&R::touch_id, "touch_id"),
  };
};

template <>
struct Declaration<Commands::HookCheck> {
  static constexpr CommandInfo info{.about = "Hidden: PreToolUse hook handler (reads stdin JSON)",
                                    .effect = Effect::unknown(),
                                    .stdin_body = hook_payload,
                                    .caller = Caller::hook,
                                    .hidden = true};
};

template <>
struct Declaration<Commands::HookIdle> {
  static constexpr CommandInfo info{
      .about = "Hidden: Notification|idle_prompt hook handler (reads stdin JSON)",
      .effect = Effect::unknown(),
      .stdin_body = hook_payload,
      .caller = Caller::hook,
      .hidden = true};
};

template <>
struct Declaration<Commands::HookPrompt> {
  static constexpr CommandInfo info{.about = "Hidden: UserPromptSubmit hook handler (reads stdin JSON)",
                                    .effect = Effect::unknown(),
                                    .stdin_body = hook_payload,
                                    .caller = Caller::hook,
                                    .hidden = true};
};

template <>
struct Declaration<Commands::EchoCommune> {
  using R = Commands::EchoCommune;
  static constexpr CommandInfo info{
      .name = "_echo-commune",
      .about = "Hidden: Echo commune handler (spawned by wrapper sentinel or Phase 29 trigger paths)",
      .effect = Effect::unknown(),
      .caller = Caller::spawned,
      .hidden = true};
  // The place in the array sets an argument's index whatever its form: the three flags take 0 to 2
  // and the positionals 3 to 5, while session_uuid is still the first positional word. A long flag
  // turns `_` into `-`, so forward_to_self is typed `--forward-to-self`, but its id keeps the
  // underscores.
  static constexpr std::array fields{
      flag(&R::force, "force")
          .help("Phase 29 D12: bypass cadence + sentinel gates (wrapper-side check). PRESERVES the "
                "`TAVRIN_ECHO_COMMUNE` recursion guard and the freshness invariant (no `--resume`) "
                "unconditionally. "
                "Defaults to false so the existing Stop-hook and cadence callers stay backward compatible"),
      flag(&R::forward_to_self, "forward_to_self")
          .help("Phase 29 D8: when true, the subprocess dual-dispatches the `<EVENT type=\"echo_commune\" "
                "...>` "
                "envelope to Self's inbox in addition to the existing Psyche-bundle delivery. Defaults to "
                "false "
                "so cadence + Stop-hook fires stay Psyche-only"),
      flag(&R::source, "source")
          .help("FIRE-EC source distinction (`clear` | `compact`). Threaded into `run_echo_commune` so the "
                "post-/clear re-hydration path can select a RE-EMIT prompt (echo current snapshot verbatim) "
                "instead of the cadence DELTA-summary prompt. Absent for cadence/orphan fires (the delta "
                "prompt "
                "is the default). Optional flag \u2014 placed before the positionals so backward-compat "
                "callers "
                "without `--source` still parse (the parser reads flags ahead of positionals)"),
      positional(&R::session_uuid, "session_uuid"),
      positional(&R::self_id, "self_id"),
      positional(&R::psyche_id, "psyche_id"),
  };
};

}  // namespace tavrin::detail
