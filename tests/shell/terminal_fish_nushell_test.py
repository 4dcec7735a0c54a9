#!/usr/bin/env python3
"""Completion in fish and nushell as a person meets it: a real interactive shell in tmux, with
the completion file where an installed one is, is typed at key by key; the line it leaves is
read back and, where its meaning is the question, run by the same shell with
TAVRIN_FORMAT=json:

    terminal_fish_nushell_test.py SHELL COMPLETION_FILE TAVRIN

SHELL is fish (the file in a vendor_completions.d folder of XDG_DATA_DIRS) or nushell (nu, on
PATH or in TAVRIN_NODE_MODULES; the file in a vendor autoload folder). The line is read back
through a key bound to a command that writes the editing buffer to a file, so what is
compared is the buffer itself, not the screen; what a TAB shows besides is read from the
screen. Exits 77 when tmux or the shell is not installed."""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

PROMPT = "tty$ "
# Generous: a sanitizer build on a loaded machine starts a shell and tavrin slowly.
WAIT = 60.0


def quote(word):
    return "'" + word.replace("'", "'\\''") + "'"


class Terminal:
    """One interactive shell in a tmux server of its own."""

    count = 0

    def __init__(self, run, env):
        self.run = run
        Terminal.count += 1
        self.socket = str(run.work / f"tmux.{Terminal.count}")
        self.report = run.work / "report"
        command = " ".join(quote(word) for word in ["env", "-i", *[f"{k}={v}" for k, v in env.items()], *run.argv])
        self.tmux("new-session", "-d", "-x", "150", "-y", "45", "-c", str(run.work / "files"), command)
        self.prompt()

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-S", self.socket, "-f", "/dev/null", *arguments], check=True,
                              capture_output=True, text=True).stdout

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], capture_output=True)

    def screen(self):
        return self.tmux("capture-pane", "-p")

    def wait_for(self, ready, what, timeout=WAIT):
        end = time.monotonic() + timeout
        while not ready():
            if time.monotonic() > end:
                raise AssertionError(f"{self.run.shell}: timed out waiting for {what}; the screen:\n{self.screen()}")
            time.sleep(0.02)

    def prompt(self):
        self.wait_for(lambda: self.screen().rstrip().endswith(PROMPT.rstrip()), "the prompt")

    def keys(self, *keys):
        """Sends each key: a list is key names (Tab, C-c), a string is typed as it is."""
        for key in keys:
            if isinstance(key, str):
                self.tmux("send-keys", "-l", key)
            else:
                self.tmux("send-keys", *key)

    def line(self):
        """The editing buffer once every key sent before has been handled."""
        self.report.unlink(missing_ok=True)
        self.keys(["C-t"])
        self.wait_for(self.report.exists, "the line to be reported")
        return self.report.read_bytes().decode("utf-8", "replace").removesuffix("\n")


def write_program(path, text):
    path.write_text(text)
    path.chmod(0o755)


def setup(shell, work, script, tavrin, nu):
    """The home, folders and programs of the test, and how the shell is started."""
    home = work / "home"
    for folder in ["home", "bin", "other", "slow", "files/build", "dash", "data"]:
        (work / folder).mkdir(parents=True)
    (home / "notes.txt").write_text("notes\n")
    (work / "bin/tavrin").symlink_to(tavrin)
    (work / "files/build/tavrin").symlink_to(tavrin)
    for name in ["summary.txt", "q*.txt", "qZ.txt", "glob*.txt", "it's.txt", "café.txt"]:
        (work / "files" / name).write_text("x\n")
    (work / "dash/-only.txt").write_text("x\n")
    # Another tavrin first on PATH for the test of a command typed as a path: it offers a word
    # no real tavrin does.
    write_program(work / "other/tavrin", '#!/bin/sh\nprintf "name\\tWRONG\\t\\n"\n')
    # A tavrin that never answers: it notes the signal that ends it.
    write_program(work / "slow/tavrin",
                  f'#!/bin/sh\n: >"{work}/slow.started"\n'
                  f'trap \'echo INT >"{work}/slow.signal"; exit 130\' INT\n'
                  f'trap \'echo TERM >"{work}/slow.signal"; exit 143\' TERM\n'
                  'sleep 600 >/dev/null 2>&1 </dev/null &\nwait\n')
    env = {"HOME": str(home), "LANG": "C.UTF-8", "TERM": "screen", "REPORT": str(work / "report"),
           "PATH": f"{work}/bin:/usr/bin:/bin", "XDG_DATA_DIRS": str(work / "data"),
           "XDG_CONFIG_HOME": str(home / ".config")}
    report = "$REPORT"
    if shell == "fish":
        folder = work / "data/fish/vendor_completions.d"
        folder.mkdir(parents=True)
        shutil.copy(script, folder / "tavrin.fish")
        config = home / ".config/fish"
        config.mkdir(parents=True)
        (config / "config.fish").write_text("\n".join([
            "set -g fish_greeting", f"function fish_prompt; printf %s {quote(PROMPT)}; end",
            f"function __report; commandline >{report}.new; and command mv -f {report}.new {report}; end",
            "bind \\ct __report", ""]))
        argv = ["fish", "-i"]
    else:
        env["PATH"] += f":{nu.parent}"
        folder = work / "data/nushell/vendor/autoload"
        folder.mkdir(parents=True)
        shutil.copy(script, folder / "tavrin.nu")
        config = home / ".config/nushell"
        config.mkdir(parents=True)
        (config / "env.nu").write_text("")
        command = "commandline | save -f ($env.REPORT + '.new'); mv -f ($env.REPORT + '.new') $env.REPORT"
        (config / "config.nu").write_text("\n".join([
            "$env.config.show_banner = false", f"$env.PROMPT_COMMAND = {{|| {json.dumps(PROMPT)} }}",
            "$env.PROMPT_COMMAND_RIGHT = ''", "$env.PROMPT_INDICATOR = ''", "$env.PROMPT_MULTILINE_INDICATOR = ''",
            "$env.config.keybindings ++= [{name: report modifier: control keycode: char_t mode: [emacs]",
            f"    event: {{send: executehostcommand cmd: {json.dumps(command)}}}}}]", ""]))
        argv = ["nu", "--no-history"]
    return env, argv


class Run:
    def __init__(self, shell, work, env, argv):
        self.shell, self.work, self.env, self.argv = shell, work, env, argv
        self.failures = 0

    def terminal(self, path=None):
        env = dict(self.env)
        if path:
            env["PATH"] = env["PATH"].replace(f"{self.work}/bin", f"{self.work}/{path}")
        return Terminal(self, env)

    def check(self, what, ok, detail=""):
        print(f"{'ok  ' if ok else 'FAIL'} [{self.shell}] {what}" + ("" if ok else f"\n    {detail}"))
        self.failures += not ok

    def meaning(self, line, folder):
        """What tavrin parses the line as, run by the shell itself, in the test's folder."""
        shell = ["fish", "--no-config", "-c"] if self.shell == "fish" else ["nu", "--no-config-file", "-c"]
        env = dict(self.env, TAVRIN_FORMAT="json")
        done = subprocess.run([*shell, line], cwd=self.work / folder, env=env, capture_output=True, text=True)
        try:
            return json.loads(done.stdout).get("arguments")
        except (json.JSONDecodeError, AttributeError):
            return {"unreadable": done.stdout + done.stderr}

    def completes(self, what, typed, wanted, arguments=None, folder="files", path=None):
        """Types `typed` and TAB; the line must read `wanted` and, run, parse to `arguments`
        (a subset of the parsed arguments). Returns the screen."""
        terminal = self.terminal(path)
        try:
            if folder != "files":
                terminal.keys(f"cd ../{folder}", ["Enter"])
                terminal.prompt()
            terminal.keys(["C-l"], typed, ["Tab"])
            try:
                line = terminal.line()
            except AssertionError as error:  # the shell hangs: the other cases still run
                self.check(f"{what}: {typed!r} -> {wanted!r}", False, str(error).splitlines()[0])
                return terminal.screen()
            self.check(f"{what}: {typed!r} -> {wanted!r}", line == wanted, f"the line reads {line!r}")
            if arguments is not None and line == wanted:
                parsed = self.meaning(line, folder)
                ok = isinstance(parsed, dict) and all(parsed.get(k) == v for k, v in arguments.items())
                self.check(f"{what}: the line runs as {arguments}", ok, f"it parses as {parsed}")
            return terminal.screen()
        finally:
            terminal.close()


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
    # Asking is bounded, and C-c ends it.
    started = time.monotonic()
    run.completes("a tavrin that never answers", "tavrin se", "tavrin se", path="slow")
    waited = time.monotonic() - started
    signal = work / "slow.signal"
    run.check(f"a tavrin that never answers is ended by TERM after about 2 s ({waited:.1f} s)",
              signal.exists() and signal.read_text() == "TERM\n" and waited >= 1.9)
    signal.unlink(missing_ok=True)
    terminal = run.terminal("slow")
    try:
        (work / "slow.started").unlink(missing_ok=True)
        terminal.keys("tavrin se", ["Tab"])
        terminal.wait_for((work / "slow.started").exists, "tavrin to be asked")
        terminal.keys(["C-c"])
        try:
            terminal.wait_for(signal.exists, "tavrin to be ended")
            got = signal.read_text()
            terminal.keys(" x")
            line = terminal.line()
        except AssertionError as error:
            got = line = str(error).splitlines()[0]
        run.check("C-c while tavrin is asked: tavrin gets INT", got == "INT\n", f"it got {got!r}")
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
