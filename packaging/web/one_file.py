#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2027 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the page one HTML file that opens with a double-click, from a USB
stick too: the scripts it loads (Qt's loader, and the program built with
the WebAssembly inside its script) and its icon go inside it.

Usage: one_file.py PAGE_DIR OUT.html
"""

import base64
import pathlib
import re
import sys


# The page's request for the program ahead of its scripts, with its comment.
AHEAD = re.compile(r'<!-- The program is asked for and compiled at once.*?<script id="program-ahead">.*?</script>\n', re.S)


def inline_script(page, name):
    text = (page / name).read_text(encoding="utf-8")
    # Inside a <script> element, "</script" would end it.
    return "<script>\n" + text.replace("</script", "<\\/script") + "\n</script>"


def main():
    page = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])
    html = (page / "index.html").read_text(encoding="utf-8")
    for name in ("zinfarole.js", "qtloader.js"):
        tag = f'<script src="{name}"></script>'
        if tag not in html:
            sys.exit(f"one_file: the page loads no {name}")
        html = html.replace(tag, inline_script(page, name))
    # The program is inside the script: there is no file to ask for ahead.
    html, found = AHEAD.subn("", html)
    if found != 1:
        sys.exit("one_file: the page asks for no zinfarole.wasm ahead")
    icon = base64.b64encode((page / "zinfarole.png").read_bytes()).decode("ascii")
    html = html.replace('href="zinfarole.png"', f'href="data:image/png;base64,{icon}"')
    out.write_text(html, encoding="utf-8")


if __name__ == "__main__":
    main()
