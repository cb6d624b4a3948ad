#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the notices of the third-party code that Qt's source carries inside
the parts the Windows program links (Core, Gui, Widgets, the Windows platform
plugin), each with its licence text, as Qt's own attribution files list them.
With --web, those of the browser program instead (its WebAssembly platform
plugin in place of the Windows one).

Usage: qt_third_party.py [--web] QT_SOURCE_DIR > Qt-terze-parti.txt
"""

import json
import pathlib
import sys

# Qt's bundled code that the static Windows build does not link: other
# platforms, modules left out, formats turned off, the build tools.
NOT_LINKED = {
    "android", "gradle", "wasm", "xcb", "VulkanMemoryAllocator", "libpsl",
    "libjpeg", "forkfd", "cocoa", "vulkan", "network", "dbus", "testlib",
}


def attributions(src, not_linked):
    for path in sorted(src.glob("src/**/qt_attribution.json")):
        parts = set(path.relative_to(src).parts)
        if parts & not_linked:
            continue
        # Qt's files hold line breaks inside strings.
        data = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            yield path.parent, entry


def main():
    args = sys.argv[1:]
    not_linked = NOT_LINKED
    if args and args[0] == "--web":
        not_linked = (NOT_LINKED - {"wasm"}) | {"windows"}
        args = args[1:]
    src = pathlib.Path(args[0])
    out = sys.stdout
    out.write("Parti di terzi incluse in Qt e collegate nel programma, con le loro licenze.\n")
    out.write("Third-party parts included in Qt and linked into the program, with their licences.\n")
    seen = set()
    for folder, entry in attributions(src, not_linked):
        key = (entry.get("Name"), entry.get("Version"))
        if key in seen:
            continue
        seen.add(key)
        out.write("\n" + "=" * 76 + "\n")
        out.write(f"{entry.get('Name', entry.get('Id'))}")
        if entry.get("Version"):
            out.write(f" {entry['Version']}")
        out.write("\n")
        if entry.get("Homepage"):
            out.write(f"{entry['Homepage']}\n")
        out.write(f"License: {entry.get('License', '')} ({entry.get('LicenseId', '')})\n")
        if entry.get("Copyright"):
            out.write("Copyright:\n")
            for line in str(entry["Copyright"]).splitlines():
                out.write(f"    {line.strip()}\n")
        files = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
        for name in filter(None, files):
            text = (folder / name).read_text(encoding="utf-8", errors="replace")
            out.write("\n" + text.rstrip() + "\n")


if __name__ == "__main__":
    main()
