#!/usr/bin/env python3
"""The rule for writing a tool call as a command line, run as a bridge would run it: the Python
code of docs/tool-definitions.md (section "A command line for every record") is taken from the
guide itself and executed, so the guide cannot drift from the front end.

- Every example of every tool in tools.json, and every property of every tool at hostile
  values, written by the rule and run through the front end with TAVRIN_FORMAT=json, comes back
  as exactly those arguments with the defaults filled in; and the rule, given the arguments the
  front end returned, writes exactly the front end's canonical words (`argv`).
- What no command line can carry as meant is refused before anything runs: an unknown
  property, a required one left out, a positional without the one before it, null, U+0000, a
  lone surrogate, a value of another type, a number that is no exact integer, a word larger than
  the operating system takes. Where the schemas can say it, a JSON Schema validator (Python's
  jsonschema, when installed) refuses the same arguments.
- Standard input is the call's: a stand-in tavrin that reads it gets /dev/null, or the body the
  call gives its tool byte for byte, and the host's own standard input still holds its next
  request after the calls; a body that is no string or no Unicode, or one given to a tool that
  takes none, is refused. A call needs a timeout, and a stand-in that waits past it is killed and
  the call fails with TimedOut.
- The limits are the system's, exactly: a word of the largest size the rule allows runs and one
  byte more fails in exec; a call whose words and environment take exactly the bytes the rule
  allows in all runs, and one byte more is refused by the rule and fails in exec with E2BIG,
  for few large words, many empty ones, small ones and a large environment; and so under the
  stack limit given, under 256 KiB and under none (or the hard limit), which move the limit. A
  bare program name, counted shorter than the path exec finds, is refused by exec's E2BIG.

Usage: bridge_rule_test.py TAVRIN_EXECUTABLE GUIDE TOOLS_JSON [--boundary-only STACK_BYTES]
(--boundary-only: only the total's boundary, after setting the stack's limit; -1 for none)"""

import errno
import json
import os
import re
import resource
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

from hostile_values import HOSTILE, REFUSED

TAVRIN, GUIDE, TOOLS_JSON = sys.argv[1:4]
BOUNDARY_ONLY = sys.argv[4:5] == ["--boundary-only"]
if BOUNDARY_ONLY:
    # Before the rule is read, so that it asks the system under this limit; every exec from here
    # on is under it too.
    stack = int(sys.argv[5])
    resource.setrlimit(resource.RLIMIT_STACK,
                       (resource.RLIM_INFINITY if stack < 0 else stack, resource.getrlimit(resource.RLIMIT_STACK)[1]))
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


# The rule as the guide gives it: the Python block of its section.
guide = open(GUIDE, encoding="utf-8").read()
section = guide[guide.index("\n## A command line for every record\n"):]
following = section.find("\n## ", 1)
section = section if following < 0 else section[:following]
blocks = re.findall(r"```python\n(.*?)```", section, re.S)
check(len(blocks) == 1, f"the guide's section holds {len(blocks)} Python blocks, not 1")
rule = {}
exec(compile(blocks[0], f"{GUIDE} (its Python block)", "exec"), rule)
command_line, exec_size, call, Refused = rule["command_line"], rule["exec_size"], rule["call"], rule["Refused"]
TimedOut = rule["TimedOut"]
LARGEST_WORD, ALL_WORDS = rule["LARGEST_WORD"], rule["ALL_WORDS"]

tools = {tool["name"]: tool for tool in json.load(open(TOOLS_JSON, encoding="utf-8"))["tools"]}

try:
    import jsonschema
    validator_for = {name: jsonschema.Draft202012Validator(tool["inputSchema"])
                     for name, tool in tools.items()}
    for validator in validator_for.values():
        jsonschema.Draft202012Validator.check_schema(validator.schema)
except ImportError:
    validator_for = None
    print("note: Python's jsonschema is not installed (Debian: python3-jsonschema); "
          "the arguments are not also checked against the schemas")


def schema_accepts(name, arguments):
    return validator_for is None or validator_for[name].is_valid(arguments)


def with_defaults(tool, arguments):
    """The arguments the record holds: the standard input a tool may be given is none of them."""
    filled = {}
    for name, schema in tool["inputSchema"]["properties"].items():
        if name == tool["_meta"].get("tavrin/stdin"):
            continue
        if name in arguments:
            filled[name] = arguments[name]
        elif "default" in schema:
            filled[name] = schema["default"]
    return filled


ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TAVRIN_FORMAT": "json"}
TIMEOUT = 60  # seconds for a call of the front end, which parses and ends


def check_calls():
    """Every example, and every property at hostile values, comes back as itself."""
    calls = []  # (tool name, arguments as sent, arguments as they must come back)
    for name, tool in tools.items():
        for example in tool["inputSchema"].get("examples", []):
            calls.append((name, example, example))
    check(len(calls) >= len(tools), f"{len(calls)} examples for {len(tools)} tools")

    def values_for(schema):
        kind = schema["type"]
        if kind == "string":
            return [text for text in HOSTILE if len(text) >= schema.get("minLength", 0)]
        if kind == "array":
            return [[], [HOSTILE[0]], HOSTILE]
        if kind == "boolean":
            return [True, False]
        largest = schema["maximum"]
        # 600.0 is how a JSON reader may hand the integer 600 over; it is written as 600.
        return [0, 7, largest, 600.0]

    plain = {"string": "plain", "array": ["plain"], "integer": 7}
    for name, tool in tools.items():
        properties = tool["inputSchema"]["properties"]
        positionals = tool["_meta"]["tavrin/positionals"]
        required = {key: plain[properties[key]["type"]] for key in tool["inputSchema"].get("required", [])}
        for key, schema in properties.items():
            # A positional comes with those before it, which the schema asks for; no flag is
            # given beside another, so none meets one it conflicts with.
            earlier = positionals[:positionals.index(key)] if key in positionals else []
            base = {**{other: plain[properties[other]["type"]] for other in earlier}, **required}
            for value in values_for(schema):
                sent = {**base, key: value}
                calls.append((name, sent, {**sent, key: int(value) if isinstance(value, float) else value}))

    def one_call(call_case):
        name, sent, meant = call_case
        tool = tools[name]
        where = f"{name} {json.dumps(sent)}"
        if not schema_accepts(name, sent):
            return [f"{where}: the schema refuses a call the test means to be valid"]
        try:
            done = call(TAVRIN, tool, sent, ENV, TIMEOUT)
        except Refused as refusal:
            return [f"{where}: refused by the rule: {refusal}"]
        if done.returncode != 0:
            return [f"{where}: words {command_line(tool, sent)} gave status {done.returncode}: {done.stderr[:300]!r}"]
        got = json.loads(done.stdout)
        problems = []
        if got["tool"] != name or got["arguments"] != with_defaults(tool, meant):
            problems.append(f"{where}: words {command_line(tool, sent)} parsed to {got}")
        if not schema_accepts(name, got["arguments"]):
            problems.append(f"{where}: the schema refuses the arguments the front end returned: {got['arguments']}")
        try:
            again = command_line(tool, got["arguments"])
        except Refused as refusal:
            again = f"refused: {refusal}"
        if again != got["argv"]:
            problems.append(f"{where}: the rule writes {again} for the parsed arguments, the front end {got['argv']}")
        return problems

    with ThreadPoolExecutor(max_workers=max(2, 2 * (os.cpu_count() or 1))) as pool:
        for problems in pool.map(one_call, calls):
            failures.extend(problems)
    return len(calls)


def stand_in(folder, name, script):
    """An executable shell script in `folder`, to run in tavrin's place."""
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as file:
        file.write("#!/bin/sh\n" + script)
    os.chmod(path, 0o755)
    return path


def check_standard_input_and_timeout():
    """The host's standard input stays the host's: tavrin reads /dev/null, or the body the call
    gives where its tool takes one, byte for byte, and the words without it; a body is refused
    where it is no string or no Unicode, and by a tool that takes none. A call needs a timeout,
    and one that does not end in time is killed and fails."""
    commune, send = tools["live_commune"], tools["send"]
    body = commune["_meta"]["tavrin/stdin"]
    text = "line one\n\x00 caf\u00e9 \U0001f600"
    cases = [  # (what, tool, arguments, what the stand-in must read)
        ("no body", commune, {"self_id": "me"}, b""),
        ("a body", commune, {"self_id": "me", body: text}, text.encode("utf-8")),
        ("an empty body", commune, {"self_id": "me", body: ""}, b""),
        ("a body larger than a pipe holds", commune, {"self_id": "me", body: "b" * 1000000}, b"b" * 1000000),
        ("a tool that takes none", send, {"target": "t"}, b""),
        ("a body beside words", tools["new_alarm"], {"self_id": "me", "time_spec": "5m", body: "wake"}, b"wake"),
    ]
    host_request = b'{"jsonrpc":"2.0","id":7,"method":"tools/call"}\n'
    with tempfile.TemporaryDirectory() as folder:
        # It writes what it read to stdout and its words to stderr, each followed by "|".
        reads = stand_in(folder, "tavrin", 'cat\nprintf "%s|" "$@" >&2\n')
        # The host's standard input a pipe holding its next request, as in a stdio MCP server.
        host_stdin = os.dup(0)
        reader, writer = os.pipe()
        os.write(writer, host_request)
        os.close(writer)
        os.dup2(reader, 0)
        os.close(reader)
        try:
            for what, tool, arguments, expected in cases:
                done = call(reads, tool, arguments, ENV, TIMEOUT)
                check(done.returncode == 0 and done.stdout == expected,
                      f"{what}: the stand-in read {done.stdout[:80]!r}, not {expected[:80]!r}")
                words = done.stderr.decode("utf-8").split("|")[:-1]
                check(words == command_line(tool, arguments), f"{what}: the stand-in got the words {words}")
            left = os.read(0, 4096)
        finally:
            os.dup2(host_stdin, 0)
            os.close(host_stdin)
        check(left == host_request, f"the host's standard input lost its next request: {left!r} is left")

        refused = [
            ("a body that is no string", commune, {"self_id": "me", body: ["a"]}),
            ("a body with a lone surrogate", commune, {"self_id": "me", body: "\ud800"}),
            ("a body for a tool that takes none", send, {"target": "t", body: "x"}),
        ]
        for what, tool, arguments in refused:
            try:
                call(reads, tool, arguments, ENV, TIMEOUT)
                failures.append(f"{what}: not refused")
            except Refused:
                pass
        for timeout in (None, 0):
            try:
                call(reads, commune, {"self_id": "me"}, ENV, timeout)
                failures.append(f"a call with the timeout {timeout!r} ran")
            except (TypeError, ValueError):
                pass

        # A tavrin that waits past the timeout is killed, and the call fails.
        pid_file = os.path.join(folder, "pid")
        waits = stand_in(folder, "waits", f"echo $$ > '{pid_file}'\nexec sleep 30\n")
        started = time.monotonic()
        try:
            done = call(waits, tools["poll"], {"id": "me"}, ENV, 0.5)
            failures.append(f"a call past its timeout ended as status {done.returncode}, not as a failure")
        except TimedOut:
            pass
        took = time.monotonic() - started
        check(took < 10, f"a call with a timeout of 0.5 s took {took:.1f} s")
        with open(pid_file, encoding="utf-8") as file:
            pid = int(file.read())
        try:
            os.kill(pid, 0)
            failures.append(f"the stand-in {pid} still runs after its call timed out")
        except ProcessLookupError:
            pass
    return len(cases) + len(refused) + 3


def check_refusals():
    """What no command line carries as meant is refused before anything runs."""
    refusals = [(name, arguments, schema_refuses) for name, arguments, schema_refuses, _ in REFUSED] + [
        ("poll", {"id": "x", "timeout": float(2**64)}, False),  # a float so large it is no exact integer
        ("send", {"target": "a" * (LARGEST_WORD + 1)}, False),  # larger than one argument holds
        ("send", {"target": "t", "reply_to": "a" * (LARGEST_WORD + 1 - len("--reply-to="))}, False),
    ]
    # No tool has an optional positional before another today; one that had would leave a gap.
    tools["send_from_optional_target"] = {**tools["send"], "inputSchema": {
        **tools["send"]["inputSchema"], "required": [], "dependentRequired": {"from": ["target"]}}}
    refusals.append(("send_from_optional_target", {"from": "me"}, False))
    for name, arguments, schema_refuses in refusals:
        where = f"{name} {json.dumps(arguments)[:80]}"
        try:
            words = command_line(tools[name], arguments)
            failures.append(f"{where}: the rule wrote {[w[:40] for w in words]} instead of refusing")
        except Refused:
            pass
        if validator_for is not None and schema_refuses:
            check(not validator_for[name].is_valid(arguments), f"{where}: the schema accepts it")

    # The size of one word the rule allows is the operating system's: one byte more, and exec
    # refuses.
    largest = {"target": "t", "reply_to": "a" * (LARGEST_WORD - len("--reply-to="))}
    check(call(TAVRIN, tools["send"], largest, ENV, TIMEOUT).returncode == 0,
          "a word of the largest size the rule allows does not reach the front end")
    try:
        subprocess.run([TAVRIN, "send", "--", "a" * (LARGEST_WORD + 1)], env=ENV, capture_output=True)
        failures.append(f"a word of {LARGEST_WORD + 1} bytes was taken: the rule's limit is too small")
    except OSError as error:
        check(error.errno == errno.E2BIG, f"a word one byte too large: {error}")
    return len(refusals)


def alarm_of_size(total, item_size, environment, program=TAVRIN):
    """Arguments of new_alarm whose command line and `environment` take exactly `total` bytes of
    exec as the rule counts them, the message made of items of `item_size` bytes and a few longer
    ones."""
    message = [""]
    arguments = {"self_id": "me", "time_spec": "5m", "message": message}
    left = total - exec_size(program, command_line(tools["new_alarm"], arguments), environment)
    cost = item_size + 1 + rule["POINTER"]
    message += ["i" * item_size] * (left // cost)
    left %= cost
    for index in range(len(message)):  # the bytes left over lengthen the first items
        grown = min(left, LARGEST_WORD - len(message[index]))
        message[index] += "g" * grown
        left -= grown
    return arguments


def check_boundary():
    """A call of exactly the bytes the rule allows runs; one byte more is refused by the rule, and
    exec refuses it too."""
    # About a quarter of the limit in variables of 64 bytes: their pointers count as well.
    large_environment = {**ENV, **{f"V{index:05}": "v" * 57 for index in range(ALL_WORDS // 4 // 64)}}
    cases = [  # (what, each item's bytes, environment)
        ("words of 100,000 bytes", 100000, ENV),
        ("empty list items", 0, ENV),
        ("list items of 100 bytes", 100, ENV),
        ("a large environment", 100, large_environment),
    ]
    for what, item_size, environment in cases:
        arguments = alarm_of_size(ALL_WORDS, item_size, environment)
        words = command_line(tools["new_alarm"], arguments)
        where = f"{what}, {len(words) + 1} words and {len(environment)} variables"
        check(exec_size(TAVRIN, words, environment) == ALL_WORDS, f"{where}: the fixture misses the limit")
        try:
            done = call(TAVRIN, tools["new_alarm"], arguments, environment, TIMEOUT)
            check(done.returncode == 0 and json.loads(done.stdout)["arguments"]["message"] == arguments["message"],
                  f"{where}: a call of exactly {ALL_WORDS} bytes gave status {done.returncode}: {done.stderr[:200]!r}")
        except Refused as refusal:
            failures.append(f"{where}: a call of exactly {ALL_WORDS} bytes was refused: {refusal}")

        arguments["message"][-1] += "o"  # one byte over
        words = command_line(tools["new_alarm"], arguments)
        try:
            call(TAVRIN, tools["new_alarm"], arguments, environment, TIMEOUT)
            failures.append(f"{where}: a call of {ALL_WORDS + 1} bytes was not refused")
        except Refused as refusal:
            check("the system holds" in str(refusal), f"{where}: refused by exec, not before it: {refusal}")
        try:
            subprocess.run([TAVRIN, *words], env=environment, capture_output=True)
            failures.append(f"{where}: exec took {ALL_WORDS + 1} bytes: the rule's limit is too small")
        except OSError as error:
            check(error.errno == errno.E2BIG, f"{where}: one byte over: {error}")

    # A bare name, which the rule counts as the path while exec opens the longer one it finds on
    # PATH, passes the count and fails in exec: the call is refused all the same.
    folder, name = os.path.split(TAVRIN)
    environment = {**ENV, "PATH": folder}
    try:
        call(name, tools["new_alarm"], alarm_of_size(ALL_WORDS, 100, environment, name), environment, TIMEOUT)
        failures.append(f"a bare name at the limit: exec took the longer path {TAVRIN}")
    except Refused as refusal:
        check("the system refused" in str(refusal), f"a bare name at the limit: refused before exec: {refusal}")
    return len(cases) + 1


def boundary_under_other_stacks():
    """The boundary again in a process of its own under a small stack limit and under none (or
    the hard limit, when that is lower): the system's limit follows the stack's."""
    limits = []
    hard = resource.getrlimit(resource.RLIMIT_STACK)[1]
    for stack in (256 * 1024, -1 if hard == resource.RLIM_INFINITY else hard):
        done = subprocess.run([sys.executable, __file__, TAVRIN, GUIDE, TOOLS_JSON, "--boundary-only", str(stack)],
                              capture_output=True, text=True)
        check(done.returncode == 0, f"under a stack limit of {stack}: {done.stdout[-2000:]}{done.stderr[-2000:]}")
        last = done.stdout.split()
        limits.append(f"{last[0] if last else '?'} under a stack limit of {'none' if stack < 0 else stack}")
    return limits


if BOUNDARY_ONLY:
    cases = check_boundary()
    for failure in failures[:40]:
        print("FAIL:", failure)
    print(ALL_WORDS, f"bytes: {cases} calls at the limit and one byte over; {len(failures)} failures")
    sys.exit(1 if failures else 0)

written = check_calls()
refused = check_refusals()
bodies = check_standard_input_and_timeout()
cases = check_boundary()
others = boundary_under_other_stacks()
for failure in failures[:40]:
    print("FAIL:", failure)
print(f"{written} calls written by the guide's rule, {refused} refused, {bodies} with standard input or "
      f"a timeout; {cases} calls at the limit of "
      f"{ALL_WORDS} bytes and one byte over, and so at {', '.join(others)}; {len(failures)} failures")
sys.exit(1 if failures else 0)
