# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The game as an AT-SPI client finds it on the accessibility bus, and the
checks' account, for the tests that listen to the real game.

pyatspi is imported when first needed: it connects to the session bus it finds
then, which must be the private one the test runs in.
"""

import importlib
import time

LONG_CAPTION = "Giocare con le zinfarole, per la classe IIIA di Velmarzo"

failures = []


def check(condition, what):
    print(("PASS " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def atspi():
    return importlib.import_module("pyatspi")


def find_game(pid, seconds=20):
    """The game's application on the bus, once it has its window; None when it
    does not come within `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = atspi().Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def tree(node):
    """The node and everything below it; a node that goes away while it is
    read is left out."""
    yield node
    try:
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return
    for child in children:
        if child is not None:
            yield from tree(child)
