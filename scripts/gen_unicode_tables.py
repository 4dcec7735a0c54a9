#!/usr/bin/env python3
"""Generate src/cmdline/unicode_tables.cpp from the Unicode Character Database.

The escaper in src/cmdline/text_escape.cpp decides, per code point, whether
to show it as itself or as a \\u{...} escape.  It needs two sets, stored as
sorted, merged lists of closed ranges [first, last]:

  not printable    general categories Cc, Cf, Cs, Co, Zl, Zp, Zs and every
                   unassigned code point (Cn: absent from UnicodeData.txt),
                   except U+0020 SPACE, which is printed as itself;
  grapheme extend  the Grapheme_Extend derived property (combining marks
                   and similar code points that attach to the previous one).

Inputs come from Debian's unicode-data package (/usr/share/unicode).  The
output depends only on the input files, so running the script again over
the same files reproduces the committed file byte for byte.

Usage: scripts/gen_unicode_tables.py [--unicode-dir DIR] [--output FILE]
"""

from __future__ import annotations

import argparse
import re
import subprocess
import sys
from pathlib import Path

MAX_CODE_POINT = 0x10FFFF
NOT_PRINTABLE_CATEGORIES = frozenset({"Cc", "Cf", "Cs", "Co", "Zl", "Zp", "Zs"})
ALWAYS_PRINTABLE = 0x20  # SPACE is Zs but is shown as itself.
GRAPHEME_EXTEND = "Grapheme_Extend"

REPO_ROOT = Path(__file__).resolve().parent.parent
DEFAULT_UNICODE_DIR = Path("/usr/share/unicode")
DEFAULT_OUTPUT = REPO_ROOT / "src" / "cmdline" / "unicode_tables.cpp"
SCRIPT_NAME = "scripts/gen_unicode_tables.py"

# Header line of UCD files, e.g. "# DerivedCoreProperties-15.0.0.txt".
VERSION_HEADER = re.compile(r"^#\s*[A-Za-z]+-(\d+\.\d+\.\d+)\.txt\s*$")

Range = tuple[int, int]


class InputError(Exception):
    pass


def merge(ranges: list[Range]) -> list[Range]:
    """Sorts closed ranges and joins overlapping or adjacent ones."""
    merged: list[Range] = []
    for first, last in sorted(ranges):
        if merged and first <= merged[-1][1] + 1:
            if last > merged[-1][1]:
                merged[-1] = (merged[-1][0], last)
        else:
            merged.append((first, last))
    return merged


def complement(ranges: list[Range]) -> list[Range]:
    """Code points in [0, MAX_CODE_POINT] not covered by merged `ranges`."""
    gaps: list[Range] = []
    next_free = 0
    for first, last in ranges:
        if first > next_free:
            gaps.append((next_free, first - 1))
        next_free = last + 1
    if next_free <= MAX_CODE_POINT:
        gaps.append((next_free, MAX_CODE_POINT))
    return gaps


def read_lines(path: Path) -> list[str]:
    try:
        return path.read_text(encoding="utf-8").splitlines()
    except OSError as err:
        raise InputError(f"cannot read {path}: {err.strerror}") from err


def header_version(lines: list[str]) -> str | None:
    for line in lines[:5]:
        match = VERSION_HEADER.match(line)
        if match:
            return match.group(1)
    return None


def parse_unicode_data(path: Path) -> tuple[list[Range], str | None]:
    """Returns the printable code points as merged ranges, plus the header version.

    Assigned code points come one per line, except large blocks, which are
    given as a "<Name, First>" line followed by a "<Name, Last>" line.
    """
    lines = read_lines(path)
    printable: list[Range] = []
    range_start: tuple[int, str] | None = None
    for number, line in enumerate(lines, start=1):
        if not line or line.startswith("#"):
            continue
        fields = line.split(";")
        if len(fields) < 3:
            raise InputError(f"{path}:{number}: expected at least 3 fields")
        code = int(fields[0], 16)
        name, category = fields[1], fields[2]
        if range_start is not None:
            if not name.endswith(", Last>"):
                raise InputError(f"{path}:{number}: range start without matching Last line")
            first, first_category = range_start
            if first_category != category or code < first:
                raise InputError(f"{path}:{number}: inconsistent range {first:04X}..{code:04X}")
            range_start = None
        elif name.endswith(", First>"):
            range_start = (code, category)
            continue
        elif name.endswith(", Last>"):
            raise InputError(f"{path}:{number}: Last line without a First line")
        else:
            first = code
        if code > MAX_CODE_POINT:
            raise InputError(f"{path}:{number}: code point out of range")
        if category not in NOT_PRINTABLE_CATEGORIES:
            printable.append((first, code))
    if range_start is not None:
        raise InputError(f"{path}: file ends inside a First/Last range")
    printable.append((ALWAYS_PRINTABLE, ALWAYS_PRINTABLE))
    return merge(printable), header_version(lines)


def parse_property(path: Path, wanted: str) -> tuple[list[Range], str | None]:
    """Returns the code points that have binary property `wanted`, merged."""
    lines = read_lines(path)
    ranges: list[Range] = []
    for number, line in enumerate(lines, start=1):
        data = line.split("#", 1)[0].strip()
        if not data:
            continue
        fields = [field.strip() for field in data.split(";")]
        if len(fields) < 2 or fields[1] != wanted:
            continue
        first_text, _, last_text = fields[0].partition("..")
        first = int(first_text, 16)
        last = int(last_text, 16) if last_text else first
        if first > last or last > MAX_CODE_POINT:
            raise InputError(f"{path}:{number}: bad range {fields[0]}")
        ranges.append((first, last))
    if not ranges:
        raise InputError(f"{path}: no code points with property {wanted}")
    return merge(ranges), header_version(lines)


def package_version() -> str:
    """Unicode version from the installed Debian package, e.g. "15.0.0-1" -> "15.0.0"."""
    try:
        result = subprocess.run(
            ["dpkg-query", "-W", "-f=${Version}", "unicode-data"],
            check=True, capture_output=True, text=True)
    except (OSError, subprocess.CalledProcessError) as err:
        raise InputError("no version in the file headers and dpkg-query failed") from err
    version = result.stdout.strip()
    version = version.split(":", 1)[-1]      # drop an epoch
    version = version.rsplit("-", 1)[0]      # drop the Debian revision
    if not version:
        raise InputError("dpkg-query reported an empty unicode-data version")
    return version


def unicode_version(versions: list[str | None]) -> str:
    found = sorted({version for version in versions if version})
    if len(found) > 1:
        raise InputError(f"input files disagree on the Unicode version: {', '.join(found)}")
    return found[0] if found else package_version()


def format_table(name: str, ranges: list[Range]) -> list[str]:
    per_line = 4
    lines = [f"// {len(ranges)} ranges, {sum(last - first + 1 for first, last in ranges)} code points.",
             f"static constexpr CodePointRange {name}[] = {{"]
    for start in range(0, len(ranges), per_line):
        chunk = ranges[start:start + per_line]
        lines.append("    " + " ".join(f"{{0x{first:06X}, 0x{last:06X}}}," for first, last in chunk))
    lines.append("};")
    return lines


def render(unicode_data: Path, derived: Path, version: str,
           not_printable: list[Range], grapheme_extend: list[Range]) -> str:
    lines = [
        "// Generated file: do not edit by hand.",
        f"// Generated by {SCRIPT_NAME} from",
        f"//   {unicode_data}",
        f"//   {derived}",
        f"// (Unicode {version}). Re-run the script to regenerate it.",
        "//",
        "// Sorted, disjoint, non-adjacent closed ranges of code points, searched",
        "// with a binary search by text_escape.cpp.",
        "",
        '#include "cmdline/text_escape.hpp"',
        "",
        "namespace cmdline::detail {",
        "",
        "// Not shown as themselves: Cc, Cf, Cs, Co, Cn (unassigned), Zl, Zp, Zs",
        "// except U+0020 SPACE.",
        *format_table("kNotPrintable", not_printable),
        "",
        "// Grapheme_Extend: marks that attach to the preceding character.",
        *format_table("kGraphemeExtend", grapheme_extend),
        "",
        "std::span<const CodePointRange> not_printable_ranges() noexcept { return kNotPrintable; }",
        "",
        "std::span<const CodePointRange> grapheme_extend_ranges() noexcept { return kGraphemeExtend; }",
        "",
        "}  // namespace cmdline::detail",
    ]
    return "\n".join(lines) + "\n"


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n", 1)[0])
    parser.add_argument("--unicode-dir", type=Path, default=DEFAULT_UNICODE_DIR,
                        help="directory holding the UCD files (default: %(default)s)")
    parser.add_argument("--output", type=Path, default=DEFAULT_OUTPUT,
                        help="file to write (default: src/cmdline/unicode_tables.cpp)")
    args = parser.parse_args(argv)

    unicode_data = args.unicode_dir / "UnicodeData.txt"
    derived = args.unicode_dir / "DerivedCoreProperties.txt"
    try:
        printable, data_version = parse_unicode_data(unicode_data)
        grapheme_extend, derived_version = parse_property(derived, GRAPHEME_EXTEND)
        version = unicode_version([data_version, derived_version])
    except InputError as err:
        print(f"gen_unicode_tables.py: {err}", file=sys.stderr)
        return 1

    text = render(unicode_data, derived, version, complement(printable), grapheme_extend)
    args.output.write_bytes(text.encode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
