"""Texts a command line makes hard, for the tests that write command lines from JSON: empty,
flag-like, command-like, holding = or blanks or control characters, and beyond ASCII (accents,
a combining mark, emoji, zero-width and line-separator characters); and the tool calls a bridge
refuses, each as (tool name, arguments, whether the schemas refuse them too, why). Both live in
hostile_values.json, which the JavaScript test reads as well."""

import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "hostile_values.json"), encoding="utf-8") as file:
    _cases = json.load(file)

HOSTILE = _cases["texts"]
REFUSED = [(case["tool"], case["arguments"], case["schema_refuses"], case["why"]) for case in _cases["refused"]]
