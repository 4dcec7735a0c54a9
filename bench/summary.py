#!/usr/bin/env python3
"""Summary of scripts/bench.sh: reads the measurements in the results directory and prints the
details and one table of the speed goals, each with its ratio and HOLDS or FAILS.

usage: summary.py RESULTS_DIR 'name|command'...   (the processes, the empty program first)
Exit status 1 when a goal fails.
"""

import glob
import json
import os
import re
import statistics
import sys

import build_cost

PARSE_LIMIT = 10.0  # parse against floor
EXTRA_ALLOCATIONS = 1  # beyond the record's own
OWNED_AGAINST_VIEWS = 1.05  # a parse of owned strings against one of views of the same words: a view per word
FLAT_INSTRUCTIONS = 1.25  # largest ratio between the per-word costs of two length ranges
FLAT_TIME = 1.5
REFUSAL_ALLOCATIONS = 2  # the message, plus at most one
REFUSAL_INSTRUCTIONS = 18_500  # half of what `tavrin foobar` cost before refusals were written in place
STATIC_EMPTY_LIMIT = 1.15  # hook-check against an empty statically linked C program
COMPLETION_LIMIT = 1.5  # one answer to a completion request against hook-check, both whole processes
HELP_TEXT_REBUILDS = 2  # translation units an edit of one help-text header may rebuild
TAB_AGAINST_BASH = 3.0  # the median time per TAB of zsh, fish and nushell against bash's


def load_benchmarks(path):
    """Median cpu time (ns) and counters of every benchmark, by name."""
    with open(path) as f:
        data = json.load(f)
    found = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        name = b.get("run_name", b["name"])
        found[name] = b
    return found


def load_callgrind(directory):
    """Instructions per run of every body the --instructions mode dumped."""
    found = {}
    for path in glob.glob(os.path.join(directory, "body.*")):
        label = total = None
        with open(path) as f:
            for line in f:
                if line.startswith("desc: Trigger: Client Request: "):
                    label = line.split("Client Request: ", 1)[1].strip()
                elif line.startswith("summary:") or (total is None and line.startswith("totals:")):
                    total = int(line.split()[1])
        if label and total is not None:
            name, runs = label.rsplit(" ", 1)
            found[name] = total / int(runs)
    return found


def load_rounds(directory):
    """Per command: the median wall time (s) of each hyperfine round."""
    per_command = {}
    for path in sorted(glob.glob(os.path.join(directory, "hyperfine.*.json"))):
        with open(path) as f:
            for result in json.load(f)["results"]:
                per_command.setdefault(result["command"], []).append(statistics.median(result["times"]))
    return per_command


def load_build(results):
    """CPU seconds (user, sys) of the clean build, and per help-text header the objects it rebuilds."""
    with open(os.path.join(results, "build_cpu.txt")) as f:
        user, system = (float(x) for x in f.read().split())
    rebuilds = {}
    with open(os.path.join(results, "help_text_rebuilds.txt")) as f:
        for line in f:
            header, _, obj = line.strip().partition("|")
            rebuilds.setdefault(header, [])
            if obj:
                rebuilds[header].append(obj)
    return user, system, rebuilds


def build_report(results):
    """Prints the build figures; returns the row of the goal on what a help-text edit rebuilds."""
    user, system, rebuilds = load_build(results)
    print("Building (Release, a fresh build directory, targets cmdline tavrin_cli tavrin):")
    print(f"  clean build: {user:.1f} s user + {system:.1f} s sys = {user + system:.1f} CPU seconds"
          " (compare runs on one machine, unloaded)")
    print("  translation units an edit of each help-text header rebuilds:")
    for header, objects in sorted(rebuilds.items()):
        names = ", ".join(os.path.basename(o).removesuffix(".o") for o in objects) or "none"
        print(f"    {header}: {len(objects)} ({names})")
    print()
    most = max(len(objects) for objects in rebuilds.values())
    return ["7 help-text edit rebuilds", f"most of {len(rebuilds)} headers", f"{most} TUs",
            f"<= {HELP_TEXT_REBUILDS}", verdict(most <= HELP_TEXT_REBUILDS)]


def verdict(ok):
    return "HOLDS" if ok else "FAILS"


def table(rows, header):
    widths = [max(len(str(r[i])) for r in rows + [header]) for i in range(len(header))]
    line = "  ".join("-" * w for w in widths)
    out = ["  ".join(str(h).ljust(w) for h, w in zip(header, widths)), line]
    for r in rows:
        out.append("  ".join(str(c).ljust(w) if i < 2 else str(c).rjust(w) for i, (c, w) in enumerate(zip(r, widths))))
    return "\n".join(out)


def main():
    results = sys.argv[1]
    processes = [p.split("|", 1) for p in sys.argv[2:]]
    bench = load_benchmarks(os.path.join(results, "benchmark.json"))
    instructions = load_callgrind(os.path.join(results, "callgrind"))
    rounds = load_rounds(results)
    with open(os.path.join(results, "process_instructions.txt")) as f:
        process_instructions = dict(line.strip().split("|", 1) for line in f if line.strip())
    with open(os.path.join(results, "global_constructors.txt")) as f:
        global_constructors = [line.strip() for line in f if line.strip()]

    # Per check vector: parse against floor.
    names = sorted(n[len("BM_floor/"):] for n in bench if n.startswith("BM_floor/"))
    vector_rows = []
    instruction_ratios, time_ratios, extra_allocations = [], [], []
    for name in names:
        parse, floor = bench["BM_parse_argv/" + name], bench["BM_floor/" + name]
        i_parse, i_floor = instructions["parse_argv/" + name], instructions["floor/" + name]
        extra = parse["allocs"] - parse["record_allocs"]
        instruction_ratios.append(i_parse / i_floor)
        time_ratios.append(parse["cpu_time"] / floor["cpu_time"])
        extra_allocations.append(extra)
        vector_rows.append([name, "", f"{i_parse:,.0f}", f"{i_floor:,.0f}", f"{i_parse / i_floor:.2f}",
                            f"{parse['cpu_time']:.0f}", f"{floor['cpu_time']:.0f}",
                            f"{parse['cpu_time'] / floor['cpu_time']:.2f}",
                            f"{parse['allocs']:.0f}", f"{parse['record_allocs']:.0f}"])
    print(f"Parse against floor, per check vector ({len(names)} vectors):")
    print(table(vector_rows, ["vector", "", "instr", "floor", "ratio", "ns", "floor ns", "ratio",
                              "allocs", "record"]))
    print()

    others = [("BM_refusal/foobar", "refusal/foobar"), ("BM_root_help", "root_help"),
              ("BM_build_command", "build_command")]
    print(table([[b, "", f"{instructions[i]:,.0f}", f"{bench[b]['cpu_time']:.0f}", f"{bench[b]['allocs']:.0f}"]
                 for b, i in others], ["benchmark", "", "instr", "ns", "allocs"]))
    print()

    # Long lists: the cost of each further word over two ranges of lengths.
    long_rows, flatness = [], []
    long_names = sorted({re.sub(r"/\d+$", "", n[len("BM_parse_argv_long/"):])
                         for n in bench if n.startswith("BM_parse_argv_long/")})
    for name in long_names:
        lengths = sorted(int(n.rsplit("/", 1)[1]) for n in bench if n.startswith(f"BM_parse_argv_long/{name}/"))
        cost_i = {n: instructions[f"parse_argv_long/{name}/{n}"] for n in lengths}
        cost_t = {n: bench[f"BM_parse_argv_long/{name}/{n}"]["cpu_time"] for n in lengths}
        for n in lengths:
            long_rows.append([name, n, f"{cost_i[n]:,.0f}", f"{cost_i[n] / n:.1f}", f"{cost_t[n]:,.0f}",
                              f"{cost_t[n] / n:.2f}", f"{bench[f'BM_parse_argv_long/{name}/{n}']['allocs']:.0f}"])
        a, b, c = lengths[0], lengths[1], lengths[-1]
        for cost, limit, unit in ((cost_i, FLAT_INSTRUCTIONS, "instr"), (cost_t, FLAT_TIME, "ns")):
            near = (cost[b] - cost[a]) / (b - a)
            far = (cost[c] - cost[b]) / (c - b)
            ratio = far / near
            flatness.append((name, unit, near, far, ratio, 1 / limit <= ratio <= limit, limit))
    print("Long trailing lists:")
    print(table(long_rows, ["vector", "words", "instr", "instr/word", "ns", "ns/word", "allocs"]))
    print()

    # Whole processes.
    empty_command = processes[0][1]
    empty_rounds = rounds[empty_command]
    process_rows, process_ratios = [], {}
    for name, command in processes:
        per_round = rounds[command]
        ratio = statistics.median(t / e for t, e in zip(per_round, empty_rounds))
        i = int(process_instructions[name])
        i_ratio = i / int(process_instructions[processes[0][0]])
        process_ratios[name] = (i, i_ratio, statistics.median(per_round), ratio)
        process_rows.append([name, command.split("/")[-1], f"{i:,}", f"{i_ratio:.2f}",
                             f"{statistics.median(per_round) * 1e3:.3f}", f"{ratio:.2f}"])
    print(f"Whole processes ({len(empty_rounds)} rounds; wall: median of round medians, ratio: median of"
          " the rounds' ratios to the empty program):")
    print(table(process_rows, ["process", "command", "instr", "ratio", "wall ms", "ratio"]))
    print()

    tab_goals = []
    tab_path = os.path.join(results, "completion_tab.txt")
    if os.path.exists(tab_path):
        tabs = [line.split("|") for line in open(tab_path).read().splitlines() if line]
        print("One TAB, median over the lines of bench/completion_tab.sh:")
        print(table([[shell, "", f"{float(ms):.3f} ms", f"{ratio}x" if ratio else ""] for shell, ms, ratio in tabs],
                    ["shell", "", "per TAB", "vs bash"]))
        print()
        for shell, ms, ratio in tabs:
            if shell != "bash" and ratio:
                tab_goals.append([f"9 TAB in {shell} vs bash", f"{float(ms):.3f} ms", f"{float(ratio):.2f}x",
                                  f"<= {TAB_AGAINST_BASH:g}x", verdict(float(ratio) <= TAB_AGAINST_BASH)])

    building = build_report(results)
    cost_goals = build_cost.report(results)

    # The goals.
    goals = []
    median_i, median_t = statistics.median(instruction_ratios), statistics.median(time_ratios)
    goals.append(["1 parse vs floor, instructions", f"median of {len(names)}", f"{median_i:.2f}x",
                  f"<= {PARSE_LIMIT:.0f}x", verdict(median_i <= PARSE_LIMIT)])
    goals.append(["1 parse vs floor, time", f"median of {len(names)}", f"{median_t:.2f}x",
                  f"<= {PARSE_LIMIT:.0f}x", verdict(median_t <= PARSE_LIMIT)])
    owned = max(instructions["parse_argv_owned/" + name] / instructions["parse_argv/" + name] for name in names)
    goals.append(["1 parse of owned words vs of views, instructions", f"most of {len(names)}", f"{owned:.2f}x",
                  f"<= {OWNED_AGAINST_VIEWS:g}x", verdict(owned <= OWNED_AGAINST_VIEWS)])
    worst = max(extra_allocations)
    goals.append(["2 allocations beyond the record", f"most of {len(names)}", f"{worst:+.0f}",
                  f"<= +{EXTRA_ALLOCATIONS}", verdict(worst <= EXTRA_ALLOCATIONS)])
    build_allocs = bench["BM_build_command"]["allocs"]
    goals.append(["3 build_command allocations", f"{instructions['build_command']:.0f} instr",
                  f"{build_allocs:.0f}", "0", verdict(build_allocs == 0)])
    goals.append(["3 global constructors in libraries", "nm _GLOBAL__sub_I", str(len(global_constructors)),
                  "0", verdict(not global_constructors)])
    for name in ("hook-check", "send"):
        i, i_ratio, wall, ratio = process_ratios[name]
        goals.append([f"4 {name}, instructions", f"{i:,} vs {int(process_instructions[processes[0][0]]):,}",
                      f"{i_ratio:.2f}x", "<= 1x", verdict(i_ratio <= 1)])
        goals.append([f"4 {name}, wall time", f"{wall * 1e3:.3f} vs {statistics.median(empty_rounds) * 1e3:.3f} ms",
                      f"{ratio:.2f}x", "<= 1x", verdict(ratio <= 1)])
    i = process_ratios["hook-check"][0]
    i_static = int(process_instructions["empty, static"])
    goals.append(["4 hook-check vs static empty, instructions", f"{i:,} vs {i_static:,}", f"{i / i_static:.2f}x",
                  f"<= {STATIC_EMPTY_LIMIT}x", verdict(i / i_static <= STATIC_EMPTY_LIMIT)])
    for name in (n for n in process_instructions if n.startswith("completion, ")):
        answer = int(process_instructions[name])
        goals.append([f"4 {name}, instructions", f"{answer:,} vs hook-check {i:,}", f"{answer / i:.2f}x",
                      f"<= {COMPLETION_LIMIT}x", verdict(answer / i <= COMPLETION_LIMIT)])
    for name, unit, near, far, ratio, ok, limit in flatness:
        goals.append([f"5 {name}, {unit} per word", f"{near:.2f} then {far:.2f}", f"{ratio:.2f}x",
                      f"1/{limit:g}..{limit:g}x", verdict(ok)])
    refusal_allocs = bench["BM_refusal/foobar"]["allocs"]
    refusal_instructions = instructions["refusal/foobar"]
    goals.append(["6 refusal (foobar) allocations", "per parse", f"{refusal_allocs:.0f}",
                  f"<= {REFUSAL_ALLOCATIONS}", verdict(refusal_allocs <= REFUSAL_ALLOCATIONS)])
    goals.append(["6 refusal (foobar) instructions", "per parse", f"{refusal_instructions:,.0f}",
                  f"<= {REFUSAL_INSTRUCTIONS:,}", verdict(refusal_instructions <= REFUSAL_INSTRUCTIONS)])
    goals.append(building)
    goals.extend(cost_goals)
    goals.extend(tab_goals)
    print("Goals:")
    print(table(goals, ["goal", "measured", "ratio", "limit", "result"]))
    if global_constructors:
        print("\nglobal constructors:\n  " + "\n  ".join(global_constructors))
    return 0 if all(g[-1] == "HOLDS" for g in goals) else 1


if __name__ == "__main__":
    sys.exit(main())
