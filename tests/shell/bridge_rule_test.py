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
    filled = {}
    for name, schema in tool["inputSchema"]["properties"].items():
        if name in arguments:
            filled[name] = arguments[name]
        elif "default" in schema:
            filled[name] = schema["default"]
    return filled


ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TAVRIN_FORMAT": "json"}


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
            done = call(TAVRIN, tool, sent, ENV)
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
    check(call(TAVRIN, tools["send"], largest, ENV).returncode == 0,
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
            done = call(TAVRIN, tools["new_alarm"], arguments, environment)
            check(done.returncode == 0 and json.loads(done.stdout)["arguments"]["message"] == arguments["message"],
                  f"{where}: a call of exactly {ALL_WORDS} bytes gave status {done.returncode}: {done.stderr[:200]!r}")
        except Refused as refusal:
            failures.append(f"{where}: a call of exactly {ALL_WORDS} bytes was refused: {refusal}")

        arguments["message"][-1] += "o"  # one byte over
        words = command_line(tools["new_alarm"], arguments)
        try:
            call(TAVRIN, tools["new_alarm"], arguments, environment)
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
        call(name, tools["new_alarm"], alarm_of_size(ALL_WORDS, 100, environment, name), environment)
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
cases = check_boundary()
others = boundary_under_other_stacks()
for failure in failures[:40]:
    print("FAIL:", failure)
print(f"{written} calls written by the guide's rule, {refused} refused; {cases} calls at the limit of "
      f"{ALL_WORDS} bytes and one byte over, and so at {', '.join(others)}; {len(failures)} failures")
sys.exit(1 if failures else 0)
