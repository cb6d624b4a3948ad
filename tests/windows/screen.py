#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reads a window dump made by `xwd` (standard input) and prints the colour
of a pixel as "R G B" or writes the whole picture as a PNG file.

  xwd -id WINDOW -silent | screen.py pixel X Y
  xwd -id WINDOW -silent | screen.py png OUT.png
"""

import struct
import sys
import zlib


def read_xwd(data):
    fields = struct.unpack(">25I", data[:100])
    header_size = fields[0]
    width, height = fields[4], fields[5]
    byte_order = fields[7]
    bits_per_pixel = fields[11]
    bytes_per_line = fields[12]
    masks = fields[14:17]
    ncolors = fields[19]
    if bits_per_pixel != 32:
        sys.exit("screen.py: %d bits a pixel; only 32 is read" % bits_per_pixel)
    start = header_size + 12 * ncolors
    order = "<" if byte_order == 0 else ">"

    def shift(mask):
        s = 0
        while mask and not mask & 1:
            mask >>= 1
            s += 1
        return s

    shifts = [shift(m) for m in masks]

    def pixel(x, y):
        (value,) = struct.unpack_from(order + "I", data, start + y * bytes_per_line + 4 * x)
        return tuple((value & m) >> s for m, s in zip(masks, shifts))

    return width, height, pixel


def write_png(path, width, height, pixel):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def main():
    width, height, pixel = read_xwd(sys.stdin.buffer.read())
    if sys.argv[1] == "pixel":
        x, y = int(sys.argv[2]), int(sys.argv[3])
        print("%d %d %d" % pixel(x, y))
    elif sys.argv[1] == "png":
        write_png(sys.argv[2], width, height, pixel)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
