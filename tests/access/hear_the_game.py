#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Listens to the real game over AT-SPI, as a screen reader does: the window,
the problem, the answer box, the buttons, the tallies and the menus by name,
and the verdict announced when a wrong answer is given from the keyboard.

Usage: hear_the_game.py PATH/TO/zinfarole, inside tests/access/session.sh.
Exit status: 0 when everything is heard, 1 otherwise, 77 without pyatspi or xdotool.
"""

import os
import re
import shutil
import subprocess
import sys

from atspi_game import LONG_CAPTION, check, failures, find_game, tree

try:
    import pyatspi
    from gi.repository import GLib
except ImportError:
    print("SKIP: pyatspi is not installed (python3-pyatspi)")
    sys.exit(77)
if shutil.which("xdotool") is None:
    print("SKIP: xdotool is not installed")
    sys.exit(77)


def main(program):
    game = subprocess.Popen([program], env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    try:
        app = find_game(game.pid)
        if app is None:
            check(False, "the game appears on the accessibility bus")
            return
        everything = list(tree(app))

        def named(role, name):
            return [a for a in everything if a.getRole() == role and a.name == name]

        frames = named(pyatspi.ROLE_FRAME, LONG_CAPTION)
        check(len(frames) == 1, "one window called '%s'" % LONG_CAPTION)
        # The box is called by the problem on show: "3 : 4 = X : 8, Risposta".
        entries = [a for a in everything if a.getRole() == pyatspi.ROLE_TEXT
                   and re.fullmatch(r"(\d+|X) : (\d+|X) = (\d+|X) : (\d+|X), Risposta", a.name)
                   and a.getState().contains(pyatspi.STATE_EDITABLE)]
        check(len(entries) == 1, "an editable answer box called by the problem, then 'Risposta'")
        if entries:
            check(entries[0].description == "Inserisci il risultato e  premi il tasto  Invio",
                  "the answer box describes itself with its tooltip")
        for caption, tip in (("Nuovo calcolo", "Go"),
                             ("Exit", "Ti prego resta ancora, forse riuscirai a farmi uscire ")):
            buttons = named(pyatspi.ROLE_PUSH_BUTTON, caption)
            check(len(buttons) == 1 and buttons[0].description == tip,
                  "a button '%s' described as '%s'" % (caption, tip))
        labels = [a.name for a in everything if a.getRole() == pyatspi.ROLE_LABEL]
        for heading in ("Risposte esatte", "Risposte errate", "Risposte totali"):
            check(heading in labels, "a label '%s'" % heading)
        check(labels.count("X") == 1 and labels.count(":") == 2 and labels.count("=") == 1,
              "the proportion's signs and one unknown term X among the labels")
        for item in ("INFORMAZIONI", "Ciao da Zebbaldo", "nuovo"):
            check(any(a.name == item for a in everything
                      if a.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU)),
                  "a menu entry '%s'" % item)

        # A wrong answer, typed: the verdict's new name arrives as an event.
        heard = []

        def on_name(event):
            if event.source.getRole() == pyatspi.ROLE_LABEL:
                heard.append(event.source.name)

        def type_answer():
            subprocess.run(["xdotool", "type", "--delay", "50", "-"], check=False)
            subprocess.run(["xdotool", "key", "Return"], check=False)
            return False

        pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
        GLib.timeout_add(500, type_answer)
        GLib.timeout_add(4000, lambda: pyatspi.Registry.stop() or False)
        pyatspi.Registry.start()
        pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")
        check(any(re.fullmatch(r"Sbagliato!! -?\d+", name) for name in heard),
              "the verdict 'Sbagliato!! N' is announced (heard: %s)" % heard)
        check("1" in heard, "the new tally of wrong answers is announced")
    finally:
        game.terminate()
        try:
            game.wait(5)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(1)
    main(sys.argv[1])
    print("AT-SPI check: %d failed" % len(failures))
    sys.exit(1 if failures else 0)
