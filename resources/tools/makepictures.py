#!/usr/bin/python3
"""Draws the library's pictures into resources/sets/.

Every picture is made here from a few shapes (no outside artwork), once per
picture set: the light sets in dark strokes, the dark sets in light strokes,
the high-resolution sets at twice the size. Run it again after changing the
list below; the PNG files it writes are committed with it.

    /usr/bin/python3 resources/tools/makepictures.py
"""

import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "sets")

# set word: (high resolution, dark skin)
SETS = {
    "image32": (False, False),
    "image": (True, False),
    "wimage32": (False, True),
    "wimage": (True, True),
}

INK = {False: (0x3C, 0x3C, 0x3C), True: (0xE4, 0xE4, 0xE4)}
ACCENT = (0x1E, 0x8C, 0xF0)
WARM = (0xF0, 0x8A, 0x24)


# --- shapes: each answers whether a point of the 16-unit design grid is inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) <= width / 2


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def frame(x0, y0, x1, y1, width):
    inner = box(x0 + width, y0 + width, x1 - width, y1 - width)
    outer = box(x0, y0, x1, y1)
    return lambda x, y: outer(x, y) and not inner(x, y)


def line(x0, y0, x1, y1, width):
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (width / 2) ** 2

    return inside


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result

    return inside


# --- the pictures: path inside the set, then (colour, shape) layers; "ink" is
# the skin's stroke colour. Each entry names the sets that hold it.

LIGHT = ("image32", "image")
ALL = ("image32", "image", "wimage32", "wimage")


def plus(c):
    return [(c, ring(8, 8, 6, 1.2)), (c, line(5, 8, 11, 8, 1.4)), (c, line(8, 5, 8, 11, 1.4))]


def minus(c):
    return [(c, ring(8, 8, 6, 1.2)), (c, line(5, 8, 11, 8, 1.4))]


PICTURES = [
    # skin: ":/skin/<set>/<file>"
    ("skin/{set}/branch-open.png", ALL, lambda ink: minus(ink)),
    ("skin/{set}/branch-close.png", ALL, lambda ink: plus(ink)),
    ("skin/{set}/arrow-down.png", ALL, lambda ink: [(ink, polygon([(4, 6), (12, 6), (8, 11)]))]),
    # areas: ":/<area>/<set>/<area>/<file>"
    ("home/{set}/home/1_checkbox_default.png", ALL, lambda ink: [(ink, frame(2.5, 2.5, 13.5, 13.5, 1.2))]),
    ("home/{set}/home/1_checkbox_checked.png", ALL,
     lambda ink: [(ACCENT, box(2.5, 2.5, 13.5, 13.5)), ((255, 255, 255), line(4.8, 8.2, 7.2, 10.6, 1.6)),
                  ((255, 255, 255), line(7.2, 10.6, 11.4, 5.6, 1.6))]),
    ("home/{set}/home/1_addTheme.png", ALL, lambda ink: plus(ink)),
    ("home/{set}/home/3_moreMenu.png", ALL,
     lambda ink: [(ink, disc(4, 8, 1.3)), (ink, disc(8, 8, 1.3)), (ink, disc(12, 8, 1.3))]),
    ("backstage/{set}/backstage/new.png", ALL,
     lambda ink: [(ink, frame(3.5, 1.5, 12.5, 14.5, 1.2)), (ACCENT, line(6, 8, 10, 8, 1.4)),
                  (ACCENT, line(8, 6, 8, 10, 1.4))]),
    ("contextmenu/{set}/contextmenu/copy.png", ALL,
     lambda ink: [(ink, frame(2, 4.5, 10, 14, 1.1)), (ink, frame(6, 2, 14, 11.5, 1.1))]),
    ("dock/{set}/dock/close.png", ALL, lambda ink: [(ink, line(4, 4, 12, 12, 1.4)), (ink, line(12, 4, 4, 12, 1.4))]),
    ("fontItem/{set}/fontItem/bold.png", ALL,
     lambda ink: [(ink, frame(4, 2.5, 11, 8, 1.8)), (ink, frame(4, 8, 12, 13.5, 1.8))]),
    ("func/{set}/func/undo.png", ALL,
     lambda ink: [(ink, ring(9, 9, 4.5, 1.3)), (ink, polygon([(1.5, 9), (7, 9), (4.25, 5.5)]))]),
    ("guide/{set}/guide/next.png", ALL, lambda ink: [(ACCENT, polygon([(5, 3), (12, 8), (5, 13)]))]),
    ("map/{set}/map/collapse.png", ALL, lambda ink: minus(ACCENT)),
    ("map/{set}/map/expand.png", LIGHT, lambda ink: plus(ACCENT)),
    ("note/{set}/note/note.png", ALL,
     lambda ink: [(WARM, frame(2.5, 2.5, 13.5, 13.5, 1.2)), (WARM, line(5, 6, 11, 6, 1.1)),
                  (WARM, line(5, 9, 11, 9, 1.1)), (WARM, line(5, 12, 9, 12, 1.1))]),
    ("outline/{set}/outline/indent.png", ALL,
     lambda ink: [(ink, line(2, 3, 14, 3, 1.2)), (ink, line(6, 8, 14, 8, 1.2)), (ink, line(2, 13, 14, 13, 1.2))]),
    ("PPT/{set}/PPT/slide.png", ALL, lambda ink: [(ink, frame(1.5, 3, 14.5, 12.5, 1.2)), (ACCENT, box(4, 6, 12, 9.5))]),
    ("share/{set}/share/link.png", ALL,
     lambda ink: [(ink, ring(5.5, 10.5, 3, 1.3)), (ink, ring(10.5, 5.5, 3, 1.3)), (ink, line(6.5, 9.5, 9.5, 6.5, 1.3))]),
    ("shortbar/{set}/shortbar/pin.png", ALL,
     lambda ink: [(ink, disc(8, 5.5, 3.5)), (ink, line(8, 8, 8, 14.5, 1.3))]),
    ("slide/{set}/slide/play.png", ALL, lambda ink: [(ink, ring(8, 8, 6.3, 1.2)), (ink, polygon([(6.5, 5), (11, 8), (6.5, 11)]))]),
    ("view/{set}/view/zoom_in.png", ALL,
     lambda ink: [(ink, ring(7, 7, 4.5, 1.3)), (ink, line(10.2, 10.2, 14, 14, 1.6)), (ink, line(5, 7, 9, 7, 1.2)),
                  (ink, line(7, 5, 7, 9, 1.2))]),
    ("web/{set}/web/refresh.png", ALL,
     lambda ink: [(ink, ring(8, 8, 5, 1.3)), (ink, polygon([(10, 1.5), (14.5, 3.5), (11, 6.5)]))]),
    # light sets only
    ("cursor/{set}/cursor/move.png", LIGHT,
     lambda ink: [(ink, line(8, 1.5, 8, 14.5, 1.3)), (ink, line(1.5, 8, 14.5, 8, 1.3)),
                  (ink, polygon([(8, 0.5), (10.5, 3.5), (5.5, 3.5)])), (ink, polygon([(8, 15.5), (10.5, 12.5), (5.5, 12.5)])),
                  (ink, polygon([(0.5, 8), (3.5, 5.5), (3.5, 10.5)])), (ink, polygon([(15.5, 8), (12.5, 5.5), (12.5, 10.5)]))]),
    ("cursor/{set}/cursor/pen.png", LIGHT,
     lambda ink: [(ink, line(3, 13, 12, 4, 2.2)), (ink, polygon([(1.5, 14.5), (2.2, 11.5), (4.5, 13.8)]))]),
    ("screenshot/{set}/screenshot/rect.png", LIGHT, lambda ink: [(ink, frame(2, 3, 14, 13, 1.2))]),
    # folders directly under the set word: ":/<set>/<folder>/..."
    ("{set}/kanban/filterDialog/filter_normal.png", ALL,
     lambda ink: [(ink, polygon([(2, 3), (14, 3), (9.5, 8.5), (9.5, 13.5), (6.5, 12), (6.5, 8.5)]))]),
    ("{set}/pen/eraser.png", ALL, lambda ink: [(ink, polygon([(2, 11), (9, 4), (14, 9), (9, 14), (4, 14)]))]),
    ("image32/dock/dock_pin.png", ("image32",), lambda ink: [(ink, disc(8, 6, 3.5)), (ink, line(8, 9, 8, 14.5, 1.3))]),
]

SVG_PICTURES = [
    ("skin/{set}/tessaly.svg", ALL),
]


def render(layers, size):
    scale = 16.0 / size
    samples = 4
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0.0
            for colour, shape in layers:
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        x = (px + (sx + 0.5) / samples) * scale
                        y = (py + (sy + 0.5) / samples) * scale
                        if shape(x, y):
                            hits += 1
                cover = hits / (samples * samples)
                if cover == 0:
                    continue
                # the layer over what is below (straight alpha)
                out_a = cover + a * (1 - cover)
                r = (colour[0] * cover + r * a * (1 - cover)) / out_a
                g = (colour[1] * cover + g * a * (1 - cover)) / out_a
                b = (colour[2] * cover + b * a * (1 - cover)) / out_a
                a = out_a
            row.append((int(round(r)), int(round(g)), int(round(b)), int(round(a * 255))))
        pixels.append(row)
    return pixels


def png(pixels):
    height = len(pixels)
    width = len(pixels[0])
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def svg(ink):
    colour = "#%02x%02x%02x" % ink
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
        '  <circle cx="16" cy="16" r="5" fill="#1e8cf0"/>\n'
        '  <g stroke="%s" stroke-width="2" fill="none">\n'
        '    <path d="M21 16 H28 M11 16 H4 M16 11 V4 M16 21 V28"/>\n'
        "  </g>\n"
        "</svg>\n" % colour
    ).encode()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def main():
    for set_word, (high, dark) in SETS.items():
        ink = INK[dark]
        size = 32 if high else 16
        for pattern, sets, drawing in PICTURES:
            if set_word in sets:
                write(os.path.join(ROOT, set_word, pattern.format(set=set_word)), png(render(drawing(ink), size)))
        for pattern, sets in SVG_PICTURES:
            if set_word in sets:
                write(os.path.join(ROOT, set_word, pattern.format(set=set_word)), svg(ink))


if __name__ == "__main__":
    main()
