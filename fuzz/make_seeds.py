#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz target: one file per argument vector written as a brace
list of string literals starting with "tavrin" in the given C++ sources (the parse checks and
the record tables), its words joined by NUL bytes as the fuzz target splits them.

usage: make_seeds.py OUT_DIR SOURCE...
"""
import codecs
import hashlib
import pathlib
import re
import sys

LITERAL = r'"(?:[^"\\\n]|\\.)*"'
VECTOR = re.compile(r'\{\s*(' + LITERAL + r'(?:\s*,\s*' + LITERAL + r')*)\s*\}')


def words(listing):
    out = []
    for literal in re.findall(LITERAL, listing):
        # C++ escapes (\x.., \n, \", \\) become their bytes; other bytes stay as written (UTF-8).
        try:
            out.append(codecs.escape_decode(literal[1:-1].encode('utf-8'))[0])
        except ValueError:
            return None
    return out


def main():
    out_dir = pathlib.Path(sys.argv[1])
    out_dir.mkdir(parents=True, exist_ok=True)
    count = 0
    for source in sys.argv[2:]:
        for match in VECTOR.finditer(pathlib.Path(source).read_text(encoding='utf-8')):
            vector = words(match.group(1))
            if not vector or vector[0] != b'tavrin':
                continue
            data = b'\0'.join(vector)
            (out_dir / hashlib.sha1(data).hexdigest()).write_bytes(data)
            count += 1
    print(f'{count} seed vectors written to {out_dir}')


if __name__ == '__main__':
    main()
