#!/usr/bin/env python3
"""Every file that pins an about or help text of the grammar is named where the maintainer's
guide lists them: each text declared in src/cli/grammar/ (`.about = "..."`, `.help("...")`, the
literals joined as the compiler joins them) is looked for in the tests and the documents, and
each file that holds one must match a path or pattern written in backticks in the section
"Changing a help text, usage line or error message" of docs/maintaining.md. A text is looked
for whole, or by its first 40 characters where it is longer, since a test may pin the start.

Usage: pinned_texts_test.py SOURCE_DIR"""

import fnmatch
import os
import re
import sys

TOP = sys.argv[1]
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
DECLARED = re.compile(r'(?:\.about\s*=|\.help\()\s*((?:"(?:[^"\\]|\\.)*"\s*)+)')
SHORTEST = 12  # "Print help" and the like are the engine's, and too short to tell one text


def unescape(text):
    return re.sub(r"\\(.)", lambda escape: {"n": "\n", "t": "\t"}.get(escape.group(1), escape.group(1)), text)


def declared_texts():
    folder = os.path.join(TOP, "src/cli/grammar")
    texts = set()
    for name in sorted(os.listdir(folder)):
        source = open(os.path.join(folder, name), encoding="utf-8").read()
        for match in DECLARED.finditer(source):
            text = unescape("".join(LITERAL.findall(match.group(1))))
            if len(text) >= SHORTEST:
                texts.add(text)
    return texts


def listed_patterns():
    guide = open(os.path.join(TOP, "docs/maintaining.md"), encoding="utf-8").read()
    start = guide.index("## Changing a help text, usage line or error message")
    following = guide.find("\n## ", start + 1)
    section = guide[start:] if following < 0 else guide[start:following]
    return [word for word in re.findall(r"`([^`\s]+)`", section) if "/" in word or word.endswith(".md")]


def searched_files():
    for folder in ("tests", "docs"):
        for root, _, names in os.walk(os.path.join(TOP, folder)):
            for name in names:
                path = os.path.join(root, name)
                yield os.path.relpath(path, TOP)
    yield "README.md"


def main():
    texts = declared_texts()
    if len(texts) < 40:
        print(f"FAIL only {len(texts)} texts read from src/cli/grammar/: the declarations' form changed")
        return 1
    needles = {text if len(text) <= 40 else text[:40] for text in texts}
    patterns = listed_patterns()
    unlisted = []
    for path in sorted(searched_files()):
        try:
            content = open(os.path.join(TOP, path), encoding="utf-8").read()
        except (UnicodeDecodeError, OSError):
            continue
        # A C++ test writes a text as a literal, so a quote in it is escaped there.
        escaped = content.replace('\\"', '"')
        if not any(needle in content or needle in escaped for needle in needles):
            continue
        if not any(fnmatch.fnmatch(path, pattern) for pattern in patterns):
            unlisted.append(path)
    for path in unlisted:
        print(f"FAIL {path} pins a text of the grammar and is not listed in docs/maintaining.md, "
              "section \"Changing a help text, usage line or error message\"")
    if unlisted:
        return 1
    print(f"ok   {len(texts)} texts of the grammar; every file that pins one is listed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
