#!/usr/bin/env python3
"""The sessions of the README and its guides run as shown: each `$ ` line of a ```text block is
run by bash at the top of the source tree (the README's folder) with the build's front end
first on PATH (as the README tells a reader to put it), and must print, byte for byte, the
lines shown under it, on the one stream its status says (stdout for 0, stderr otherwise), with
the status of its `[exit N]` line or 0. The guides are every Markdown file in docs/ beside it.

Usage: readme_examples_test.py README TAVRIN_EXECUTABLE"""

import os
import re
import subprocess
import sys

README, TAVRIN = sys.argv[1], sys.argv[2]
EXIT = re.compile(r"^\[exit (\d+)\]$")


def sessions(text):
    """(line number, command, expected text, expected status) of every `$ ` line."""
    found, block, current = [], None, None
    for number, line in enumerate(text.split("\n"), start=1):
        if line.startswith("```"):
            if block is not None and current:
                found.append(current)
            block = line == "```text" if block is None else None
            current = None
            continue
        if not block:
            continue
        if line.startswith("$ "):
            if current:
                found.append(current)
            current = [number, line[2:], [], 0]
        elif current:
            status = EXIT.match(line)
            if status:
                current[3] = int(status.group(1))
            else:
                current[2].append(line)
    return [(n, command, "\n".join(lines).rstrip("\n") + "\n", status) for n, command, lines, status in found]


def pages():
    """The README, then each guide, as (path shown in a failure, path)."""
    top = os.path.dirname(os.path.abspath(README))
    docs = os.path.join(top, "docs")
    guides = sorted(name for name in os.listdir(docs) if name.endswith(".md")) if os.path.isdir(docs) else []
    return [(os.path.basename(README), README)] + [(f"docs/{name}", os.path.join(docs, name)) for name in guides]


def main():
    examples = []
    for shown_as, path in pages():
        with open(path, encoding="utf-8") as f:
            examples += [(shown_as, *session) for session in sessions(f.read())]
    # The environment a reader's shell might bring is left out: styles, a format, a width.
    env = {"PATH": os.path.dirname(os.path.abspath(TAVRIN)) + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")}
    failures = 0
    for page, number, command, expected, status in examples:
        done = subprocess.run(["bash", "-c", command], cwd=os.path.dirname(os.path.abspath(README)), env=env,
                              capture_output=True, text=True)
        shown, other = (done.stdout, done.stderr) if done.returncode == 0 else (done.stderr, done.stdout)
        if done.returncode != status or shown != expected or other:
            failures += 1
            print(f"FAIL {page}:{number}: $ {command}")
            print(f"  shown there (status {status}):\n{expected}")
            print(f"  printed (status {done.returncode}):\n{done.stdout}{done.stderr}")
    if not examples:
        print("FAIL no `$ ` lines found in the text blocks of the README and its guides")
        return 1
    if failures:
        print(f"{failures} of {len(examples)} examples do not run as shown; after an intended change "
              "of a text, write the front end's output into the page named")
        return 1
    print(f"ok   the {len(examples)} examples of the README and its guides run as shown")
    return 0


if __name__ == "__main__":
    sys.exit(main())
