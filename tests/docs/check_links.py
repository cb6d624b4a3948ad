#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The README and the pages under docs/ point only at what exists.

Every relative link and picture must name a file of the source, and a link
to a heading must find that heading, as GitHub names its anchors. Every
script the pages tell the reader to run (./scripts/..., bench/..., .ci/...)
must be there and executable, so that a page cannot send anyone to a
command that a move or a rename has taken away.

Usage: check_links.py SOURCE_DIR. Prints one line per fault; exit status 1
when there is any.
"""

import os
import re
import sys


def anchor(heading):
    """GitHub's anchor for a heading: lower case, punctuation dropped
    (letters with accents kept), blanks as hyphens."""
    text = re.sub(r"`", "", heading.strip().lower())
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def without_code_blocks(text):
    return re.sub(r"^(    |\t).*$", "", re.sub(r"```.*?```", "", text, flags=re.S), flags=re.M)


def main(root):
    pages = ["README.md"] + sorted(
        os.path.join("docs", name) for name in os.listdir(os.path.join(root, "docs")) if name.endswith(".md")
    )
    anchors = {}
    for page in pages:
        with open(os.path.join(root, page), encoding="utf-8") as f:
            text = without_code_blocks(f.read())
        anchors[page] = {anchor(h) for h in re.findall(r"^#+ (.*)$", text, flags=re.M)}

    faults = []
    for page in pages:
        with open(os.path.join(root, page), encoding="utf-8") as f:
            # What a reader sees: comments are notes for the page's writers.
            text = re.sub(r"<!--.*?-->", "", f.read(), flags=re.S)
        for match in re.finditer(r"\]\(([^)\s]+)\)|<img [^>]*src=\"([^\"]+)\"", text):
            target = match.group(1) or match.group(2)
            if re.match(r"[a-z]+:", target):
                continue
            path, _, fragment = target.partition("#")
            linked = os.path.normpath(os.path.join(os.path.dirname(page), path)) if path else page
            if not os.path.exists(os.path.join(root, linked)):
                faults.append(f"{page}: links to {target}, which does not exist")
            elif fragment and linked.endswith(".md") and fragment not in anchors.get(linked, set()):
                faults.append(f"{page}: links to {target}, but {linked} has no such heading")
        for match in re.finditer(r"(?<![\w/.-])(?:\./)?((?:scripts|bench|\.ci)/[\w.-]+)", text):
            script = match.group(1)
            full = os.path.join(root, script)
            if not os.path.exists(full):
                faults.append(f"{page}: names {script}, which does not exist")
            elif os.path.isfile(full) and not script.endswith((".sh", ".cpp", ".txt")) \
                    and not os.access(full, os.X_OK):
                faults.append(f"{page}: tells the reader to run {script}, which is not executable")

    for fault in faults:
        print(fault)
    print(f"{len(pages)} pages checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
