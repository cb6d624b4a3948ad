#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plays one round of the Windows program under Wine, keyboard only on an
Italian keyboard, with a UI Automation client beside it, and checks what a
Windows screen reader reads at each step.

The client, uia_reader.exe, writes down each focus change UI Automation tells
it of, with the element's properties, and the window in the foreground. From
those, this script puts together what NVDA speaks, by NVDA's own rules
(docs/design.md names them): for a control taking the focus its name, its
kind, its text when it is a text box, and its description; for a dialog
coming up, its title and its message.

Run by uia_session.sh (a private X display with a window manager, a Wine
prefix, and a Wine that delivers focus changes).
Usage: uia_round.py [--transcript FILE] PATH/TO/zinfarole.exe PATH/TO/uia_reader.exe
Exit status: 0 when every step is read as it should be, 1 otherwise.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "testing"))
from proportions import hidden_term  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WINE = [os.path.join(HERE, "wine.sh")]
LONG_CAPTION = "Giocare con le zinfarole, per la classe IIIA di Velmarzo"
RIGHT = "Esatto, è incredibile!!!"
# UI Automation's control types, as NVDA names them.
KINDS = {"50000": "pulsante", "50004": "modifica", "50020": "testo", "50032": "finestra"}
EDIT = "50004"
FOCUS_CHANGED = "20005"
# What the client writes for a property UI Automation did not give it.
UNREAD = "(unread)"

failures = []


def check(condition, what):
    print(("PASS: " if condition else "FAIL: ") + what)
    if not condition:
        failures.append(what)
    return condition


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


class Focus:
    """An element with the focus, from a 'focus' line of the reader or from
    the fields of a focus-changed event."""

    def __init__(self, fields):
        fields = fields + [""] * (7 - len(fields))
        _, self.runtime_id, self.kind, self.name, self.value, self.help, self.description = fields[:7]

    def speech(self):
        """What NVDA speaks as this element takes the focus."""
        said = [self.name, KINDS.get(self.kind, self.kind)]
        if self.kind == EDIT and self.value != UNREAD:
            said.append(self.value or "vuoto")
        description = self.description or self.help
        if description:
            said.append(description)
        return "  ".join(s for s in said if s)


class Window:
    """The window in the foreground, from one 'window' line of the reader."""

    def __init__(self, fields):
        fields = fields + [""] * (4 - len(fields))
        self.title, self.kind, self.dialog = fields[1:4]
        self.texts = fields[4:]

    def speech(self):
        """What NVDA speaks as this window comes to the foreground: its title,
        and for a dialog the message it shows."""
        said = [self.title]
        if self.dialog == "1":
            said.append("finestra di dialogo")
            said.extend(self.texts)
        return "  ".join(s for s in said if s)


class Transcript:
    """The reader's lines, as they come, and the speech they make."""

    def __init__(self, path):
        self.path = path
        self.seen = 0
        self.window = None
        self.heard = None
        self.events = None
        self.delivered = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return [line.rstrip("\n").split("\t") for line in f if line.strip()]
        except FileNotFoundError:
            return []

    def take(self, settle=1.5, limit=15.0, until=None):
        """What is spoken from the lines written since the last call, once the
        reader has been quiet for `settle` seconds and `until` (given the
        speech so far) holds. Returns the utterances, oldest first."""
        start = last_change = time.monotonic()
        count = len(self.lines())
        while True:
            time.sleep(0.1)
            now = time.monotonic()
            lines = self.lines()
            if len(lines) != count:
                count, last_change = len(lines), now
            speech = self.speech(lines[self.seen:], commit=False)
            quiet = now - last_change >= settle
            if (quiet and (until is None or until(" / ".join(speech)))) or now - start > limit:
                speech = self.speech(lines[self.seen:], commit=True)
                self.seen = len(lines)
                return speech

    def speech(self, lines, commit):
        window, heard, said = self.window, self.heard, []
        foreground = False
        for fields in lines:
            if fields[0] == "events" and commit:
                self.events = ", ".join(fields[1:])
            elif fields[0] == "event" and len(fields) > 1 and fields[1] == FOCUS_CHANGED:
                # A screen reader speaks on the focus-changed event, of the
                # element it carries; an event for the element it already
                # has (the same runtime id) it drops.
                if commit:
                    self.delivered += 1
                new = Focus(["focus"] + fields[2:])
                if heard is None or new.runtime_id != heard.runtime_id:
                    said.append(new.speech())
                heard = new
            elif fields[0] == "window":
                new = Window(fields)
                if window is None or (new.title, new.dialog) != (window.title, window.dialog):
                    said.append(new.speech())
                    # Before any focus event, a window coming to the
                    # foreground has the screen reader read the element with
                    # the focus in it: the game's first problem, whose focus
                    # event came before the client could ask for events.
                    foreground = heard is None
                window = new
            elif fields[0] == "focus":
                # The focus as the client finds it by looking: what the
                # element is now, between events.
                focus = Focus(fields)
                if foreground and (heard is None or focus.runtime_id != heard.runtime_id):
                    said.append(focus.speech())
                    heard = focus
                foreground = False
        if commit:
            self.window, self.heard = window, heard
        return said


def box_speech(values, heard, text=""):
    """What is spoken of the answer box holding `text`, with the problem
    `values` in its name: its text only where the client could read the
    box's value (docs/design.md says where it cannot)."""
    said = "%s : %s = %s : %s, Risposta  modifica" % tuple(values)
    if heard is not None and heard.value != UNREAD:
        said += "  " + (text or "vuoto")
    return said


def proportion(name):
    """The proportion in the answer box's name, as its four terms."""
    found = re.search(r"(\d+|X) : (\d+|X) = (\d+|X) : (\d+|X)", name or "")
    return list(found.groups()) if found else []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--transcript")
    parser.add_argument("program")
    parser.add_argument("reader")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="zinf-uia.")
    spoken = os.path.join(work, "transcript.txt")
    stop = os.path.join(work, "stop")
    layout = subprocess.run(["setxkbmap", "-query"], capture_output=True, text=True).stdout
    layout = (re.search(r"^layout:\s*(\S+)", layout, re.M) or [None, "us"])[1]
    subprocess.run(["setxkbmap", "it"], check=False)
    procs = []
    log = []

    def step(what, said):
        log.append((what, said))
        print("== %s" % what)
        for s in said:
            print("   %s" % s)
        return " / ".join(said)

    def key(*keys, delay=100):
        subprocess.run(["xdotool", "key", "--delay", str(delay)] + list(keys), check=False)

    def type_text(text):
        subprocess.run(["xdotool", "type", "--delay", "120", text], check=False)

    def hold_alt():
        subprocess.run(["xdotool", "keydown", "alt"], check=False)
        time.sleep(0.2)
        subprocess.run(["xdotool", "keyup", "alt"], check=False)

    def game_window():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", LONG_CAPTION],
                               capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def box_heard(said):
        return "Risposta" in said

    def question_then_no(what, after):
        said = step(what, transcript.take(until=lambda s: "INIZIAMO" in s and "pulsante" in s))
        check("INIZIAMO UNA NUOVA GARA  ?" in said, "%s: the question is read" % what)
        check("INIZIARE NUOVA GARA" in said, "%s: the question's title is read" % what)
        check(re.search(r"\bNo  pulsante\b", said) is not None,
              "%s: the focused button 'No', the default, is read" % what)
        key("Return")
        said = step(after, transcript.take(until=box_heard))
        check("Risposta  modifica" in said, "%s: the answer box is read again" % after)

    try:
        procs.append(subprocess.Popen(WINE + [args.reader, windows_path(spoken), windows_path(stop)],
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        transcript = Transcript(spoken)
        procs.append(subprocess.Popen(WINE + [args.program], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL))
        deadline = time.monotonic() + 90
        while game_window() is None and time.monotonic() < deadline:
            time.sleep(0.5)
        window = game_window()
        if not check(window is not None, "the game's window comes up"):
            return
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False)

        said = step("start", transcript.take(settle=2.0, limit=30, until=box_heard))
        focus = transcript.heard
        values = proportion(focus.name if focus else "")
        check(LONG_CAPTION in said, "at start the window's title is read")
        check(len(values) == 4 and box_speech(values, transcript.heard) in said,
              "at start the answer box is read with the problem (%s)" % said)

        answer = hidden_term(values)
        type_text(str(answer))
        key("Return")
        said = step("right answer %d, Enter" % answer, transcript.take(until=lambda s: "pulsante" in s))
        check("Nuovo calcolo  pulsante" in said, "'Nuovo calcolo' is read as it takes the focus")
        check(RIGHT in said, "the verdict '%s' is read" % RIGHT)
        for tally in ("Risposte esatte 1", "Risposte errate 0", "Risposte totali 1"):
            check(tally in said, "the tally '%s' is read" % tally)

        key("Return")
        said = step("Enter: next problem", transcript.take(until=box_heard))
        values = proportion(transcript.heard.name)
        check(len(values) == 4 and box_speech(values, transcript.heard) in said,
              "the next problem is read with the empty answer box (%s)" % said)

        answer = hidden_term(values)
        wrong = answer + 1
        type_text(str(wrong))
        key("Return")
        said = step("wrong answer %d, Enter" % wrong, transcript.take(until=lambda s: "pulsante" in s))
        check("Sbagliato!! %d" % answer in said, "the verdict 'Sbagliato!! %d' is read" % answer)
        for tally in ("Risposte esatte 1", "Risposte errate 1", "Risposte totali 2"):
            check(tally in said, "the tally '%s' is read" % tally)

        key("Tab")
        said = step("Tab into the filled answer box", transcript.take(until=box_heard))
        check(box_speech(values, transcript.heard, str(wrong)) in said,
              "the box is read with the problem (and its text '%d' where readable)" % wrong)
        box_before = transcript.heard.runtime_id if transcript.heard else None

        key("Return")
        said = step("Enter in the answer box: next problem", transcript.take(until=box_heard))
        values = proportion(transcript.heard.name)
        check(len(values) == 4 and box_speech(values, transcript.heard) in said,
              "after Tab back and Enter, the new problem is read (%s)" % said)
        check(transcript.heard is not None and transcript.heard.runtime_id != box_before,
              "the box comes back as a new element, which a screen reader reads afresh")

        hold_alt()
        key("Right")
        transcript.take(settle=1.0)
        key("Return")
        question_then_no("menu 'nuovo', Enter", "No (the default button)")

        # The teacher sets the end time with the mouse on the background.
        subprocess.run(["xdotool", "mousemove", "--window", window, "5", "210", "click", "1"], check=False)
        said = step("click on the background",
                    transcript.take(until=lambda s: "Il gioco termina" in s and "modifica" in s))
        check("Il gioco termina alle ore" in said, "the end-time box's title is read")
        check("Immettere l'orario di fine  gioco" in said, "the end-time box's prompt is read")
        type_text("adesso")
        key("Return")
        said = step("'adesso', Enter", transcript.take(until=lambda s: "Orario di esempio" in s and "pulsante" in s))
        check("Orario di esempio  14.22" in said, "the error message's title is read")
        check("L'orario immesso non è valido." in said, "the error message is read")
        check("OK  pulsante" in said, "the error message's button OK is read")
        key("Return")
        transcript.take(until=box_heard)

        subprocess.run(["xdotool", "mousemove", "--window", window, "5", "210", "click", "1"], check=False)
        transcript.take(until=lambda s: "modifica" in s)
        key("ctrl+a")
        end = time.localtime(time.time() + 8)
        type_text(time.strftime("%H:%M:%S", end))
        key("Return")
        transcript.take(settle=1.0, until=box_heard)
        said = step("the end time comes", transcript.take(settle=1.5, limit=20,
                                                                    until=lambda s: "Gioco fino" in s and "pulsante" in s))
        check("Fine" in said, "the announcement's title 'Fine' is read")
        check(re.search(r"Gioco fino alle \d\d?[:.]\d\d", said) is not None, "the announcement is read")
        check("OK  pulsante" in said, "the announcement's button OK is read")
        key("Return")
        question_then_no("OK", "No")

        if transcript.heard is not None and transcript.heard.value == UNREAD:
            print("the answer box's value: not given by this Wine's UI Automation")
        check(transcript.delivered > 0, "focus changes reach the client as events (%s)" % transcript.events)
        print("events: requests answered %s; %d delivered" % (transcript.events, transcript.delivered))
        key("alt+x")
    finally:
        open(stop, "w").close()
        for proc in reversed(procs):
            try:
                proc.wait(10)
            except subprocess.TimeoutExpired:
                proc.kill()
        subprocess.run(["setxkbmap", layout], check=False)
        if args.transcript:
            if os.path.exists(spoken):
                shutil.copyfile(spoken, args.transcript + ".raw")
            with open(args.transcript, "w", encoding="utf-8") as f:
                for what, said in log:
                    f.write("## %s\n" % what)
                    for s in said:
                        f.write("%s\n" % s)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
    print("UI Automation round: %d failed" % len(failures))
    sys.exit(1 if failures else 0)
