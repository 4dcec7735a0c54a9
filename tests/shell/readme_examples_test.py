#!/usr/bin/env python3
"""The README's sessions run as shown: each `$ ` line of its ```text blocks is run by bash in
the source tree with the build's front end first on PATH (as the README tells a reader to put
it), and must print, byte for byte, the lines shown under it, on the one stream its status
says (stdout for 0, stderr otherwise), with the status of its `[exit N]` line or 0.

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


def main():
    with open(README, encoding="utf-8") as f:
        examples = sessions(f.read())
    # The environment a reader's shell might bring is left out: styles, a format, a width.
    env = {"PATH": os.path.dirname(os.path.abspath(TAVRIN)) + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")}
    failures = 0
    for number, command, expected, status in examples:
        done = subprocess.run(["bash", "-c", command], cwd=os.path.dirname(os.path.abspath(README)), env=env,
                              capture_output=True, text=True)
        shown, other = (done.stdout, done.stderr) if done.returncode == 0 else (done.stderr, done.stdout)
        if done.returncode != status or shown != expected or other:
            failures += 1
            print(f"FAIL README.md:{number}: $ {command}")
            print(f"  shown there (status {status}):\n{expected}")
            print(f"  printed (status {done.returncode}):\n{done.stdout}{done.stderr}")
    if not examples:
        print("FAIL no `$ ` lines found in the README's text blocks")
        return 1
    if failures:
        print(f"{failures} of {len(examples)} README examples do not run as shown; after an intended change "
              "of a text, write the front end's output into the README")
        return 1
    print(f"ok   the README's {len(examples)} examples run as shown")
    return 0


if __name__ == "__main__":
    sys.exit(main())
