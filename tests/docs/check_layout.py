#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The layout in docs/design.md names every folder and every script.

A newcomer finds their way by that list, so a folder or a script added
without a line there is a place nobody is told of. Every folder of the
source down to two levels (window/platform, tests/keys, ...) and every
executable file outside tests/ (whose scripts testing.md lists) must be
named in the section "Layout": by its whole path in backticks, or by its
own name in a bullet nested under its folder's (`window/` then
`platform/`), or among the names a folder's bullet gives (`scripts/`:
`play`, `test`, ...).

Usage: check_layout.py SOURCE_DIR. Prints one line per folder or script
left out; exit status 1 when there is any, 77 outside a git checkout.
"""

import os
import re
import subprocess
import sys


def layout_bullets(root):
    """The bullets of the Layout section: (indent, text with its
    continuation lines)."""
    with open(os.path.join(root, "docs", "design.md"), encoding="utf-8") as f:
        text = f.read()
    section = re.search(r"^## Layout\n(.*?)^## ", text, flags=re.M | re.S)
    if not section:
        sys.exit("docs/design.md has no section 'Layout'")
    bullets = []
    for line in section.group(1).splitlines():
        bullet = re.match(r"^( *)- (.*)$", line)
        if bullet:
            bullets.append([len(bullet.group(1)), bullet.group(2)])
        elif bullets and line.strip():
            bullets[-1][1] += " " + line.strip()
    return bullets


def named_paths(bullets):
    """Every path the bullets name: a bullet's first name is taken within its
    parent's folder, the other names within the bullet's own folder (when its
    first name is one) as well as within the parent's."""
    named = set()
    folders = []  # (indent, folder) of the enclosing bullets
    for indent, text in bullets:
        while folders and folders[-1][0] >= indent:
            folders.pop()
        parent = folders[-1][1] if folders else ""
        names = [n.rstrip("*").rstrip(".") for n in re.findall(r"`([^`\s]+)`", text)]
        if not names:
            continue
        own = parent + names[0]
        named.add(own)
        for name in names[1:]:
            named.add(parent + name)
            if own.endswith("/"):
                named.add(own + name)
        if own.endswith("/"):
            folders.append((indent, own))
    return {n.rstrip("/") for n in named}


def main(root):
    listed = subprocess.run(["git", "-C", root, "ls-files", "-s"], capture_output=True, text=True)
    if listed.returncode != 0:
        print("not a git checkout: the source's own files cannot be told from others")
        return 77
    files = listed.stdout.splitlines()
    wanted = set()
    for line in files:
        mode, _, _, path = line.split(maxsplit=3)
        parts = path.split("/")
        for depth in (1, 2):
            if len(parts) > depth:
                wanted.add(("folder", "/".join(parts[:depth])))
        if mode == "100755" and parts[0] != "tests":
            wanted.add(("script", path))

    named = named_paths(layout_bullets(root))
    faults = []
    for kind, path in sorted(wanted, key=lambda w: w[1]):
        seen = path in named or (kind == "folder" and any(n.startswith(path + "/") for n in named))
        if not seen:
            faults.append(f"docs/design.md: the layout does not name the {kind} {path}")
    for fault in faults:
        print(fault)
    print(f"{len(wanted)} folders and scripts checked, {len(faults)} left out")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
