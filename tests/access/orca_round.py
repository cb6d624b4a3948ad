#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays one round of the real game with the real screen reader, keyboard
only, and checks what the pupil hears at each step.

Run by session.sh --window-manager, on a private X display with a window
manager and in a private D-Bus session whose accessibility bus is up but not
switched on, as on a desktop where no one has used a screen reader yet. Here
come speech-dispatcher, whose only voice is a generic module that writes each text
it is given, with its language, to a file; then Orca, speaking through it. The
game starts before or after Orca.

Orca runs in a PID namespace of its own, with its own /proc: its launcher
looks for every other Orca of the same user on the machine, and would kill
them (--replace) or refuse to start beside them, the user's own screen reader
and another suite's round included.

Usage: orca_round.py [--game-first] [--transcript FILE] PATH/TO/zinfarole
Exit status: 0 when the round is heard as it should be, 1 otherwise, 77 when
Orca, speech-dispatcher or xdotool is not installed, or the machine gives no
PID namespace.
"""

import argparse
import importlib.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing"))
from proportions import hidden_term  # noqa: E402
from atspi_game import LONG_CAPTION, atspi, check, failures, find_game, tree

TOOLS = ("dbus-send", "xdotool", "orca", "speech-dispatcher")
GENERIC_MODULE = "/usr/lib/speech-dispatcher-modules/sd_generic"
for tool in TOOLS:
    if shutil.which(tool) is None:
        print("SKIP: %s is not installed (scripts/setup.sh lists the packages)" % tool)
        sys.exit(77)
if not os.access(GENERIC_MODULE, os.X_OK):
    print("SKIP: speech-dispatcher's generic output module is not installed")
    sys.exit(77)
if importlib.util.find_spec("pyatspi") is None:
    print("SKIP: pyatspi is not installed (python3-pyatspi)")
    sys.exit(77)
RIGHT = "Esatto, è incredibile!!!"


def own_pids_prefix():
    """The unshare command line that runs a program where it sees no process
    but its own: as root a PID namespace alone, else inside a user namespace
    that maps the user to itself (D-Bus and the X server then see the same
    user). --kill-child: should unshare end, the namespace ends with it."""
    ns = ["--pid", "--fork", "--mount-proc", "--kill-child"]
    for prefix in (["unshare"] + ns, ["unshare", "--user", "--map-current-user"] + ns):
        try:
            if subprocess.run(prefix + ["true"], capture_output=True, timeout=10).returncode == 0:
                return prefix
        except (OSError, subprocess.TimeoutExpired):
            pass
    return None


OWN_PIDS = own_pids_prefix()
if OWN_PIDS is None:
    print("SKIP: this machine gives no PID namespace (unshare --pid, also with --user), "
          "and Orca would stop every other Orca of the user's")
    sys.exit(77)
# The namespace's first process: starts the command, hands it a SIGTERM
# (unshare itself holds SIGTERM back), and ends with its status.
OWN_PIDS_INIT = ('"$@" & child=$!; trap \'kill -TERM "$child" 2>/dev/null\' TERM; '
                 'while wait "$child"; status=$?; kill -0 "$child" 2>/dev/null; do :; done; exit "$status"')


class Desktop:
    """The processes the round starts, stopped in the reverse order by their
    ids, and the folder they work in."""

    def __init__(self):
        self.work = tempfile.mkdtemp(prefix="zinf-orca.")
        self.procs = []
        self.env = dict(os.environ)
        for name in ("AT_SPI_BUS_ADDRESS", "SPEECHD_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                     "QT_ACCESSIBILITY", "SESSION_MANAGER"):
            self.env.pop(name, None)
        for sub in ("data", "cache"):
            os.makedirs(os.path.join(self.work, sub), mode=0o700)
        self.env.update(XDG_DATA_HOME=self.path("data"), XDG_CACHE_HOME=self.path("cache"),
                        GSETTINGS_BACKEND="memory", QT_QPA_PLATFORM="xcb")
        self.spoken = self.path("spoken.txt")
        open(self.spoken, "w").close()

    def path(self, *parts):
        return os.path.join(self.work, *parts)

    def start(self, args, log, **kwargs):
        out = open(self.path(log), "ab")
        proc = subprocess.Popen(args, env=kwargs.pop("env", self.env), stdout=out, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, **kwargs)
        self.procs.append(proc)
        return proc

    def start_alone(self, args, log):
        """start(), in a PID namespace of its own (OWN_PIDS)."""
        proc = self.start(OWN_PIDS + ["bash", "-c", OWN_PIDS_INIT, args[0]] + args, log)
        proc.own_pids = True
        return proc

    def stop(self, proc):
        if proc.poll() is None:
            if getattr(proc, "own_pids", False):
                # unshare's one child: the namespace's first process.
                try:
                    with open("/proc/%d/task/%d/children" % (proc.pid, proc.pid)) as f:
                        for child in f.read().split():
                            os.kill(int(child), signal.SIGTERM)
                except OSError:
                    pass
            else:
                proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
        if proc in self.procs:
            self.procs.remove(proc)

    def close(self):
        for proc in reversed(list(self.procs)):
            self.stop(proc)
        shutil.rmtree(self.work, ignore_errors=True)

    def up(self):
        if not self.env.get("DISPLAY") or not self.env.get("DBUS_SESSION_BUS_ADDRESS"):
            raise RuntimeError("no display or session bus: run me through session.sh")
        self.start_speech()

    def start_speech(self):
        conf = self.path("speechd")
        os.makedirs(os.path.join(conf, "modules"))
        socket = self.path("speechd.sock")
        with open(os.path.join(conf, "speechd.conf"), "w") as f:
            f.write('CommunicationMethod "unix_socket"\n'
                    'SocketPath "%s"\n'
                    'AudioOutputMethod "libao"\n'
                    'AddModule "writer" "sd_generic" "writer.conf"\n'
                    'DefaultModule writer\n'
                    'DefaultLanguage "en"\n'
                    'LogLevel 2\n' % socket)
        # One line a text: its language, a bar, the text, which the module
        # puts between the quotes. Kept to one quick command, so that little
        # is lost when the screen reader cuts a text short.
        with open(os.path.join(conf, "modules", "writer.conf"), "w") as f:
            f.write('GenericExecuteSynth "printf \'%%s|%%s\\\\n\' $LANGUAGE \\\'$DATA\\\' >> %s"\n' % self.spoken)
            for lang in ("en", "it", "de", "fr", "es"):
                f.write('GenericLanguage "%s" "%s" "utf-8"\n' % (lang, lang))
                f.write('AddVoice "%s" "MALE1" "%s"\n' % (lang, lang))
            f.write('DefaultVoice "en"\n')
        self.start(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-c", "unix_socket", "-S", socket,
                    "-P", self.path("speechd.pid"), "-L", self.path()], "speechd.log")
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        deadline = time.monotonic() + 10
        while not os.path.exists(socket):
            if time.monotonic() > deadline:
                raise RuntimeError("speech-dispatcher did not start")
            time.sleep(0.1)


class Speech:
    """What the screen reader said, line by line, as the writer module wrote it."""

    def __init__(self, path):
        self.path = path
        self.seen = 0

    def lines(self):
        lines = []
        with open(self.path, encoding="utf-8", errors="replace") as f:
            for line in f:
                line = line.rstrip("\n")
                if re.match(r"[A-Za-z-]*\|", line) or not lines:
                    lines.append(line)
                else:  # a text that held a line break
                    lines[-1] += " " + line
        return [line for line in lines if line.split("|", 1)[-1].strip()]

    def new(self, settle=1.5, limit=12.0, until=None):
        """The lines spoken since the last call, once speech has been quiet for
        `settle` seconds (and `until`, if given, matches one of them)."""
        start = time.monotonic()
        last_count = len(self.lines())
        last_change = start
        while True:
            time.sleep(0.1)
            now = time.monotonic()
            lines = self.lines()
            if len(lines) != last_count:
                last_count = len(lines)
                last_change = now
            fresh = lines[self.seen:]
            done = now - last_change >= settle and (until is None or any(until(l) for l in fresh))
            if done or now - start > limit:
                self.seen = len(lines)
                return [l.split("|", 1)[-1] for l in fresh], [l.split("|", 1)[0] for l in fresh]


def key(desktop, *keys, delay=80):
    subprocess.run(["xdotool", "key", "--delay", str(delay)] + list(keys), env=desktop.env, check=False)


def type_text(desktop, text):
    subprocess.run(["xdotool", "type", "--delay", "120", text], env=desktop.env, check=False)


def hold_alt(desktop):
    # A tap too short for the menu bar to notice does not open it.
    subprocess.run(["xdotool", "keydown", "alt"], env=desktop.env, check=False)
    time.sleep(0.2)
    subprocess.run(["xdotool", "keyup", "alt"], env=desktop.env, check=False)


def start_orca(desktop):
    prefs = desktop.path("orca")
    os.makedirs(prefs, exist_ok=True)
    # Alone in its namespace, Orca finds no other Orca: a plain start.
    return desktop.start_alone(["orca", "-u", prefs, "--debug-file", desktop.path("orca-debug.out")], "orca.log")


def wait_for_window(desktop, pid, seconds=20):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", LONG_CAPTION],
                               env=desktop.env, capture_output=True, text=True)
        if found.stdout.split():
            return found.stdout.split()[0]
        time.sleep(0.2)
    return None


def app_locale(desktop, app):
    """The locale the program gives for itself on the accessibility bus."""

    def send(*args):
        return subprocess.run(["dbus-send", "--print-reply=literal"] + list(args), env=desktop.env,
                              capture_output=True, text=True, timeout=10).stdout.strip()

    try:
        bus = "--bus=" + send("--session", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
        names = send(bus, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames")
        for name in re.findall(r":\d+\.\d+", names):
            pid = send(bus, "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                       "org.freedesktop.DBus.GetConnectionUnixProcessID", "string:" + name)
            if pid.split() and pid.split()[-1] == str(app.get_process_id()):
                return send(bus, "--dest=" + name, "/org/a11y/atspi/accessible/root",
                            "org.a11y.atspi.Application.GetLocale", "uint32:0")
    except Exception as error:
        return "(no answer: %s)" % error
    return "(the game is not on the accessibility bus)"


def terms(app):
    """The four terms on show, read from the labels of the top row, left to right."""
    pyatspi = atspi()
    labels = []
    for node in tree(app):
        try:
            if node.getRole() == pyatspi.ROLE_LABEL:
                extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                labels.append((extents.y, extents.x, node.name))
        except Exception:
            pass
    # The terms stand in the row of the two colons.
    tops = [y for y, _, name in labels if name == ":"]
    if not tops:
        return []
    row = sorted((x, name) for y, x, name in labels
                 if abs(y - tops[0]) < 40 and re.fullmatch(r"\d+|X", name or ""))
    return [name for _, name in row]


def box_text(app):
    """The text in the answer box."""
    pyatspi = atspi()
    for node in tree(app):
        try:
            if node.getRole() == pyatspi.ROLE_TEXT and (node.name or "").endswith("Risposta"):
                return node.queryText().getText(0, -1)
        except Exception:
            pass
    return ""


def proportion(values):
    if len(values) != 4:
        return "(no proportion found among the labels: %s)" % values
    return "%s : %s = %s : %s" % tuple(values)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game-first", action="store_true")
    parser.add_argument("--transcript")
    parser.add_argument("program")
    args = parser.parse_args()

    desktop = Desktop()
    transcript = []

    def step(what, heard, langs):
        transcript.append((what, heard, langs))
        print("== %s" % what)
        for text, lang in zip(heard, langs):
            print("   [%s] %s" % (lang, text))
        return " / ".join(heard)

    def open_menu_new():
        """The menu entry "nuovo", by keyboard: Alt to the menu bar, Right, Enter."""
        hold_alt(desktop)
        key(desktop, "Right")
        speech.new(settle=1.0)
        key(desktop, "Return")

    def question_then_no(what, question_heard, no):
        """The new-game question is heard, answered by Enter (its default
        button, No), and the answer box is heard again."""
        heard, langs = speech.new()
        said = step(what, heard, langs)
        check("INIZIAMO UNA NUOVA GARA" in said, question_heard)
        key(desktop, "Return")
        heard, langs = speech.new(until=lambda l: "Risposta" in l)
        said = step(no, heard, langs)
        check("Risposta" in said, "after No the answer box is heard")

    game = orca = None
    try:
        desktop.up()
        # The AT-SPI client connects now, to the private session's bus, before
        # Orca and the game come up.
        atspi()
        speech = Speech(desktop.spoken)
        if args.game_first:
            game = desktop.start([args.program], "game.log")
            check(wait_for_window(desktop, game.pid) is not None, "the game's window is up before Orca starts")
            time.sleep(1)
        orca = start_orca(desktop)
        heard, langs = speech.new(until=lambda l: "Screen reader on" in l, limit=30, settle=2.0)
        check(any("Screen reader on" in h for h in heard), "Orca starts and speaks")
        # A game that was already running is read as soon as Orca is on.
        at_start = (heard, langs) if game is not None else None
        if game is None:
            game = desktop.start([args.program], "game.log")
            window = wait_for_window(desktop, game.pid)
            check(window is not None, "the game's window comes up")
        else:
            # The pupil turns to the game that was already running.
            window = wait_for_window(desktop, game.pid)
            subprocess.run(["xdotool", "windowactivate", "--sync", window or ""], env=desktop.env, check=False)

        app = find_game(game.pid)
        check(app is not None, "the game is on the accessibility bus")
        if app is None:
            return

        check(app_locale(desktop, app).startswith("it"),
              "the game tells the accessibility layer its texts are Italian (%s)" % app_locale(desktop, app))

        values = terms(app)
        heard, langs = at_start or speech.new(settle=2.0)
        said = step("start", heard, langs)
        check(proportion(values) in said, "at start the proportion '%s' is heard" % proportion(values))
        check("Risposta" in said, "at start the answer box is heard")

        answer = hidden_term(values)
        type_text(desktop, str(answer))
        key(desktop, "Return")
        heard, langs = speech.new()
        said = step("right answer %d, Enter" % answer, heard, langs)
        check(RIGHT in said, "the verdict '%s' is heard" % RIGHT)
        for tally in ("Risposte esatte 1", "Risposte errate 0", "Risposte totali 1"):
            check(tally in said, "the tally '%s' is heard" % tally)

        key(desktop, "Return")
        heard, langs = speech.new()
        said = step("Enter: next problem", heard, langs)
        values = terms(app)
        check(proportion(values) in said, "the next problem '%s' is heard" % proportion(values))
        check("Risposta" in said, "the answer box is heard with the next problem")

        answer = hidden_term(values)
        wrong = answer + 1
        type_text(desktop, str(wrong))
        key(desktop, "Return")
        heard, langs = speech.new()
        said = step("wrong answer %d, Enter" % wrong, heard, langs)
        check("Sbagliato!! %d" % answer in said, "the verdict 'Sbagliato!! %d' is heard" % answer)
        for tally in ("Risposte esatte 1", "Risposte errate 1", "Risposte totali 2"):
            check(tally in said, "the tally '%s' is heard" % tally)

        key(desktop, "Tab")
        heard, langs = speech.new()
        said = step("Tab into the filled answer box", heard, langs)
        # The key's own echo aside, every utterance that holds a digit reads
        # the box's text: once, and whole.
        readings = [h for h in heard if re.search(r"\d", h) and not re.search(r"\d :|: \d|: X|X :", h)]
        readings += [h for h in heard if re.search(r"Risposta", h) and re.search(r"\d+ selected|\b%d\b" % wrong, h)]
        texts = [re.findall(r"\b\d+\b", re.sub(r"^.*Risposta", "", h)) for h in heard]
        said_numbers = [n for ns in texts for n in ns]
        check(said_numbers == [str(wrong)], "the box's text '%d' is read once (heard %s)" % (wrong, said_numbers))

        # Enter in the box goes to the default button: a new problem, with the
        # focus staying where it is.
        key(desktop, "Return")
        heard, langs = speech.new()
        said = step("Enter in the answer box: next problem", heard, langs)
        values = terms(app)
        check(proportion(values) in said, "after Tab back, the next problem '%s' is heard" % proportion(values))

        open_menu_new()
        question_then_no("menu 'nuovo', Enter", "the new-game question is heard", "No (the default button)")
        type_text(desktop, "7")
        heard, langs = speech.new(settle=1.0)
        step("typing 7", heard, langs)
        check(box_text(app).endswith("7"), "typing goes on in the answer box (it holds '%s')" % box_text(app))

        open_menu_new()
        speech.new()
        key(desktop, "shift+Tab")
        speech.new(settle=1.0)
        key(desktop, "space")
        # The new game's window takes a moment to come up.
        heard, langs = speech.new(settle=2.0, limit=20, until=lambda l: "Risposta" in l)
        said = step("menu 'nuovo' again, Sì", heard, langs)
        app = find_game(game.pid) or app
        values = terms(app)
        check(proportion(values) in said, "the new game's problem '%s' is heard" % proportion(values))
        check("Risposta" in said, "the new game's answer box is heard")

        # The teacher sets the end time with the mouse: a few seconds ahead.
        window = wait_for_window(desktop, game.pid)
        subprocess.run(["xdotool", "mousemove", "--window", window, "30", "600", "click", "1"], env=desktop.env,
                       check=False)
        speech.new()
        end = time.localtime(time.time() + 6)
        type_text(desktop, time.strftime("%H:%M:%S", end))
        key(desktop, "Return")
        heard, langs = speech.new(settle=1.0)
        step("end time set", heard, langs)
        heard, langs = speech.new(settle=2.0, limit=15, until=lambda l: "Gioco fino alle" in l)
        said = step("the end time comes", heard, langs)
        check("Gioco fino alle" in said, "the end of the game is announced")
        key(desktop, "Return")
        question_then_no("OK", "the new-game question follows the announcement", "No")
    finally:
        if orca is not None:
            desktop.stop(orca)
        if args.transcript:
            with open(args.transcript, "w", encoding="utf-8") as f:
                for what, heard, langs in transcript:
                    f.write("## %s\n" % what)
                    for text, lang in zip(heard, langs):
                        f.write("%s|%s\n" % (lang, text))
        if os.environ.get("ZINF_KEEP_ORCA_LOGS"):
            shutil.copytree(desktop.work, os.environ["ZINF_KEEP_ORCA_LOGS"], dirs_exist_ok=True,
                            ignore=shutil.ignore_patterns("*.sock", "runtime"))
        desktop.close()


if __name__ == "__main__":
    main()
    print("Orca round: %d failed" % len(failures))
    sys.exit(1 if failures else 0)
