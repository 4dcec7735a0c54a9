#!/usr/bin/env python3
"""What a clean build of everything costs, against an empty GoogleTest unit compiled in the same
run: the whole build and its costliest translation units, in CPU seconds and as ratios, so the
figures compare across loads and machines.

usage: build_cost.py RESULTS_DIR   (reads unit_cpu.txt, unit_cpu.txt.empty and empty_unit_cpu.txt,
                                   "object user sys")
Exit status 1 when a goal fails.
"""

import os
import statistics
import sys

WHOLE_BUILD_LIMIT = 45.0  # the whole clean build, in empty units
UNIT_LIMIT = 3.0  # any one translation unit, in empty units
COSTLIEST = 5


def load(path):
    """(object, CPU seconds) for every line of a launcher log."""
    with open(path) as f:
        return [(name, float(user) + float(system)) for name, user, system in (line.split() for line in f if line.strip())]


def short(obj):
    """tests/CMakeFiles/cli_tests.dir/cli/commands_test.cpp.o -> tests/cli/commands_test.cpp"""
    parts = obj.split("/")
    parts = [p for p in parts if p != "CMakeFiles" and not p.endswith(".dir")]
    return "/".join(parts).removesuffix(".o")


def paired_ratios(results, units):
    """Each unit's ratio to the empty unit compiled right after it (unit_cpu.txt.empty), or to
    the median of the empty units compiled before and after the build when there is no such file."""
    path = os.path.join(results, "unit_cpu.txt.empty")
    alone = statistics.median(seconds for _, seconds in load(os.path.join(results, "empty_unit_cpu.txt")))
    if not os.path.exists(path):
        return [seconds / alone for _, seconds in units], alone
    empties = load(path)
    if len(empties) != len(units) or any(a != b for (a, _), (b, _) in zip(units, empties)):
        sys.exit(f"{path} does not pair with unit_cpu.txt")
    return [seconds / empty for (_, seconds), (_, empty) in zip(units, empties)], statistics.median(
        seconds for _, seconds in empties)


def report(results):
    """Prints the build cost; returns the goal rows (goal, measured, ratio, limit, verdict)."""
    units = load(os.path.join(results, "unit_cpu.txt"))
    ratios, empty = paired_ratios(results, units)
    whole = sum(seconds for _, seconds in units)
    whole_ratio = sum(ratios)
    ranked = sorted(zip(units, ratios), key=lambda pair: pair[1], reverse=True)
    costliest = ranked[:COSTLIEST]
    print(f"Clean build of everything (RelWithDebInfo, {len(units)} compiles, one at a time), each against an"
          f" empty GoogleTest unit (-O2 -g) compiled right after it (median {empty:.2f} CPU s):")
    print(f"  whole build: {whole:7.1f} CPU s  {whole_ratio:5.1f}x  (limit {WHOLE_BUILD_LIMIT:g}x)")
    for (name, seconds), ratio in costliest:
        print(f"  {short(name):40} {seconds:6.1f} CPU s  {ratio:5.1f}x  (limit {UNIT_LIMIT:g}x)")
    print()
    (worst_name, _), worst = costliest[0]
    return [
        ["8 clean build of everything", f"{whole:.0f} CPU s", f"{whole_ratio:.1f}x",
         f"<= {WHOLE_BUILD_LIMIT:g}x", "HOLDS" if whole_ratio <= WHOLE_BUILD_LIMIT else "FAILS"],
        ["8 costliest translation unit", short(worst_name), f"{worst:.1f}x", f"<= {UNIT_LIMIT:g}x",
         "HOLDS" if worst <= UNIT_LIMIT else "FAILS"],
    ]


if __name__ == "__main__":
    goals = report(sys.argv[1])
    sys.exit(0 if all(goal[-1] == "HOLDS" for goal in goals) else 1)
