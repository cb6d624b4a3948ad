#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The zinfarole developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Draws the program's pictures and writes them as XPM files.

The pictures are kept as code rather than as hand-edited bitmaps so that a
change to one of them can be reviewed as a diff and redrawn identically on
any machine.  Run it from anywhere; the .xpm and .png files land next to
this script.

Every shape is a signed distance function (negative inside).  Each pixel is
sampled on a small grid and takes the colour of whichever shape owns most of
the samples, so edges come out crisp and the palette stays exactly the
colours named here, which keeps the small icons within 16 colours.

Each picture is drawn a second time on a grid of twice the pixels, as
NAME@2x.xpm, which Qt shows in its place on a screen of twice the density:
the same drawing with edges as sharp as at 1x, not the 1x pixels enlarged.
"""

import binascii
import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

SUBSAMPLES = 5  # per axis; odd, so a pixel split down the middle is not a tie
FAR = 1e9


# ---------------------------------------------------------------- shapes


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Not an exact distance, but close enough near the edge, which is all the
    # outline and coverage tests look at.
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return f


def polygon(pts):
    pts = [(float(px), float(py)) for px, py in pts]
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    bounds = box(min(xs), min(ys), max(xs), max(ys))
    n = len(pts)

    def f(x, y):
        # Far from the bounding box the exact answer never matters, and the
        # exact answer is the slow part.
        b = bounds(x, y)
        if b > 3.0:
            return b
        d = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[j]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = (wx * ex + wy * ey) / (ex * ex + ey * ey)
            t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
            dx, dy = wx - ex * t, wy - ey * t
            d = min(d, dx * dx + dy * dy)
            c1 = y >= ay
            c2 = y < by
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(d)

    return f


def segment(x0, y0, x1, y1, half_width):
    ex, ey = x1 - x0, y1 - y0
    ll = ex * ex + ey * ey or 1e-12

    def f(x, y):
        wx, wy = x - x0, y - y0
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / ll))
        return math.hypot(wx - ex * t, wy - ey * t) - half_width

    return f


def polyline(pts, half_width):
    return union(*[segment(a[0], a[1], b[0], b[1], half_width)
                   for a, b in zip(pts, pts[1:])])


def arc_points(cx, cy, r, a0, a1, steps=24):
    """Points along a circle; angles in degrees, counter-clockwise on screen
    (0 = right, 90 = up), so pictures can be reasoned about like a clock."""
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((cx + r * math.cos(a), cy - r * math.sin(a)))
    return out


def arc(cx, cy, r, a0, a1, half_width):
    return polyline(arc_points(cx, cy, r, a0, a1), half_width)


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grow(shape, d):
    return lambda x, y: shape(x, y) - d


# ---------------------------------------------------------------- colours


def mix(c0, c1, t):
    a = [int(c0[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(round(p + (q - p) * t) for p, q in zip(a, b))


def lit(cx, cy, r, light, base, dark, steps):
    """Round-object shading lit from the upper left, in a few flat bands so
    the palette stays small and the bands read as cartoon shading."""
    lx, ly = cx - 0.45 * r, cy - 0.5 * r

    def paint(x, y):
        t = math.hypot(x - lx, y - ly) / (1.55 * r)
        t = max(0.0, min(1.0, t))
        band = min(steps - 1, int(t * steps))
        t = band / (steps - 1.0)
        if t < 0.5:
            return mix(light, base, t * 2.0)
        return mix(base, dark, (t - 0.5) * 2.0)

    return paint


# ---------------------------------------------------------------- canvas


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.layers = []
        self.rim = None

    def outline(self, colour, width=1):
        """Give the silhouette drawn so far a rim exactly `width` pixels
        thick.  At 16x16 a drawn ring of that thickness breaks up on the
        diagonals, so the rim is worked out on the finished pixels instead.
        Shapes added afterwards are details and are left alone by it."""
        self.rim = (colour, width, len(self.layers))

    def add(self, shape, paint, cover=0.5):
        """Paint `shape` over what is already there.  A thin detail (an eye,
        a clock hand) may ask for a lower `cover`, so it claims a pixel it
        only partly crosses instead of vanishing at small sizes."""
        self.layers.append((shape, paint, cover))

    def render(self, scale=1):
        """The picture's pixels; at `scale` 2 it is drawn afresh on a grid of
        twice the pixels, for screens of twice the density, with its rim as
        thick as at 1x to the eye."""
        n = SUBSAMPLES
        offsets = [(i + 0.5) / n for i in range(n)]
        total = float(n * n)
        rows = []
        for py in range(self.height * scale):
            row = []
            for px in range(self.width * scale):
                counts = {}
                for oy in offsets:
                    for ox in offsets:
                        x, y = (px + ox) / scale, (py + oy) / scale
                        owner = -1
                        for k in range(len(self.layers) - 1, -1, -1):
                            if self.layers[k][0](x, y) <= 0.0:
                                owner = k
                                break
                        counts[owner] = counts.get(owner, 0) + 1
                row.append(self._colour(counts, total, (px + 0.5) / scale,
                                        (py + 0.5) / scale))
            rows.append(row)
        if self.rim:
            self._apply_rim(rows, scale)
        return [[colour for colour, _ in row] for row in rows]

    def render_smooth(self, size):
        """The same picture at `size` pixels across, for the places that want
        a larger icon than the window's (software centres, menus at high
        resolution).  At that size there are colours to spare, so edges are
        blended by coverage instead of snapped, and the result carries alpha.
        The thin-detail `cover` and the pixel rim are tools of the small
        sizes and play no part here."""
        if self.rim:
            raise ValueError("a picture with a pixel rim has no smooth form")
        scale = size / float(self.width)
        n = 4
        offsets = [(i + 0.5) / n for i in range(n)]
        total = float(n * n)
        rows = []
        for py in range(round(self.height * scale)):
            row = []
            for px in range(size):
                r = g = b = 0
                opaque = 0
                for oy in offsets:
                    for ox in offsets:
                        x, y = (px + ox) / scale, (py + oy) / scale
                        for k in range(len(self.layers) - 1, -1, -1):
                            shape, paint, _ = self.layers[k]
                            if shape(x, y) <= 0.0:
                                c = paint(x, y) if callable(paint) else paint
                                r += int(c[1:3], 16)
                                g += int(c[3:5], 16)
                                b += int(c[5:7], 16)
                                opaque += 1
                                break
                if opaque:
                    row.append((round(r / opaque), round(g / opaque),
                                round(b / opaque), round(255 * opaque / total)))
                else:
                    row.append((0, 0, 0, 0))
            rows.append(row)
        return rows

    def _apply_rim(self, pixels, scale):
        colour, width, before = self.rim
        width *= scale
        rows = [[c for c, _ in row] for row in pixels]
        w, h = len(pixels[0]), len(pixels)
        # Breadth-first steps inward from the transparent surroundings (the
        # picture's border counts as surroundings).
        depth = [[None] * w for _ in range(h)]
        frontier = []
        for y in range(h):
            for x in range(w):
                if rows[y][x] is None:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if not (0 <= nx < w and 0 <= ny < h) or rows[ny][nx] is None:
                        depth[y][x] = 1
                        frontier.append((x, y))
                        break
        for d in range(2, width + 1):
            nxt = []
            for x, y in frontier:
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if (0 <= nx < w and 0 <= ny < h and rows[ny][nx] is not None
                            and depth[ny][nx] is None):
                        depth[ny][nx] = d
                        nxt.append((nx, ny))
            frontier = nxt
        for y in range(h):
            for x in range(w):
                if depth[y][x] is not None and pixels[y][x][1] < before:
                    pixels[y][x] = (colour, pixels[y][x][1])

    def _colour(self, counts, total, x, y):
        chosen = None
        for k in sorted(counts, reverse=True):
            if k >= 0 and counts[k] / total >= self.layers[k][2]:
                chosen = k
                break
        if chosen is None:
            best = max(counts.values())
            chosen = max(k for k, c in counts.items() if c == best)
        if chosen < 0:
            return None, -1
        paint = self.layers[chosen][1]
        return (paint(x, y) if callable(paint) else paint), chosen


# ---------------------------------------------------------------- XPM output

# '"' and '\\' would need escaping inside the C string; ' ' is kept for None
# so transparent areas are easy to spot when reading the file.
SYMBOLS = "".join(chr(c) for c in range(33, 127) if chr(c) not in '"\\')


def write_xpm(name, rows, max_colours):
    height = len(rows)
    width = len(rows[0])
    colours = []
    seen = set()
    for row in rows:
        for c in row:
            if c not in seen:
                seen.add(c)
                colours.append(c)
    # None first, then the rest in a fixed order so reruns are byte-identical.
    colours.sort(key=lambda c: (c is not None, c or ""))
    if len(colours) > max_colours:
        sys.exit("%s: %d colours, limit %d" % (name, len(colours), max_colours))

    per_pixel = 1 if len(colours) <= len(SYMBOLS) + 1 else 2
    if per_pixel == 1:
        codes = [" "] + list(SYMBOLS)
    else:
        codes = ["  "] + [a + b for a in SYMBOLS for b in SYMBOLS]
    key = {}
    i = 0
    for c in colours:
        if c is None:
            key[c] = codes[0]
        else:
            i += 1
            key[c] = codes[i]

    ident = name.replace(".", "_").replace("@", "_")
    lines = ["/* XPM */", "static const char *const %s[] = {" % ident]
    lines.append('"%d %d %d %d",' % (width, height, len(colours), per_pixel))
    for c in colours:
        lines.append('"%s c %s",' % (key[c], "None" if c is None else c))
    for r, row in enumerate(rows):
        end = "," if r < height - 1 else ""
        lines.append('"%s"%s' % ("".join(key[c] for c in row), end))
    lines.append("};")
    with open(os.path.join(HERE, name), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")
    return width, height, len(colours)


def png_bytes(rows):
    """RGBA PNG with no time or text chunks, so reruns are byte-identical."""
    height = len(rows)
    width = len(rows[0])
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return (struct.pack(">I", len(data)) + body
                + struct.pack(">I", binascii.crc32(body) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def write_png(name, rows):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png_bytes(rows))
    return len(rows[0]), len(rows)


def rgba(rows):
    """Palette pixels (colour names, None for transparent) as RGBA."""
    return [[(0, 0, 0, 0) if c is None else
             (int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16), 255)
             for c in row] for row in rows]


# ---------------------------------------------------------------- ICO output


def ico_bitmap(rows):
    """One image of an icon file as Windows has always read them: a 32-bit
    bitmap, bottom-up, followed by its AND mask (set where nothing shows, for
    the programs that still look at it)."""
    height = len(rows)
    width = len(rows[0])
    xor = bytearray()
    mask = bytearray()
    mask_stride = ((width + 31) // 32) * 4
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (r, g, b, a) in enumerate(row):
            xor += bytes((b, g, r, a))
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    return header + bytes(xor) + bytes(mask)


def write_ico(name, images):
    """A Windows icon file holding `images` (RGBA rows), smallest first.  The
    256-pixel image is stored as PNG, as Windows expects of that size; the
    rest as bitmaps, which every reader of icon files understands."""
    directory = struct.pack("<HHH", 0, 1, len(images))
    entries = b""
    data = b""
    offset = len(directory) + 16 * len(images)
    for rows in images:
        width, height = len(rows[0]), len(rows)
        image = png_bytes(rows) if width >= 256 else ico_bitmap(rows)
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0,
                               1, 32, len(image), offset)
        data += image
        offset += len(image)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(directory + entries + data)


# ---------------------------------------------------------------- pictures

INK = "#3A2408"          # outlines on the faces: a warm dark brown, not black
FACE = "#FFD21F"
FACE_SHADE = "#F0A800"
EYE = "#1E1208"
WHITE = "#FFFFFF"
MOUTH_RED = "#D4202A"
TONGUE = "#FF7A8A"


def cells(*spans):
    """Whole-pixel rectangles, given as (x, y, width, height).  At 16x16 the
    small features are placed pixel by pixel, because any fractional shape
    that small comes out lopsided."""
    return union(*[box(x, y, x + w, y + h) for x, y, w, h in spans])


def button_face(size, mouth):
    """The face on the 'next' button.  The three states share everything but
    the mouth, so the button looks like one character changing expression."""
    if size <= 16:
        return small_button_face(mouth)
    c = Canvas(32, 32)
    c.add(circle(16.0, 16.0, 15.5), INK)
    c.add(circle(16.0, 16.0, 14.2), FACE)
    # A crescent of shade on the lower right gives the face some roundness
    # while costing only one extra colour.
    c.add(subtract(circle(16.0, 16.0, 14.2), circle(14.4, 14.2, 14.0)),
          FACE_SHADE)
    c.add(ellipse(11.0, 12.0, 2.2, 3.2), EYE)
    c.add(ellipse(21.0, 12.0, 2.2, 3.2), EYE)
    c.add(cells((11, 10, 2, 2), (21, 10, 2, 2)), WHITE)
    if mouth == "smile":
        c.add(arc(16.0, 15.0, 8.0, 205, 335, 1.15), INK, cover=0.4)
    elif mouth == "straight":
        c.add(segment(10.5, 21.5, 21.5, 21.5, 1.1), INK, cover=0.4)
    else:
        # An open D-shaped mouth: flat top edge, round bottom.
        bowl = intersect(box(7.0, 17.0, 25.0, 28.0),
                         ellipse(16.0, 17.0, 8.5, 9.0))
        c.add(grow(bowl, 1.1), INK)
        c.add(bowl, MOUTH_RED)
        c.add(intersect(bowl, box(8.0, 17.0, 24.0, 19.0)), WHITE)
        c.add(intersect(bowl, ellipse(16.0, 26.5, 4.8, 3.2)), TONGUE)
    return c


def small_button_face(mouth):
    c = Canvas(16, 16)
    c.add(circle(8.0, 8.0, 8.0), FACE)
    c.add(subtract(circle(8.0, 8.0, 8.0), circle(7.0, 7.0, 7.6)), FACE_SHADE)
    c.outline(INK)
    c.add(cells((5, 4, 2, 3), (9, 4, 2, 3)), EYE)
    if mouth == "smile":
        c.add(cells((3, 9, 1, 1), (12, 9, 1, 1), (4, 10, 1, 1), (11, 10, 1, 1),
                    (5, 11, 6, 1)), INK)
    elif mouth == "straight":
        c.add(cells((5, 10, 6, 1)), INK)
    else:
        c.add(cells((4, 8, 8, 1), (4, 9, 1, 2), (11, 9, 1, 2),
                    (5, 11, 1, 1), (10, 11, 1, 1), (6, 12, 4, 1)), INK)
        c.add(cells((5, 9, 6, 1)), WHITE)
        c.add(cells((5, 10, 6, 1), (6, 11, 4, 1)), MOUTH_RED)
    return c


def pointer_face():
    """The mouse pointer.  Its hot spot is the middle of the picture, so the
    face is centred exactly and kept a little smaller than the cell to leave
    the thing under the pointer partly visible around it."""
    c = Canvas(32, 32)
    cx = cy = 16.0
    r = 13.0
    c.add(circle(cx, cy, r + 1.2), INK)
    c.add(circle(cx, cy, r), lit(cx, cy, r, "#FFF27A", FACE, "#E89400", 5))
    c.add(ellipse(8.6, 19.0, 2.6, 1.6), "#FF9C6A")
    c.add(ellipse(23.4, 19.0, 2.6, 1.6), "#FF9C6A")
    c.add(ellipse(12.0, 13.0, 2.1, 3.2), EYE)
    c.add(ellipse(20.0, 13.0, 2.1, 3.2), EYE)
    c.add(cells((12, 11, 1, 2), (20, 11, 1, 2)), WHITE)
    c.add(arc(16.0, 15.0, 7.2, 210, 330, 1.1), INK, cover=0.4)
    return c


def program_icon():
    """A globe held inside three chasing arrows: the drill is about looking
    after the planet, and the arrows say 'round again'."""
    c = Canvas(32, 32)
    cx = cy = 16.0

    # Arrows first, so the globe's rim sits cleanly over the arrow heads'
    # inner corners.
    r_mid, half, head_out, head_in = 11.6, 1.5, 1.8, 2.4
    arrows = []
    for k in range(3):
        start = 100 + 120 * k
        head_at = start - 68
        tip_at = head_at - 30
        body = polygon(arc_points(cx, cy, r_mid + half, start, head_at, 16)
                       + arc_points(cx, cy, r_mid - half, head_at, start, 16))
        bx0, by0 = arc_points(cx, cy, r_mid - half - head_in, head_at, head_at, 1)[0]
        bx1, by1 = arc_points(cx, cy, r_mid + half + head_out, head_at, head_at, 1)[0]
        tx, ty = arc_points(cx, cy, r_mid, tip_at, tip_at, 1)[0]
        head = polygon([(bx0, by0), (bx1, by1), (tx, ty)])
        arrows.append(union(body, head))
    all_arrows = union(*arrows)
    c.add(grow(all_arrows, 0.9), "#0E4A12")
    c.add(all_arrows, "#3CB94A")
    c.add(grow(all_arrows, -1.1), "#6FD65A")

    g = 7.2
    sea = circle(cx, cy, g)
    c.add(circle(cx, cy, g + 1.0), "#0B2A66")
    c.add(sea, lit(cx, cy, g, "#8FD0FF", "#2C7BE0", "#123F99", 5))
    land = union(
        # a tall continent on the left
        polygon([(9.0, 10.5), (12.5, 9.0), (14.5, 10.5), (13.5, 13.0),
                 (12.0, 14.0), (13.5, 16.5), (13.0, 19.5), (11.5, 22.5),
                 (10.5, 21.0), (10.5, 17.5), (8.5, 15.0)]),
        # a broader one on the right
        polygon([(16.5, 10.0), (19.0, 8.5), (22.0, 9.5), (24.5, 12.0),
                 (23.0, 13.0), (21.0, 13.0), (22.0, 15.5), (21.0, 19.0),
                 (19.0, 21.0), (18.0, 18.0), (16.5, 15.5), (17.5, 13.0)]),
        # an island at the bottom right
        ellipse(21.5, 21.8, 1.6, 1.0),
    )
    c.add(intersect(land, sea), lit(cx, cy, g, "#B8F07A", "#4CB83A", "#1E6E22", 5))
    c.add(ellipse(12.2, 11.0, 1.6, 1.0), "#DDF2FF")
    return c


def floppy():
    """A cartoon diskette.  Only the upper part is on show in the window, so
    the shutter and the label's face are in the top 55 rows; the legs below
    are a bonus for when more of it is shown."""
    c = Canvas(55, 69)
    ink = "#101830"
    x0, y0, x1, y1 = 2.0, 1.0, 53.0, 55.0
    notch = 5.0

    # Legs and shoes, drawn first so the body sits over their tops.
    for lx in (17.0, 38.0):
        c.add(segment(lx, 52.0, lx, 63.0, 2.3), ink)
        c.add(segment(lx, 52.0, lx, 63.0, 1.2), "#F4E2C4")
        c.add(ellipse(lx + 2.5, 65.0, 6.0, 3.0), ink)
        c.add(ellipse(lx + 2.5, 64.8, 4.8, 2.0), "#C8242C")
        c.add(ellipse(lx + 1.0, 64.0, 1.6, 0.7), "#FF8A8A")

    outline = polygon([(x0, y0 + 1.5), (x0 + 1.5, y0), (x1 - notch, y0),
                       (x1, y0 + notch), (x1, y1 - 1.5), (x1 - 1.5, y1),
                       (x0 + 1.5, y1), (x0, y1 - 1.5)])
    body = grow(outline, -1.2)
    c.add(outline, ink)
    c.add(body, lit(27.5, 24.0, 30.0, "#5C8AF0", "#2456C8", "#143A8E", 4))

    # Metal shutter with its slot window; the slot shows the dark disk inside.
    sx0, sx1, sy0, sy1 = 14.0, 41.0, 1.0, 20.0
    c.add(box(sx0 - 1.0, sy0, sx1 + 1.0, sy1 + 1.0, 1.0), ink)
    c.add(box(sx0, sy0 + 0.8, sx1, sy1, 0.6),
          lambda x, y: "#E6E9EE" if x < 20.0 else
          "#C4C9D2" if x < 33.0 else "#A4AAB6")
    c.add(box(30.0, 4.0, 36.0, 17.0, 0.5), ink)
    c.add(box(31.0, 5.0, 35.0, 16.0, 0.3), "#3A3A44")
    c.add(box(16.0, 4.0, 18.0, 17.0), "#F6F8FB")

    # Write-protect hole and the tiny index hole, bottom corners.
    c.add(box(4.0, 47.0, 8.0, 51.0, 0.5), ink)
    c.add(box(47.0, 47.0, 51.0, 51.0, 0.5), ink)

    # The label, with a face, so the disk reads as a character.
    lx0, ly0, lx1, ly1 = 11.0, 25.0, 44.0, 53.0
    c.add(box(lx0 - 1.0, ly0 - 1.0, lx1 + 1.0, ly1 + 0.5, 1.5), ink)
    c.add(box(lx0, ly0, lx1, ly1, 1.2), "#FFF8E6")
    c.add(box(lx0, ly0, lx1, ly0 + 3.0, 1.0), "#E84A3C")
    c.add(box(lx0, ly0 + 2.5, lx1, ly0 + 3.0), "#E84A3C")

    for ex in (19.0, 36.0):
        c.add(ellipse(ex, 36.5, 3.6, 4.6), ink)
        c.add(ellipse(ex, 36.5, 2.6, 3.6), WHITE)
        c.add(ellipse(ex + 0.8, 37.5, 1.7, 2.3), "#10206A")
        c.add(circle(ex + 1.4, 36.5, 0.6), WHITE)
    c.add(ellipse(15.0, 44.0, 2.0, 1.2), "#FFB4A8")
    c.add(ellipse(40.0, 44.0, 2.0, 1.2), "#FFB4A8")
    grin = intersect(box(19.0, 43.0, 36.0, 51.0), ellipse(27.5, 43.0, 7.5, 6.8))
    c.add(grow(grin, 1.0), ink)
    c.add(grin, MOUTH_RED)
    c.add(intersect(grin, ellipse(27.5, 50.0, 4.2, 2.6)), TONGUE)
    c.add(intersect(grin, box(19.0, 43.0, 36.0, 44.6)), WHITE)
    return c


def exit_sign(size):
    """The no-entry sign: it means 'stop here' to every pupil without words."""
    c = Canvas(size, size)
    h = size / 2.0
    c.add(circle(h, h, h), "#E0141E")
    if size <= 16:
        c.add(cells((3, 6, 10, 4)), WHITE)
        c.outline("#8A0C14")
    else:
        c.add(subtract(circle(h, h, h), circle(h - 1.5, h - 1.5, h - 1.0)),
              "#B80E18")
        c.add(box(5.0, 13.0, 27.0, 19.0, 0.8), WHITE)
        c.outline("#7A0A10", 2)
    return c


def stopwatch(size):
    """The time-limit indicator: a stopwatch rather than a wall clock, since
    the drill times each round."""
    case = "#2A2E36"
    metal = "#9AA2AE"
    metal_light = "#D8DDE4"
    metal_dark = "#6C7480"
    dial = "#FFFFFF"
    red = "#D81E28"
    if size <= 16:
        c = Canvas(16, 16)
        # Centred on a pixel, not between two, so the hands can be one
        # pixel wide and still start from the middle.
        cx, cy = 8.5, 9.5
        c.add(circle(cx, cy, 6.9), metal)
        c.add(circle(cx, cy, 5.3), dial)
        c.outline(case)
        c.add(cells((6, 0, 5, 1), (7, 1, 3, 1), (8, 2, 1, 1)), case)
        c.add(cells((7, 0, 3, 1)), metal)
        c.add(cells((12, 3, 1, 1), (13, 2, 1, 1)), case)
        c.add(cells((8, 5, 1, 5)), case)
        c.add(cells((9, 10, 1, 1), (10, 11, 1, 1)), red)
        c.add(cells((12, 9, 1, 1), (4, 9, 1, 1), (8, 13, 1, 1)), metal_dark)
        return c

    c = Canvas(32, 32)
    cx, cy, r = 16.0, 18.0, 13.5
    # Crown and stem on top, a lap button off to the side.
    c.add(box(12.0, 0.0, 20.0, 4.0, 1.0), metal_light)
    c.add(box(14.0, 3.0, 18.0, 7.0), metal)
    c.add(segment(24.5, 6.8, 27.2, 4.1, 1.9), metal)
    c.add(circle(cx, cy, r + 0.3), lit(cx, cy, r, metal_light, metal, metal_dark, 3))
    c.add(circle(cx, cy, r - 2.6), case)
    c.add(circle(cx, cy, r - 3.6), dial)
    c.outline(case)
    # Hour marks, the quarters as bars and the rest as dots, so the dial
    # reads at a glance without crowding the hands.
    for hour in range(12):
        a = math.radians(90 - 30 * hour)
        if hour % 3 == 0:
            ri, ro = 6.6, 9.2
            c.add(segment(cx + ri * math.cos(a), cy - ri * math.sin(a),
                          cx + ro * math.cos(a), cy - ro * math.sin(a), 0.8),
                  case, cover=0.35)
        else:
            rr = 8.4
            c.add(circle(cx + rr * math.cos(a), cy - rr * math.sin(a), 0.7),
                  metal_dark, cover=0.3)
    c.add(segment(cx, cy, cx, cy - 7.0, 1.0), case, cover=0.4)
    c.add(segment(cx - 1.7, cy - 1.0, cx + 6.9, cy + 4.0, 0.6), red, cover=0.35)
    c.add(circle(cx, cy, 1.6), red)
    return c


# ---------------------------------------------------------------- main

PICTURES = [
    ("tavola_icon_32.xpm", program_icon, 256),
    ("pointer_face_32.xpm", pointer_face, 256),
    ("floppy_55x69.xpm", floppy, 256),
    ("next_normal_32.xpm", lambda: button_face(32, "smile"), 16),
    ("next_normal_16.xpm", lambda: button_face(16, "smile"), 16),
    ("next_disabled_32.xpm", lambda: button_face(32, "straight"), 16),
    ("next_disabled_16.xpm", lambda: button_face(16, "straight"), 16),
    ("next_pressed_32.xpm", lambda: button_face(32, "laugh"), 16),
    ("next_pressed_16.xpm", lambda: button_face(16, "laugh"), 16),
    ("exit_32.xpm", lambda: exit_sign(32), 16),
    ("exit_16.xpm", lambda: exit_sign(16), 16),
    ("clock_32.xpm", lambda: stopwatch(32), 16),
    ("clock_16.xpm", lambda: stopwatch(16), 16),
]

# The program's icon as desktops and software centres want it, next to the
# 32 x 32 window icon: the same drawing, larger, with smoothed edges.
LARGE_ICONS = [
    ("tavola_icon_64.png", program_icon, 64),
    ("tavola_icon_128.png", program_icon, 128),
    ("tavola_icon_256.png", program_icon, 256),
]

# The program's icon again as the Windows program's own icon, at every size
# Windows asks for, from the small title-bar icon to the large tiles.  The
# 32-pixel image is the window icon's very pixels.
ICO = ("tavola_icon.ico", program_icon, (16, 24, 32, 48, 64, 128, 256))


def at_2x(name):
    """The name Qt looks for beside `name` on a screen of twice the density."""
    stem, dot, suffix = name.rpartition(".")
    return stem + "@2x" + dot + suffix


def main():
    only = set(sys.argv[1:])
    # The 16-pixel pictures need no drawing of their own at 2x: on such a
    # screen they are shown from the 32-pixel drawing (see pictures.qrc).
    for name, draw, limit in PICTURES:
        for scale, out in ((1, name), (2, at_2x(name))):
            if scale == 2 and name.endswith("_16.xpm"):
                continue
            if only and name not in only and out not in only:
                continue
            w, h, n = write_xpm(out, draw().render(scale), limit)
            print("%-24s %3dx%-3d %3d colours" % (out, w, h, n))
    smooth = {}
    for name, draw, size in LARGE_ICONS:
        if only and name not in only:
            continue
        smooth[size] = draw().render_smooth(size)
        w, h = write_png(name, smooth[size])
        print("%-24s %dx%d" % (name, w, h))
    name, draw, sizes = ICO
    if not only or name in only:
        images = []
        for size in sizes:
            if size == 32:
                images.append(rgba(draw().render()))
            else:
                if size not in smooth:
                    smooth[size] = draw().render_smooth(size)
                images.append(smooth[size])
        write_ico(name, images)
        print("%-24s %s" % (name, ", ".join(str(s) for s in sizes)))


if __name__ == "__main__":
    main()
