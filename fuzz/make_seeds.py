#!/usr/bin/env python3
"""Writes the starting corpus of the fuzz target: one file per argument vector written as a brace
list of string literals starting with "tavrin" in the given C++ sources (the parse checks and
the record tables), its words joined by NUL bytes as the fuzz target splits them.

usage: make_seeds.py OUT_DIR SOURCE...
"""
import hashlib
import pathlib
import re
import sys

LITERAL = r'"(?:[^"\\\n]|\\.)*"'
WORD = LITERAL + r'(?:\s*' + LITERAL + r')*'  # adjacent literals make one word
VECTOR = re.compile(r'\{\s*(' + WORD + r'(?:\s*,\s*' + WORD + r')*)\s*\}')


SIMPLE = {'n': b'\n', 't': b'\t', 'r': b'\r', '0': b'\0', '\\': b'\\', '"': b'"', "'": b"'", '?': b'?'}


def decode(body):
    """The bytes of a C++ string literal's body: escapes decoded, other text as UTF-8."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != '\\':
            out += c.encode('utf-8')
            i += 1
            continue
        e = body[i + 1]
        if e == 'x':
            j = i + 2
            while j < len(body) and body[j] in '0123456789abcdefABCDEF':
                j += 1
            out.append(int(body[i + 2:j], 16) & 0xFF)
            i = j
        elif e in 'uU':
            width = 4 if e == 'u' else 8
            out += chr(int(body[i + 2:i + 2 + width], 16)).encode('utf-8')
            i += 2 + width
        elif e in SIMPLE and not (e == '0' and body[i + 2:i + 3].isdigit()):
            out += SIMPLE[e]
            i += 2
        else:
            raise ValueError(f'unsupported escape \\{e}')
    return bytes(out)


def words(listing):
    out = []
    for word in re.findall(WORD, listing):
        try:
            out.append(b''.join(decode(literal[1:-1]) for literal in re.findall(LITERAL, word)))
        except (ValueError, IndexError):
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
