#!/usr/bin/env python3
"""Completes every prefix of the corpus in a real shell and compares what the shell offers
with what tavrin's parser answers for the same words:

    completion_corpus_test.py [--report] SHELL COMPLETION_FILE TAVRIN CORPUS_PROGRAM

SHELL as for complete.sh (bash, bash-completion, zsh, fish, nushell); TAVRIN the front end,
asked with TAVRIN_COMPLETE=SHELL and put first on PATH for the completion file to run;
CORPUS_PROGRAM prints the prefixes (tavrin_completion_corpus); nu is looked for on PATH, then
in TAVRIN_NODE_MODULES (where npm installed the package nushell). What a person must see is
the parser's answer with names starting with "-" only once the word being typed starts with
"-", and the file names of the folder completed in after the answer's prefix. Prints the disagreements by kind, with examples, and fails when there is
one; --report only counts them (for completion files that do not ask tavrin). Exits 77 when
the shell is not installed."""

import collections
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
FILES = ["alpha.txt", "beta.md", "two words.txt", "sub/"]


def parser_answer(tavrin, shell, words, current, cwd):
    env = dict(os.environ, TAVRIN_COMPLETE=shell)
    done = subprocess.run([tavrin, *words, current], env=env, cwd=cwd, capture_output=True)
    if done.returncode != 0 or done.stderr:
        raise SystemExit(f"tavrin failed to answer for {words + [current]}: {done.returncode} {done.stderr!r}")
    return [line.split("\t") for line in done.stdout.decode().splitlines()]


def file_names(value):
    """The file names of the test folder a value is completed with, directories without '/'."""
    folder, _, start = value.rpartition("/")
    names = []
    for name in FILES:
        entry_folder, _, entry = name.rstrip("/").rpartition("/")
        if entry_folder == folder and entry.startswith(start) and not entry.startswith("."):
            names.append((folder + "/" if folder else "") + entry)
    return names


def expected(answer, current):
    """What the shell must offer: each whole word, with its description (None for files)."""
    offered = {}
    heading = None
    for fields in answer:
        if fields[0] in ("value", "files"):
            prefix = fields[1]
            heading = fields[2] + (": " + fields[3] if fields[3] else "")
            if fields[0] == "files" and current.startswith(prefix):
                for name in file_names(current[len(prefix):]):
                    offered[prefix + name] = None
        elif fields[0] == "name":
            if fields[1].startswith("-") and not current.startswith("-"):
                continue
            offered[fields[1]] = fields[2] if len(fields) > 2 else ""
    return offered, heading


def unquote_nushell(word):
    if word.startswith('"'):
        return json.loads(word)
    return word


def shell_offers(shell, script, lines, cwd, env):
    """Per line: {word: description or None} and the messages (zsh), as the shell shows them."""
    option = {"zsh": ["-r"], "fish": ["-d"], "nushell": ["-d"]}.get(shell, [])
    done = subprocess.run(["bash", str(HERE / "complete.sh"), *option, shell, script, *lines],
                          cwd=cwd, env=env, capture_output=True, text=True)
    if done.returncode == 77:
        print(done.stderr.strip())
        raise SystemExit(77)
    if done.returncode != 0:
        raise SystemExit(f"complete.sh failed ({done.returncode}):\n{done.stderr}")
    results = []
    block = []
    for line in done.stdout.split("\n")[:-1]:
        if line == "":
            results.append(block)
            block = []
        else:
            block.append(line)
    if len(results) != len(lines):
        raise SystemExit(f"complete.sh answered {len(results)} lines for {len(lines)}")
    out = []
    for line, block in zip(lines, results):
        offered, messages = {}, []
        current = line.split(" ")[-1]
        for record in block:
            description = None
            if shell == "zsh":
                kind, _, rest = record.partition("\t")
                if kind == "message":
                    if not (rest.startswith("`") and rest.endswith("'")):  # a group's heading
                        messages.append(rest)
                    continue
                word, _, description = rest.partition("\t")
                word = re.sub(r"\\(.)", r"\1", word)  # as zsh quotes it for the line
            elif shell in ("fish", "nushell"):
                word, _, description = record.partition("\t")
                if shell == "nushell":
                    word = unquote_nushell(word)
            elif record.startswith("\t"):  # listed, never inserted: a value's heading
                messages.append(record[1:])
                continue
            else:
                # readline replaces the part of the word after its last "=", which complete.sh
                # splits off as bash does.
                word = current[: current.rfind("=") + 1] + record
            offered[word.rstrip("/") if word != "/" else word] = description
        out.append((offered, messages))
    return out


def description_agrees(shell, shown, wanted):
    if shown is None or wanted is None or shell not in ("zsh", "fish", "nushell"):
        return True
    if shell == "zsh":  # shown after the word, padded: "word  -- description"
        return shown.endswith("-- " + wanted) if wanted else True
    return shown == wanted


def main():
    arguments = sys.argv[1:]
    report_only = arguments[:1] == ["--report"]
    if report_only:
        arguments = arguments[1:]
    shell, script, tavrin, corpus_program = arguments
    script, tavrin = str(pathlib.Path(script).resolve()), str(pathlib.Path(tavrin).resolve())
    program = {"bash-completion": "bash", "nushell": "nu"}.get(shell, shell)
    search = os.environ["PATH"]
    # nushell comes from npm (scripts/test.sh installs it into the build folder); complete.sh
    # looks for it there too.
    node_modules = os.environ.get("TAVRIN_NODE_MODULES")
    if shell == "nushell" and not shutil.which(program) and node_modules:
        for found in sorted(pathlib.Path(node_modules).glob("@nushell/*/bin/nu")):
            search = f"{found.parent}:{search}"
    if not shutil.which(program, path=search):
        print(f"{program} is not installed")
        return 77

    corpus = subprocess.run([corpus_program], capture_output=True, text=True, check=True).stdout
    prefixes = [line.split("\t") for line in corpus.splitlines()]

    with tempfile.TemporaryDirectory() as top:
        work = pathlib.Path(top, "files")
        work.mkdir()
        for name in FILES:
            path = pathlib.Path(work, name)
            if name.endswith("/"):
                path.mkdir()
            else:
                path.write_text("x")
        bin_dir = pathlib.Path(top, "bin")
        bin_dir.mkdir()
        os.symlink(tavrin, bin_dir / "tavrin")
        env = dict(os.environ, PATH=f"{bin_dir}:{search}")
        env.pop("TAVRIN_COMPLETE", None)
        asked = "bash" if shell == "bash-completion" else shell
        answers = [parser_answer(tavrin, asked, p[:-1], p[-1], work) for p in prefixes]
        lines = [" ".join(["tavrin", *p]) for p in prefixes]
        offers = shell_offers(shell, script, lines, work, env)

    kinds = collections.Counter()
    examples = collections.defaultdict(list)

    wrong_lines = set()

    def disagree(kind, line, detail):
        kinds[kind] += 1
        wrong_lines.add(line)
        if len(examples[kind]) < 5:
            examples[kind].append(f"'{line}<TAB>': {detail}")

    for prefix, line, answer, (offered, messages) in zip(prefixes, lines, answers, offers):
        wanted, heading = expected(answer, prefix[-1])
        value = next((a for a in answer if a[0] == "value"), None)
        if shell == "nushell" and value and not wanted:
            # A due value is one row that puts back the word as typed, its heading as description.
            if offered.pop(prefix[-1], None) != heading:
                disagree("misses the value's heading", line, heading)
        for word in sorted(set(wanted) - set(offered)):
            disagree("misses a file name" if wanted[word] is None else "misses a name", line, word)
        for word in sorted(set(offered) - set(wanted)):
            disagree("offers what the parser refuses there", line, word)
        for word in sorted(set(offered) & set(wanted)):
            if not description_agrees(shell, offered[word], wanted[word]):
                disagree("shows another description", line, f"{word}: {offered[word]!r}, not {wanted[word]!r}")
        if shell == "zsh":
            # The heading names the value (VALUE_NAME: HELP; VALUE_NAME or HELP alone counts).
            shown_heading = [m for m in messages if m]
            if value and not any(m == heading or m in value[2:] for m in shown_heading):
                disagree("misses the value's heading", line, heading)
            if not value and shown_heading:
                disagree("shows a heading where no value comes", line, shown_heading[0])
        elif shell in ("bash", "bash-completion"):
            # Listed where only a value can come: nothing else is offered there.
            value = next((a for a in answer if a[0] == "value"), None)
            due = value is not None and not wanted
            if due and messages != [heading]:
                disagree("misses the value's heading", line, heading)
            if messages and not due:
                disagree("shows a heading where no value comes", line, messages[0])

    total = sum(kinds.values())
    print(f"[{shell}] {len(prefixes)} prefixes, {total} disagreements with the parser"
          f" (a word offered or missed, a description, a heading) on {len(wrong_lines)} of them")
    for kind, count in kinds.most_common():
        print(f"  {count:5}  {kind}")
        for example in examples[kind]:
            print(f"         {example}")
    return 0 if report_only or total == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
