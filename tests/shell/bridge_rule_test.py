#!/usr/bin/env python3
"""The README's rule for writing a tool call as a command line, run as a bridge would run it:
the Python code in the README (section "A command line for every record") is taken from the
README itself and executed, so the README cannot drift from the front end.

- Every example of every tool in tools.json, and every property of every tool at hostile
  values, written by the rule and run through the front end with TAVRIN_FORMAT=json, comes back
  as exactly those arguments with the defaults filled in; and the rule, given the arguments the
  front end returned, writes exactly the front end's canonical words (`argv`).
- What no command line can carry as meant is refused before anything runs: an unknown
  property, a required one left out, a positional without the one before it, null, U+0000, a
  lone surrogate, a value of another type, a number that is no exact integer, a word larger than
  the operating system takes. Where the schemas can say it, a JSON Schema validator (Python's
  jsonschema, when installed) refuses the same arguments.

Usage: bridge_rule_test.py TAVRIN_EXECUTABLE README TOOLS_JSON"""

import errno
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from hostile_values import HOSTILE

TAVRIN, README, TOOLS_JSON = sys.argv[1:4]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


# The rule as the README gives it: the Python block of its section.
readme = open(README, encoding="utf-8").read()
section = readme[readme.index("### A command line for every record"):]
section = section[:section.index("\n## ")]
blocks = re.findall(r"```python\n(.*?)```", section, re.S)
check(len(blocks) == 1, f"the README's section holds {len(blocks)} Python blocks, not 1")
rule = {}
exec(compile(blocks[0], f"{README} (its Python block)", "exec"), rule)
command_line, Refused, LARGEST_WORD = rule["command_line"], rule["Refused"], rule["LARGEST_WORD"]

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


def front_end(words):
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TAVRIN_FORMAT": "json"}
    done = subprocess.run([TAVRIN] + words, env=env, capture_output=True)
    return done.returncode, done.stdout, done.stderr


# ---- calls that must come back as themselves ----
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


PLAIN = {"string": "plain", "array": ["plain"], "integer": 7}

for name, tool in tools.items():
    properties = tool["inputSchema"]["properties"]
    positionals = tool["_meta"]["tavrin/positionals"]
    required = {key: PLAIN[properties[key]["type"]] for key in tool["inputSchema"].get("required", [])}
    for key, schema in properties.items():
        # A positional comes with those before it, which the schema asks for; no flag is
        # given beside another, so none meets one it conflicts with.
        earlier = positionals[:positionals.index(key)] if key in positionals else []
        base = {**{other: PLAIN[properties[other]["type"]] for other in earlier}, **required}
        for value in values_for(schema):
            sent = {**base, key: value}
            calls.append((name, sent, {**sent, key: int(value) if isinstance(value, float) else value}))


def one_call(call):
    name, sent, meant = call
    tool = tools[name]
    where = f"{name} {json.dumps(sent)}"
    if not schema_accepts(name, sent):
        return [f"{where}: the schema refuses a call the test means to be valid"]
    try:
        words = command_line(tool, sent)
    except Refused as refusal:
        return [f"{where}: refused by the rule: {refusal}"]
    status, out, err = front_end(words)
    if status != 0:
        return [f"{where}: words {words} gave status {status}: {err[:300]!r}"]
    got = json.loads(out)
    problems = []
    if got["tool"] != name or got["arguments"] != with_defaults(tool, meant):
        problems.append(f"{where}: words {words} parsed to {got}")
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

# ---- calls no command line carries as meant: refused before anything runs ----
# (tool, arguments, whether the schemas refuse them too)
refusals = [
    ("send", {"from": "me"}, True),                       # the target left out: `from` would take its place
    ("send", {"target": "a", "form": "b"}, True),         # no such argument: it would be dropped
    ("send", {"target": "a", "from": None}, True),        # null: leave the property out instead
    ("send", {"target": "a\u0000b"}, True),               # no process argument holds a NUL byte
    ("new_alarm", {"self_id": "me", "time_spec": "5m", "message": ["a", "\u0000"]}, True),
    ("new_alarm", {"self_id": "me", "time_spec": "5m", "message_file": "a\u0000"}, True),
    ("send", {"target": "\ud800"}, False),                # no UTF-8 form; JSON Schema cannot say it
    ("poll", {"id": "x", "timeout": "600"}, True),        # a number as text
    ("poll", {"id": "x", "timeout": 1.5}, True),
    ("poll", {"id": "x", "timeout": float(2**64)}, False),  # a float so large it is no exact integer
    ("poll", {"id": "x", "timeout": True}, True),
    ("send", {"target": "a", "deferred": "yes"}, True),
    ("send", {"target": ["a"]}, True),
    ("new_alarm", {"self_id": "me", "time_spec": "5m", "message": "take a break"}, True),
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

# The size the rule allows is the operating system's: one byte more, and exec refuses.
largest = command_line(tools["send"], {"target": "t", "reply_to": "a" * (LARGEST_WORD - len("--reply-to="))})
check(front_end(largest)[0] == 0, "a word of the largest size the rule allows does not reach the front end")
try:
    front_end(["send", "--", "a" * (LARGEST_WORD + 1)])
    failures.append(f"a word of {LARGEST_WORD + 1} bytes was taken: the rule's limit is too small")
except OSError as error:
    check(error.errno == errno.E2BIG, f"a word one byte too large: {error}")

for failure in failures[:40]:
    print("FAIL:", failure)
print(f"{len(calls)} calls written by the README's rule, {len(refusals)} refused; {len(failures)} failures")
sys.exit(1 if failures else 0)
