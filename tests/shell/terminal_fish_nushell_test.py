#!/usr/bin/env python3
"""Completion in fish and nushell as a person meets it, with terminal_test.py's terminal (tmux),
fixture and checks: the shell is typed at key by key, the line it leaves is read back and, where
its meaning is the question, run by the same shell with TAVRIN_FORMAT=json:

    terminal_fish_nushell_test.py SHELL COMPLETION_FILE TAVRIN

SHELL is fish (the file in a vendor_completions.d folder of XDG_DATA_DIRS) or nushell (nu, on
PATH or in TAVRIN_NODE_MODULES; the file in a vendor autoload folder). Exits 77 when tmux or
the shell is not installed."""

import json
import os
import pathlib
import shutil
import sys
import tempfile

import terminal_test as shared
from terminal_test import PROMPT, shlex_quote


def setup(shell, work, script, tavrin, nu):
    """The test's fixture, with the file where an installed one is, and how the shell starts."""
    home, env = shared.fixture(work, tavrin)
    (work / "data").mkdir()
    env.update({"XDG_DATA_DIRS": str(work / "data"), "XDG_CONFIG_HOME": str(home / ".config")})
    files = shlex_quote(str(work / "files"))
    if shell == "fish":
        folder = work / "data/fish/vendor_completions.d"
        folder.mkdir(parents=True)
        shutil.copy(script, folder / "tavrin.fish")
        config = home / ".config/fish"
        config.mkdir(parents=True)
        (config / "config.fish").write_text("\n".join([
            "set -g fish_greeting", f"function fish_prompt; printf %s {shlex_quote(PROMPT)}; end", f"cd {files}",
            'function __report; printf %s (commandline) >$REPORT.new; and command mv -f $REPORT.new $REPORT; end',
            "bind \\cx\\ct __report", ""]))
        argv = ["fish", "-i"]
    else:
        env["PATH"] += f":{nu.parent}"
        folder = work / "data/nushell/vendor/autoload"
        folder.mkdir(parents=True)
        shutil.copy(script, folder / "tavrin.nu")
        config = home / ".config/nushell"
        config.mkdir(parents=True)
        (config / "env.nu").write_text("")
        # C-x does nothing in nushell, so C-x C-t reports as C-t alone does.
        command = "commandline | save -f ($env.REPORT + '.new'); mv -f ($env.REPORT + '.new') $env.REPORT"
        (config / "config.nu").write_text("\n".join([
            "$env.config.show_banner = false", f"$env.PROMPT_COMMAND = {{|| {json.dumps(PROMPT)} }}",
            "$env.PROMPT_COMMAND_RIGHT = ''", "$env.PROMPT_INDICATOR = ''", f"cd {files}",
            "$env.config.keybindings ++= [{name: report modifier: control keycode: char_t mode: [emacs]",
            f"    event: {{send: executehostcommand cmd: {json.dumps(command)}}}}}]", ""]))
        argv = ["nu", "--no-history"]
    return env, argv


class Run(shared.Run):
    def terminal(self, path=None):
        env = dict(self.env)
        if path:  # in place of the real tavrin, PATH's other folders kept (nushell's)
            env["PATH"] = env["PATH"].replace(f"{self.work}/bin:", f"{self.work}/{path}:")
        return shared.Terminal(self.shell, self.work, env, self.argv)


def cases(run, work):
    home = str(work / "home")
    fish = run.shell == "fish"
    # fish ends a completed word with a blank; nushell leaves the cursor at its end.
    end = " " if fish else ""
    alarm = "tavrin new-alarm me 5m --message-file "
    # Text before the cursor stays, whatever its bytes.
    run.completes("a word that is not ASCII", "tavrin send café --", "tavrin send café --")
    run.completes("a file after a word that is not ASCII", "tavrin new-alarm café 5m --message-file su",
                  "tavrin new-alarm café 5m --message-file summary.txt" + end, {"message_file": "summary.txt"})
    run.completes("a file name that is not ASCII after =", "tavrin new-alarm me 5m --message-file=caf",
                  "tavrin new-alarm me 5m --message-file=café.txt" + end, {"message_file": "café.txt"})
    run.completes("the cursor inside the line", "tavrin new-al x", "tavrin new-alarm x",
                  keys=(["Left"], ["Left"], ["Tab"]))
    # A word begun with a quote: fish closes the quote, nushell writes the word as it needs it.
    run.completes("a quoted word", alarm + '"su', alarm + ('"summary.txt" ' if fish else "summary.txt"),
                  {"message_file": "summary.txt"})
    # File values complete to words the parser takes as those files, in the shell's quoting.
    # fish shows a name beginning with "." once a "." is typed, as it does for hidden files.
    typed = "./" if fish else ""
    screen = run.completes("a file beginning with -", alarm + typed, alarm + "./-only.txt" + end,
                           {"message_file": "./-only.txt"}, folder="dash")
    if fish:
        screen += run.completes("a file beginning with - is never offered bare", alarm, alarm, folder="dash")
    run.check("no helper's complaint reaches the terminal", "invalid option" not in screen, f"the screen:\n{screen}")
    for what, typed, word, arguments in [
        ("a glob character", "gl", {"fish": "glob\\*.txt", "nushell": "'glob*.txt'"}, {"message_file": "glob*.txt"}),
        # fish expands a pattern on TAB, as it does for every command.
        ("a glob that matches another file", "q*", {"nushell": "'q*.txt'"}, {"message_file": "q*.txt", "message": []}),
        ("a quote", "it", {"fish": "it\\'s.txt", "nushell": '"it\'s.txt"'}, {"message_file": "it's.txt"}),
        ("a home folder", "~/no", {"fish": "~/notes.txt", "nushell": "~/notes.txt"},
         {"message_file": f"{home}/notes.txt"}),
        ("a variable", "$HOME/no", {"fish": "$HOME/notes.txt"}, {"message_file": f"{home}/notes.txt"}),
    ]:
        if run.shell in word:
            run.completes(what, alarm + typed, alarm + word[run.shell] + end, arguments)
    # The program typed is the one asked, after a wrapper too.
    run.completes("a relative path", "./build/tavrin new-al", "./build/tavrin new-alarm" + end, path="other")
    run.completes("an absolute path", f"{work}/bin/tavrin new-al", f"{work}/bin/tavrin new-alarm" + end, path="other")
    run.completes("after a wrapper", "nice tavrin new-al", "nice tavrin new-alarm" + end)
    run.completes("after a wrapper and its options", "nice -n 5 tavrin new-al", "nice -n 5 tavrin new-alarm" + end)
    # Asking is bounded, and C-c ends it.
    _, signal, terminal = run.ask_one_that_never_answers()
    try:
        try:
            terminal.wait_for(lambda: signal.exists() and signal.read_text(), "tavrin to note its signal")
            got = signal.read_text()
            terminal.keys(" x")
            line = terminal.line()
        except AssertionError as error:
            got = line = str(error).splitlines()[0]
        run.check("C-c while tavrin is asked: tavrin gets INT", got == "SIGINT\n", f"it got {got!r}")
        run.check("C-c while tavrin is asked: the line stays and takes keys", line == "tavrin se x",
                  f"the line reads {line!r}")
    finally:
        terminal.close()
    # A due value: fish shows its name and the first sentence of its help under the line;
    # nushell keeps the line and opens no empty menu. A key typed after TAB shows the TAB was
    # handled before the screen is read.
    for typed, heading in [("tavrin poll ferrox --timeout ", "TIMEOUT: TCP accept timeout in milliseconds"),
                           ("tavrin live start waffle --period ", "PERIOD")]:
        terminal = run.terminal()
        try:
            terminal.keys(["C-l"], typed, ["Tab"], "5")
            terminal.wait_for(lambda: typed + "5" in terminal.screen(), "the key typed after TAB")
            screen = terminal.screen()
            line = terminal.line()
        finally:
            terminal.close()
        run.check(f"a due value: {typed!r} TAB leaves the line", line == typed + "5", f"the line reads {line!r}")
        if fish:
            run.check(f"{typed!r} shows {heading!r}", heading in screen, f"the screen:\n{screen}")
        else:
            run.check(f"{typed!r} opens no empty menu", "NO RECORDS FOUND" not in screen, f"the screen:\n{screen}")


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: terminal_fish_nushell_test.py SHELL COMPLETION_FILE TAVRIN")
    shell, script, tavrin = sys.argv[1], pathlib.Path(sys.argv[2]).resolve(), pathlib.Path(sys.argv[3]).resolve()
    program = {"fish": "fish", "nushell": "nu"}[shell]
    found = shutil.which(program)
    # nushell comes from npm: scripts/test.sh installs it into the build folder's node_modules.
    modules = os.environ.get("TAVRIN_NODE_MODULES")
    if not found and shell == "nushell" and modules:
        found = next((str(p) for p in sorted(pathlib.Path(modules).glob("@nushell/*/bin/nu"))), None)
    if not shutil.which("tmux") or not found:
        print(f"tmux or {program} is not installed")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as folder:
        work = pathlib.Path(folder)
        env, argv = setup(shell, work, script, tavrin, pathlib.Path(found))
        run = Run(shell, work, env, argv)
        cases(run, work)
    print(f"{run.failures} failed" if run.failures else "all passed")
    sys.exit(1 if run.failures else 0)


if __name__ == "__main__":
    main()
