#!/usr/bin/env python3
"""Completion as a person meets it: a real interactive shell in tmux, set up as the README
says, is typed at key by key, and the line it leaves is read back and, where its meaning is
the question, run with TAVRIN_FORMAT=json:

    terminal_test.py SHELL COMPLETION_FILE TAVRIN

SHELL is bash (the completion file sourced from ~/.bashrc), bash-completion (bash-completion
switched on, the file in ~/.local/share/bash-completion/completions, loaded on the first TAB)
or zsh (the file in $fpath, compinit). The line is read back through a key bound to a
function that writes the editing buffer to a file, so what is compared is the buffer itself,
not the screen; what a TAB shows besides (a listing, a heading) is read from the screen.
Exits 77 when tmux or the shell is not installed."""

import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

REPORT_KEY = ["C-x", "C-t"]
PROMPT = "tty$ "
# Generous: a sanitizer build on a loaded machine starts a shell and tavrin slowly.
WAIT = 60.0


class Terminal:
    """One interactive shell in a tmux server of its own."""

    count = 0

    def __init__(self, shell, work, env, argv):
        self.shell = shell
        self.work = work
        Terminal.count += 1
        self.socket = str(work / f"tmux.{Terminal.count}")
        self.report = work / "report"
        command = " ".join(shlex_quote(word) for word in ["env", "-i", *[f"{k}={v}" for k, v in env.items()], *argv])
        self.tmux("new-session", "-d", "-x", "150", "-y", "45", command)
        self.wait_for(lambda: self.screen().rstrip().endswith(PROMPT.rstrip()), "the first prompt")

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
                raise AssertionError(f"{self.shell}: timed out waiting for {what}; the screen:\n{self.screen()}")
            time.sleep(0.02)

    def keys(self, *keys):
        """Sends each key: a list is key names (Tab, C-c), a string is typed as it is."""
        for key in keys:
            if isinstance(key, str):
                self.tmux("send-keys", "-l", key)
            else:
                self.tmux("send-keys", *key)

    def line(self, again=False):
        """The editing buffer once every key sent before has been handled. With `again`, the
        key is sent again each second until it is answered: a shell that was interrupted
        may drop keys typed ahead, and bash aborts the line only on the next key."""
        self.report.unlink(missing_ok=True)
        end = time.monotonic() + WAIT
        while True:
            self.keys(REPORT_KEY)
            try:
                self.wait_for(self.report.exists, "the line to be reported", 1.0 if again else WAIT)
                break
            except AssertionError:
                if not again or time.monotonic() > end:
                    raise
        return self.report.read_bytes().decode("utf-8", "replace")

    def showing(self, text):
        """The screen, once it shows `text` (fails when it never does)."""
        self.wait_for(lambda: text in self.screen(), repr(text))
        return self.screen()


def shlex_quote(word):
    return "'" + word.replace("'", "'\\''") + "'"


def fixture(work, tavrin):
    """The home, folders and programs of the test, and the environment every shell starts in."""
    home = work / "home"
    for folder in ["home", "bin", "other", "slow", "files/build", "dash"]:
        (work / folder).mkdir(parents=True)
    (home / "notes.txt").write_text("notes\n")
    (home / 'cost$5 "net".txt').write_text("x\n")
    (work / "bin/tavrin").symlink_to(tavrin)
    (work / "files/build/tavrin").symlink_to(tavrin)
    for name in ["summary.txt", "q*.txt", "qZ.txt", "glob*.txt", "it's.txt", "notes.txt", "café.txt"]:
        (work / "files" / name).write_text("x\n")
    (work / "dash/-only.txt").write_text("x\n")
    (work / "dashdir/-dir").mkdir(parents=True)
    (work / "dashdir/-dir/inner.txt").write_text("x\n")
    # Another tavrin first on PATH for the test of a command typed as a path: it offers a word
    # no real tavrin does.
    write_program(work / "other/tavrin", '#!/bin/sh\nprintf "name\\tWRONG\\t\\n"\n')
    # A tavrin that never answers: one process, as tavrin is, that notes the signal ending it
    # (written whole, then renamed, so that the note is never read half written).
    write_program(work / "slow/tavrin",
                  f"#!{sys.executable}\nimport os, pathlib, signal, time\n"
                  f"pathlib.Path({str(work / 'slow.started')!r}).touch()\n"
                  "def note(number, frame):\n"
                  f"    pathlib.Path({str(work / 'slow.new')!r}).write_text(signal.Signals(number).name + '\\n')\n"
                  f"    os.rename({str(work / 'slow.new')!r}, {str(work / 'slow.signal')!r})\n"
                  "    signal.signal(number, signal.SIG_DFL)\n"
                  "    os.kill(os.getpid(), number)\n"
                  "signal.signal(signal.SIGINT, note)\nsignal.signal(signal.SIGTERM, note)\ntime.sleep(60)\n")
    env = {"HOME": str(home), "LANG": "C.UTF-8", "TERM": "screen", "REPORT": str(work / "report"),
           "PATH": f"{work}/bin:/usr/bin:/bin"}
    return home, env


def setup(shell, work, script, tavrin):
    """The test's fixture, and how the shell is started."""
    home, env = fixture(work, tavrin)
    if shell in ("bash", "bash-completion"):
        rc = [f"PS1={shlex_quote(PROMPT)}", f"cd {shlex_quote(str(work / 'files'))}"]
        if shell == "bash-completion":
            completions = home / ".local/share/bash-completion/completions"
            completions.mkdir(parents=True)
            shutil.copy(script, completions / "tavrin")
            rc.insert(0, "source /usr/share/bash-completion/bash_completion")
        else:
            rc.insert(0, f"source {shlex_quote(str(script))}")
        # An alias completes as its command once the completion is loaded (bash-completion
        # loads it on the first TAB: it is loaded here first).
        rc += ["alias t=tavrin"]
        if shell == "bash-completion":
            rc += ["_completion_loader tavrin"]
        rc += ["complete -F _tavrin t"]
        rc += ['__report() { printf %s "$READLINE_LINE" >"$REPORT.new" && command mv -f "$REPORT.new" "$REPORT"; }',
               "bind -x '\"\\C-x\\C-t\": __report'"]
        (home / ".bashrc").write_text("\n".join(rc) + "\n")
        argv = ["bash", "--rcfile", str(home / ".bashrc"), "-i"]
    else:
        functions = home / "functions"
        functions.mkdir()
        shutil.copy(script, functions / "_tavrin")
        # zsh completes an alias as the command it stands for.
        rc = [f"fpath=({functions} $fpath)", "autoload -Uz compinit && compinit -u -d ~/.zcompdump",
              "alias t=tavrin", f"PS1={shlex_quote(PROMPT)}", f"cd {shlex_quote(str(work / 'files'))}",
              '__report() { print -rn -- "$BUFFER" >"$REPORT.new" && command mv -f "$REPORT.new" "$REPORT" }',
              "zle -N __report", "bindkey '^X^T' __report"]
        (home / ".zshrc").write_text("\n".join(rc) + "\n")
        env["ZDOTDIR"] = str(home)
        argv = ["zsh", "-d", "-i"]
    return env, argv


def write_program(path, text):
    path.write_text(text)
    path.chmod(0o755)


# How each shell runs one line without reading its configuration (bash, with or without
# bash-completion, otherwise).
ONE_LINE = {"zsh": ["zsh", "-f", "-c"], "fish": ["fish", "--no-config", "-c"],
            "nushell": ["nu", "--no-config-file", "-c"]}


class Run:
    def __init__(self, shell, work, env, argv):
        self.shell, self.work, self.env, self.argv = shell, work, env, argv
        self.failures = 0

    def terminal(self, path=None):
        env = dict(self.env)
        if path:
            env["PATH"] = f"{self.work}/{path}:/usr/bin:/bin"
        return Terminal(self.shell, self.work, env, self.argv)

    def check(self, what, ok, detail=""):
        print(f"{'ok  ' if ok else 'FAIL'} [{self.shell}] {what}" + ("" if ok else f"\n    {detail}"))
        self.failures += not ok

    def meaning(self, line, folder="files"):
        """What tavrin parses the line as, run by the shell itself, in the test's folder."""
        shell = ONE_LINE.get(self.shell, ["bash", "--norc", "--noprofile", "-c"])
        env = dict(self.env, TAVRIN_FORMAT="json")
        done = subprocess.run([*shell, line], cwd=self.work / folder, env=env, capture_output=True, text=True)
        try:
            return json.loads(done.stdout)
        except json.JSONDecodeError:
            return {"unreadable": done.stdout + done.stderr}

    def ask_one_that_never_answers(self):
        """Completes `tavrin se` with a tavrin that never answers, which the bound must end with
        TERM after about 2 s; then asks it again in a new terminal and presses C-c while it is
        being asked. Returns the first screen, the file where tavrin notes the signal that ended
        it, and the terminal after C-c, for the shell's own checks; the caller closes it."""
        started = time.monotonic()
        screen = self.completes("a tavrin that never answers", "tavrin se", "tavrin se", path="slow")
        waited = time.monotonic() - started
        signal = self.work / "slow.signal"
        self.check(f"a tavrin that never answers is ended by TERM after about 2 s ({waited:.1f} s)",
                   signal.exists() and signal.read_text() == "SIGTERM\n" and waited >= 1.9)
        signal.unlink(missing_ok=True)
        terminal = self.terminal("slow")
        try:
            (self.work / "slow.started").unlink(missing_ok=True)
            terminal.keys("tavrin se", ["Tab"])
            terminal.wait_for((self.work / "slow.started").exists, "tavrin to be asked")
            terminal.keys(["C-c"])
        except BaseException:
            terminal.close()
            raise
        return screen, signal, terminal

    def completes(self, what, typed, wanted, arguments=None, folder="files", keys=(["Tab"],), path=None):
        """Types `typed`, then `keys`; the line must read `wanted` and, run, parse to
        `arguments` (a subset of the parsed arguments)."""
        terminal = self.terminal(path)
        try:
            if folder != "files":
                terminal.keys(f"cd ../{folder}", ["Enter"])
                terminal.wait_for(lambda: terminal.screen().rstrip().endswith(PROMPT.rstrip()), "the prompt")
                terminal.keys(["C-l"])
            terminal.keys(typed, *keys)
            try:
                line = terminal.line()
            except AssertionError as timed_out:
                self.check(f"{what}: {typed!r} -> {wanted!r}", False, str(timed_out))
                return ""
            self.check(f"{what}: {typed!r} -> {wanted!r}", line == wanted, f"the line reads {line!r}")
            screen = terminal.screen()
            if line == wanted and line != typed and list(keys) == [["Tab"]]:
                # A word completed whole: nothing but the line is written, no helper's complaint.
                alone = [PROMPT + line.rstrip()]
                try:
                    terminal.wait_for(lambda: [l for l in terminal.screen().splitlines() if l.strip()] == alone,
                                      "the line alone on the screen", 5.0)
                except AssertionError as shown:
                    self.check(f"{what}: nothing but the line on the screen", False, str(shown))
            if arguments is not None and line == wanted:
                parsed = self.meaning(line, folder).get("arguments", self.meaning(line, folder))
                ok = isinstance(parsed, dict) and all(parsed.get(k) == v for k, v in arguments.items())
                self.check(f"{what}: the line runs as {arguments}", ok, f"it parses as {parsed}")
            return screen
        finally:
            terminal.close()


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: terminal_test.py SHELL COMPLETION_FILE TAVRIN")
    shell, script, tavrin = sys.argv[1], pathlib.Path(sys.argv[2]).resolve(), pathlib.Path(sys.argv[3]).resolve()
    program = "zsh" if shell == "zsh" else "bash"
    if not shutil.which("tmux") or not shutil.which(program):
        print(f"tmux or {program} is not installed")
        sys.exit(77)
    if shell == "bash-completion" and not pathlib.Path("/usr/share/bash-completion/bash_completion").exists():
        print("bash-completion is not installed")
        sys.exit(77)
    with tempfile.TemporaryDirectory() as folder:
        work = pathlib.Path(folder)
        env, argv = setup(shell, work, script, tavrin)
        run = Run(shell, work, env, argv)
        cases(run, work)
    print(f"{run.failures} failed" if run.failures else "all passed")
    sys.exit(1 if run.failures else 0)


def cases(run, work):
    home = str(work / "home")
    bash = run.shell != "zsh"
    alarm = "tavrin new-alarm me 5m --message-file "
    # Text before the cursor stays, whatever its bytes.
    run.completes("a word that is not ASCII", "tavrin send café --", "tavrin send café --")
    run.completes("a file after a word that is not ASCII", "tavrin new-alarm café 5m --message-file su",
                  "tavrin new-alarm café 5m --message-file summary.txt ", {"message_file": "summary.txt"})
    run.completes("a file name that is not ASCII after =", "tavrin new-alarm me 5m --message-file=caf",
                  "tavrin new-alarm me 5m --message-file=café.txt ", {"message_file": "café.txt"})
    run.completes("a word that is not ASCII, quoted", "tavrin send 'café au lait' --", "tavrin send 'café au lait' --")
    # zsh puts its space after the word even before one (bash does not).
    run.completes("the cursor inside a line after a word that is not ASCII", "tavrin send café --def x",
                  "tavrin send café --deferred " + ("x" if bash else " x"), keys=(["Left"], ["Left"], ["Tab"]))
    # File values complete to words the parser takes as those files.
    run.completes("a file beginning with -", alarm, alarm + "./-only.txt ", {"message_file": "./-only.txt"},
                  folder="dash")
    run.completes("a file beginning with - after =", alarm[:-1] + "=", alarm[:-1] + "=-only.txt ",
                  {"message_file": "-only.txt"}, folder="dash")
    run.completes("a folder beginning with -", alarm, alarm + "./-dir/", folder="dashdir")
    run.completes("a file in a folder beginning with -", alarm, alarm + "./-dir/inner.txt ",
                  {"message_file": "./-dir/inner.txt"}, folder="dashdir", keys=(["Tab"], ["Tab"]))
    run.completes("a glob character", alarm + "gl", alarm + "glob\\*.txt ", {"message_file": "glob*.txt"})
    if bash:  # zsh expands a glob on TAB, as it does for every command
        run.completes("a glob that matches another file", alarm + "q*", alarm + "q\\*.txt ",
                      {"message_file": "q*.txt", "message": []})
    run.completes("a quote", alarm + "it", alarm + "it\\'s.txt ", {"message_file": "it's.txt"})
    run.completes("a home folder", alarm + "~/no", alarm + "~/notes.txt ", {"message_file": f"{home}/notes.txt"})
    run.completes("a variable", alarm + "$HOME/no", alarm + "$HOME/notes.txt ", {"message_file": f"{home}/notes.txt"})
    if bash:  # zsh expands a variable between double quotes on TAB, as it does for every command
        run.completes("a variable between double quotes", alarm + '"$HOME/no', alarm + '"$HOME/notes.txt" ',
                      {"message_file": f"{home}/notes.txt"})
        run.completes("a name the shell reads otherwise between double quotes", alarm + '"$HOME/co',
                      alarm + '"$HOME/cost\\$5 \\"net\\".txt" ', {"message_file": f'{home}/cost$5 "net".txt'})
    run.completes("the target of a redirection", "tavrin list > no", "tavrin list > notes.txt ")
    run.completes("a flag after a redirection", "tavrin list > out --a", "tavrin list > out --all ")
    # The program typed is the one asked; an alias asks the program.
    run.completes("a relative path", "./build/tavrin sen", "./build/tavrin send ", path="other")
    run.completes("an absolute path", f"{work}/bin/tavrin sen", f"{work}/bin/tavrin send ", path="other")
    run.completes("an alias", "t sen", "t send ")
    if run.shell != "bash":  # plain bash completes file names after a command it does not know
        run.completes("after a command that runs the next", "nice tavrin send café --def",
                      "nice tavrin send café --deferred ")
    # Asking is bounded, and C-c ends it.
    screen, signal, terminal = run.ask_one_that_never_answers()
    run.check("a tavrin that never answers leaves nothing on the screen but the line",
              [l for l in screen.splitlines() if l.strip()] == [PROMPT + "tavrin se"], f"the screen:\n{screen}")
    try:
        try:
            line = terminal.line(again=True)
        except AssertionError as timed_out:
            line = str(timed_out)
        # bash drops the line on the next key, as it does for any command; zsh keeps it.
        wanted = "" if bash else "tavrin se"
        run.check(f"C-c while tavrin is asked leaves {wanted!r}", line == wanted, f"the line reads {line!r}")
        run.check("C-c reaches the tavrin being asked", signal.exists() and signal.read_text() == "SIGINT\n",
                  f"it got {signal.read_text() if signal.exists() else 'no signal'}")
    finally:
        terminal.close()
    # A due value shows its name and the first sentence of its help.
    keys = (["Tab"], ["Tab"]) if bash else (["Tab"],)
    for typed, heading in [("tavrin poll ferrox --timeout ", "TIMEOUT: TCP accept timeout in milliseconds"),
                           ("tavrin poll ferrox --timeout 5", "TIMEOUT: TCP accept timeout in milliseconds"),
                           ("tavrin send --reply-to=", "REPLY_TO: Reply to a sender"),
                           ("tavrin live start waffle --period ", "PERIOD")]:
        screen = run.completes("a due value", typed, typed, keys=keys)
        run.check(f"{typed!r} shows {heading!r}", heading in screen, f"the screen:\n{screen}")
    if not bash:
        screen = run.completes("the flags", "tavrin list -", "tavrin list -")
        run.check("-- is shown without a separator", re.search(r"^\s*--\s+--\s*$", screen, re.M) is None
                  and re.search(r"^\s*--\s*$", screen, re.M) is not None, f"the screen:\n{screen}")


if __name__ == "__main__":
    main()
