#!/usr/bin/env python3
"""The front end with TAVRIN_FORMAT=json, read back with Python's json module: one line of
JSON per run on the right stream with the right status, records with exact values and their
canonical words, help and version, refusals with their kind, message, word, fields and
suggestion, values JSON cannot carry, and unknown formats.

Usage: front_end_json_test.py TAVRIN_EXECUTABLE"""

import json
import os
import subprocess
import sys

from hostile_values import HOSTILE

TAVRIN = sys.argv[1]
failures = []
runs = 0


def run(words, fmt="json", extra_env=None):
    global runs
    runs += 1
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin")}
    if fmt is not None:
        env["TAVRIN_FORMAT"] = fmt
    env.update(extra_env or {})
    words = [w.encode("utf-8", "surrogateescape") if isinstance(w, str) else w for w in words]
    done = subprocess.run([TAVRIN.encode()] + words, env=env, capture_output=True)
    return done.returncode, done.stdout, done.stderr


def check(condition, what):
    if not condition:
        failures.append(what)


def one_json_line(stream, what):
    """The stream's only line, parsed; a failure when it is not exactly one line of JSON."""
    text = stream.decode("utf-8")
    check(text.endswith("\n") and text.count("\n") == 1, f"{what}: not one line: {text!r}")
    check("\x1b" not in text, f"{what}: styled")
    try:
        return json.loads(text)
    except json.JSONDecodeError as error:
        failures.append(f"{what}: not JSON ({error}): {text!r}")
        return None


# Records: every value exact, absent optionals left out, false flags false, lists as arrays,
# hidden commands and those only hooks or tavrin itself run no tool, and argv the canonical words
# that parse back to the same JSON.
U64_MAX = 18446744073709551615


def effect(read_only, destructive, idempotent, open_world):
    """The four hints of what a call does, as the record's `effect` writes them."""
    return {"readOnlyHint": read_only, "destructiveHint": destructive, "idempotentHint": idempotent,
            "openWorldHint": open_world}


STARTS = effect(False, True, False, True)  # as MCP assumes where nothing is said
SENDS = effect(False, False, False, True)
records = [
    (["live", "start", "ferrox", "--period", str(U64_MAX)],
     {"tool": "live_start", "command": ["live", "start"],
      "arguments": {"id": "ferrox", "period": U64_MAX, "pulse_psyche": False},
      "argv": ["live", "start", f"--period={U64_MAX}", "--", "ferrox"], "effect": STARTS}),
    (["send", "t"],
     {"tool": "send", "command": ["send"], "arguments": {"target": "t", "deferred": False},
      "argv": ["send", "--", "t"], "effect": SENDS}),
    (["list", "--all", "--here"],
     {"tool": "list", "command": ["list"],
      "arguments": {"all": True, "offline": False, "here": True, "verbose": False},
      "argv": ["list", "--all", "--here"], "effect": effect(True, False, True, False)}),
    (["cleanup-session"],
     {"tool": "cleanup_session", "command": ["cleanup-session"], "arguments": {}, "argv": ["cleanup-session"],
      "effect": effect(False, True, True, True)}),
    (["new-alarm", "me", "5m", "--message-file", "f.txt", "take", "-x", "--", "break"],
     {"tool": "new_alarm", "command": ["new-alarm"],
      "arguments": {"self_id": "me", "time_spec": "5m", "message_file": "f.txt",
                    "message": ["take", "-x", "--", "break"]},
      "argv": ["new-alarm", "--message-file=f.txt", "--", "me", "5m", "take", "-x", "--", "break"],
      "effect": SENDS}),
    (["live", "amend-signoff", "me"],
     {"tool": "live_amend_signoff", "command": ["live", "amend-signoff"],
      "arguments": {"self_id": "me", "message": []}, "argv": ["live", "amend-signoff", "--", "me"],
      "effect": effect(False, False, False, False)}),
    (["_psyche-wrapper", "me", "480", "4294967295", "main"],
     {"tool": None, "command": ["_psyche-wrapper"],
      "arguments": {"self_id": "me", "period": 480, "gen": 4294967295, "session_name": "main",
                    "pulse_psyche": "0"},
      "argv": ["_psyche-wrapper", "--", "me", "480", "4294967295", "main", "0"], "effect": STARTS}),
    (["sync-pull-async", "--agent", "me"],
     {"tool": None, "command": ["sync-pull-async"], "arguments": {"agent": "me"},
      "argv": ["sync-pull-async", "--agent=me"], "effect": effect(False, True, True, True)}),
    # The effect of the very call: an argument may raise its command's.
    (["doctor"],
     {"tool": "doctor", "command": ["doctor"], "arguments": {"fix": False}, "argv": ["doctor"],
      "effect": effect(True, False, True, True)}),
    (["doctor", "--fix"],
     {"tool": "doctor", "command": ["doctor"], "arguments": {"fix": True}, "argv": ["doctor", "--fix"],
      "effect": effect(False, True, True, True)}),
]
for value in HOSTILE:
    records.append((["send", f"--reply-to={value}", "--", value],
                    {"tool": "send", "command": ["send"],
                     "arguments": {"target": value, "reply_to": value, "deferred": False},
                     "argv": ["send", f"--reply-to={value}", "--", value], "effect": SENDS}))

for words, expected in records:
    status, out, err = run(words)
    check(status == 0 and err == b"", f"{words}: status {status}, stderr {err!r}")
    got = one_json_line(out, str(words))
    check(got == expected, f"{words}: {got} != {expected}")
    if got is None:
        continue
    # The canonical words parse back to the same record.
    status, again, _ = run(got["argv"])
    check(status == 0 and json.loads(again) == got, f"{words}: argv {got['argv']} gives {again!r}")

# Help and version that were asked for: the plain text of a run without TAVRIN_FORMAT.
for words, display in [(["--help"], "help"), (["live", "fork", "-h"], "help"), (["help", "poll"], "help"),
                       (["-V"], "version")]:
    status, out, err = run(words, extra_env={"CLICOLOR_FORCE": "1"})
    _, text_out, _ = run(words, fmt=None)
    check(status == 0 and err == b"", f"{words}: status {status}")
    got = one_json_line(out, str(words))
    check(got == {"display": display, "text": text_out.decode().rstrip("\n")}, f"{words}: {got}")

# Refusals and unasked help: stderr, status 2, the plain message byte for byte, the word and
# its index in argv, the record field of the one argument concerned (`fields` for the two of a
# conflict) and the suggestion where the parser knows them.
refusals = [
    (["sned", "x"], "invalid-subcommand",
     {"word_index": 1, "word": "sned", "suggestion": "send", "repairs": [["send", "x"]]}),
    (["live", "strat"], "invalid-subcommand", {"word_index": 2, "word": "strat", "suggestion": "start"}),
    (["poll", "x", "--timout=3"], "unknown-argument",
     {"word_index": 3, "word": "--timout=3", "suggestion": "--timeout", "repairs": [["poll", "x", "--timeout=3"]]}),
    (["whoami", "extra"], "unknown-argument", {"word_index": 2, "word": "extra"}),
    (["send"], "missing-required-argument", {"field": "target"}),
    (["poll", "x", "--timeout", "18446744073709551616"], "value-validation",
     {"word_index": 4, "word": "18446744073709551616", "field": "timeout"}),
    (["new-alarm", "me", "5m", "--message-file="], "invalid-value",
     {"word_index": 4, "word": "--message-file=", "field": "message_file"}),
    (["send", "t", "--deferred=yes"], "too-many-values",
     {"word_index": 3, "word": "--deferred=yes", "field": "deferred", "repairs": [["send", "t", "--deferred"]]}),
    (["list", "--offline", "--all"], "argument-conflict",
     {"fields": ["offline", "all"], "repairs": [["list", "--offline"], ["list", "--all"]]}),
    (["send", b"\xff\x1b"], "invalid-utf-8", {"word_index": 2, "field": "target"}),
    ([], "display-help-on-missing", {}),
    (["live"], "display-help-on-missing", {}),
]
for words, kind, context in refusals:
    status, out, err = run(words, extra_env={"CLICOLOR_FORCE": "1"})
    _, _, text_err = run(words, fmt=None)
    check(status == 2 and out == b"", f"{words}: status {status}, stdout {out!r}")
    got = one_json_line(err, str(words))
    expected = {"error": {"kind": kind, "message": text_err.decode().rstrip("\n"), **context}}
    check(got == expected, f"{words}: {got} != {expected}")

# Repairs: the lines an edit at each fault makes acceptable, best first, each accepted by the
# front end; a typo of an alias is repaired to its command, a typo as near two names to each
# whose line is accepted, a line accepted with another meaning than it reads to the one that
# says it. None that guesses a value, and none with a word JSON cannot carry.
repair_cases = [
    (["delivr", "target", "from"], [["send", "target", "from"]]),
    (["ak", "target"], [["ring", "target"]]),
    (["live", "frok", "a", "b"], [["live", "fork", "a", "b"]]),
    (["help", "live", "frok"], [["help", "live", "fork"]]),
    (["poll", "x", "--timout", "5"], [["poll", "x", "--timeout", "5"]]),
    (["live", "list", "--all", "--offline"], [["live", "list", "--all"], ["live", "list", "--offline"]]),
    (["send", "t", "--reply-to", "a", "--reply-to=a"], [["send", "t", "--reply-to", "a"]]),
    (["list", "--all", "--here", "--all"], [["list", "--all", "--here"]]),
    (["send", "t", "--reply-to", "a", "--reply-to", "b"], None),
    (["send", "t", "--deferred=yes"], [["send", "t", "--deferred"]]),
    (["doctor", "--fix=false"], [["doctor"]]),
    (["stup", "x"], [["setup", "x"], ["stop", "x"]]),
    (["start", "--id", "waffle"], [["live", "start", "waffle"]]),
    (["--all", "list"], [["list", "--all"]]),
    (["stop", "-all", "true"], [["stop", "--all"]]),
    (["send", "t", "--reply-to", "-me"], [["send", "t", "--reply-to=-me"]]),
    (["send", "t", "--deferred=maybe"], None),
    (["poll", "x", "--timeout"], None),
    (["send"], None),
    (["new-alarm", "me", "5m", "--message-fil", b"\xff.txt"], None),
]
for words, repairs in repair_cases:
    status, out, err = run(words)
    got = one_json_line(err, str(words))
    check(status == 2 and got is not None and got["error"].get("repairs") == repairs,
          f"{words}: status {status}, repairs {got and got['error'].get('repairs')}, expected {repairs}")
    for repair in repairs or []:
        status, out, _ = run(repair)
        check(status == 0 and out != b"", f"{words}: repair {repair} is refused, status {status}")

# Warnings: an accepted line whose words the grammar took otherwise than they read says which,
# what each became and why, and the line that says what it reads where one edit gives it; the
# record, the status and the text are those of the line without the member.
warning_cases = [
    (["stop", "--all", "true"],
     [{"kind": "truth-as-positional", "word_index": 3, "word": "true", "field": "id", "flag": "all",
       "message": "'true' was taken as the value of '[ID]', since '--all' takes no value",
       "repair": ["stop", "--all"]}]),
    (["send", "ferrox", "--deferred", "false"],
     [{"kind": "truth-as-positional", "word_index": 4, "word": "false", "field": "from", "flag": "deferred",
       "message": "'false' was taken as the value of '[FROM]', since '--deferred' takes no value",
       "repair": ["send", "ferrox"]}]),
    (["live", "signoff", "waffle", "-message", "done"],
     [{"kind": "long-flag-as-short-flags", "word_index": 4, "word": "-message", "field": "message",
       "flag": "message",
       "message": "'-message' was read as '-m' with the value 'essage', not as the long flag '--message <MESSAGE>'",
       "repair": ["live", "signoff", "waffle", "--message", "done"]}]),
    (["list", "-here"],
     [{"kind": "long-flag-as-short-flags", "word_index": 2, "word": "-here", "flag": "here",
       "message": "'-here' was read as '-h', which asks for the help, not as the long flag '--here'",
       "repair": ["list", "--here"]}]),
    (["stop", "--all", "--", "true"], None),
    (["send", "ferrox", "true"], None),
]
for words, warnings in warning_cases:
    status, out, err = run(words)
    text_status, text_out, _ = run(words, fmt=None)
    got = one_json_line(out, str(words))
    check(status == 0 and text_status == 0 and got is not None and got.get("warnings") == warnings,
          f"{words}: status {status}, warnings {got and got.get('warnings')}, expected {warnings}")
    if got is None or "display" in got:
        continue
    # The record is the one its canonical words give, which carry no warning.
    status, again, _ = run(got["argv"])
    got.pop("warnings", None)
    check(status == 0 and json.loads(again) == got, f"{words}: argv {got['argv']} gives {again!r}")

# Which command line names which field or fields: the argument concerned is read from the
# refusal itself, by its record field's name, at every level and for every kind that has one.
# None where no declared argument is concerned: an unknown word or flag, a built-in flag, a
# subcommand, several missing arguments.
field_cases = [
    (["sync-pull-async"], "missing-required-argument", "field", "agent"),
    (["live", "start"], "missing-required-argument", "field", "id"),
    (["new-alarm", "me"], "missing-required-argument", "field", "time_spec"),
    (["new-alarm"], "missing-required-argument", None, None),
    (["live", "fork"], "missing-required-argument", None, None),
    (["poll", "x", "--timeout=12a"], "value-validation", "field", "timeout"),
    (["_psyche-wrapper", "me", "480", "4294967296", "main"], "value-validation", "field", "gen"),
    (["live", "pulse-wait", ""], "value-validation", "field", "seconds"),
    (["poll", "x", "--parent", "-x"], "invalid-value", "field", "parent"),
    (["live", "signoff", "me", "-m"], "invalid-value", "field", "message"),
    (["new-alarm", "me", "5m", "--message-file", ""], "invalid-value", "field", "message_file"),
    (["poll", "x", "--session-id", b"\xfe"], "invalid-utf-8", "field", "session_id"),
    (["doctor", "--fix=1"], "too-many-values", "field", "fix"),
    (["--help=1"], "too-many-values", None, None),
    (["list", "--all", "--here", "--all"], "argument-conflict", "field", "all"),
    (["send", "t", "--reply-to", "a", "--reply-to", "b"], "argument-conflict", "field", "reply_to"),
    (["live", "list", "--offline", "--all"], "argument-conflict", "fields", ["offline", "all"]),
    (["list", "--all", "--offline"], "argument-conflict", "fields", ["offline", "all"]),
    (["poll", "x", "--bogus"], "unknown-argument", None, None),
    (["send", "a", "b", "c"], "unknown-argument", None, None),
    (["send", b"--\xff"], "invalid-utf-8", None, None),
    (["live", "--"], "missing-subcommand", None, None),
    (["sned"], "invalid-subcommand", None, None),
]
for words, kind, member, names in field_cases:
    status, out, err = run(words)
    check(status == 2 and out == b"", f"{words}: status {status}, stdout {out!r}")
    got = one_json_line(err, str(words))
    if got is None:
        continue
    error = got["error"]
    check(error["kind"] == kind, f"{words}: kind {error['kind']}, expected {kind}")
    present = {key: error[key] for key in ("field", "fields") if key in error}
    check(present == ({member: names} if member else {}), f"{words}: {present}, expected {member} {names}")

# A path JSON cannot carry exactly is never altered: a JSON error and its own status.
status, out, err = run(["new-alarm", "me", "5m", "--message-file", b"dir/\xff.txt"])
check(status == 65 and out == b"", f"non-UTF-8 path: status {status}, stdout {out!r}")
got = one_json_line(err, "non-UTF-8 path")
check(got["error"]["kind"] == "unrepresentable-value" and got["error"]["field"] == "message_file", f"{got}")

# Output that cannot be written is a JSON refusal too, on stderr, with its own status: a full
# disk, a closed descriptor.
def run_into(words, out_sink):
    global runs
    runs += 1
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TAVRIN_FORMAT": "json"}
    if out_sink == "closed":
        done = subprocess.run([TAVRIN] + words, env=env, stderr=subprocess.PIPE,
                              preexec_fn=lambda: os.close(1))
    else:
        with open(out_sink, "wb") as sink:
            done = subprocess.run([TAVRIN] + words, env=env, stdout=sink, stderr=subprocess.PIPE)
    return done.returncode, done.stderr


for words, sink, reason in [(["send", "x"], "/dev/full", "No space left on device"),
                            (["--version"], "closed", "Bad file descriptor")]:
    status, err = run_into(words, sink)
    check(status == 74, f"{words} into {sink}: status {status}")
    got = one_json_line(err, f"{words} into {sink}")
    expected = {"error": {"kind": "output-failed",
                          "message": f"tavrin: cannot write to standard output: {reason}"}}
    check(got == expected, f"{words} into {sink}: {got} != {expected}")

# Unknown formats are refused, naming the accepted values; empty is the text.
for fmt in ["xml", "JSON", "json ", "text"]:
    status, out, err = run(["send", "t"], fmt=fmt)
    check(status == 78 and out == b"" and b'"json"' in err, f"TAVRIN_FORMAT={fmt!r}: {status} {err!r}")
for words in [["send", "t"], ["sned"], ["--help"]]:
    check(run(words, fmt="") == run(words, fmt=None), f"TAVRIN_FORMAT= with {words} is not the text")

for failure in failures:
    print("FAIL:", failure)
print(f"{runs} runs, {len(failures)} failures")
sys.exit(1 if failures else 0)
