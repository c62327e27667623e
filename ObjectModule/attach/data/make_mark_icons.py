#!/usr/bin/python3
"""Draws the built-in mark pictures and writes the default mark catalogue.

The pictures are simple geometric icons drawn here (filled circles, pies,
polygons and a small pixel font), 32 x 32 pixels, anti-aliased by 4 x 4
supersampling, written as PNG with the standard library only. Run from this
folder; it rewrites Resources/marks/ and Config/marksheet_en.xml.
"""

import math
import os
import struct
import zlib

SIZE = 32
SS = 4  # supersampling per axis

FONT = {  # 3 x 5 digits
    '0': ["111", "101", "101", "101", "111"],
    '1': ["010", "110", "010", "010", "111"],
    '2': ["111", "001", "111", "100", "111"],
    '3': ["111", "001", "111", "001", "111"],
    '4': ["101", "101", "111", "001", "001"],
    '5': ["111", "100", "111", "001", "111"],
    '6': ["111", "100", "111", "101", "111"],
    '7': ["111", "001", "010", "010", "010"],
    '8': ["111", "101", "111", "101", "111"],
    '9': ["111", "101", "111", "001", "111"],
    '?': ["111", "001", "011", "000", "010"],
    '!': ["010", "010", "010", "000", "010"],
}


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0.0) for _ in range(SIZE)] for _ in range(SIZE)]

    def fill(self, inside, color):
        """Blends `color` over every pixel by the covered share of samples."""
        r, g, b = color
        for y in range(SIZE):
            for x in range(SIZE):
                hits = 0
                for sy in range(SS):
                    for sx in range(SS):
                        if inside(x + (sx + 0.5) / SS, y + (sy + 0.5) / SS):
                            hits += 1
                if not hits:
                    continue
                a = hits / (SS * SS)
                pr, pg, pb, pa = self.px[y][x]
                out = a + pa * (1 - a)
                if out <= 0:
                    continue
                mix = lambda c, p: (c * a + p * pa * (1 - a)) / out
                self.px[y][x] = (mix(r, pr), mix(g, pg), mix(b, pb), out)

    def png(self, path):
        raw = b""
        for row in self.px:
            raw += b"\x00" + b"".join(
                struct.pack("BBBB", int(round(r)), int(round(g)), int(round(b)), int(round(a * 255)))
                for r, g, b, a in row)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) \
            + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, w):
    return lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def glyph(c, ox, oy, scale):
    rows = FONT[c]
    return lambda x, y: 0 <= (x - ox) < 3 * scale and 0 <= (y - oy) < 5 * scale and \
        rows[int((y - oy) // scale)][int((x - ox) // scale)] == "1"


def pie(cx, cy, r, share):
    def inside(x, y):
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return False
        angle = math.atan2(x - cx, -(y - cy)) % (2 * math.pi)
        return angle <= share * 2 * math.pi
    return inside


def thick_line(points, w):
    def inside(x, y):
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
            if (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (w / 2) ** 2:
                return True
        return False
    return inside


WHITE = (255, 255, 255)
PRIORITY_COLORS = [(226, 62, 62), (239, 124, 40), (240, 182, 33), (92, 178, 72), (48, 160, 186),
                   (61, 118, 214), (123, 86, 201), (170, 90, 170), (120, 120, 120)]


def priority(n):
    c = Canvas()
    c.fill(circle(16, 16, 14), PRIORITY_COLORS[n - 1])
    c.fill(glyph(str(n), 12.5, 10.5, 2.2), WHITE)
    return c


def progress(step):
    c = Canvas()
    c.fill(circle(16, 16, 14), (46, 139, 87))
    c.fill(circle(16, 16, 12), WHITE)
    if step:
        c.fill(pie(16, 16, 10.5, step / 8.0), (46, 139, 87))
    return c


def face(kind):
    c = Canvas()
    c.fill(circle(16, 16, 14), (247, 196, 55))
    c.fill(circle(11, 13, 2), (60, 40, 20))
    c.fill(circle(21, 13, 2), (60, 40, 20))
    if kind == "smile":
        c.fill(lambda x, y: 9 <= x <= 23 and 18 <= y <= 24 and (x - 16) ** 2 / 49 + (y - 17) ** 2 / 49 <= 1
               and (x - 16) ** 2 / 36 + (y - 15.5) ** 2 / 36 >= 1, (60, 40, 20))
    elif kind == "sad":
        c.fill(lambda x, y: 9 <= x <= 23 and 19 <= y <= 25 and (x - 16) ** 2 / 49 + (y - 27) ** 2 / 49 <= 1
               and (x - 16) ** 2 / 36 + (y - 28.5) ** 2 / 36 >= 1, (60, 40, 20))
    elif kind == "neutral":
        c.fill(rect(10, 20, 22, 22), (60, 40, 20))
    else:  # surprised
        c.fill(ring(16, 21, 3.5, 1.5), (60, 40, 20))
    return c


def arrow(direction):
    shape = [(16, 3), (28, 15), (21, 15), (21, 29), (11, 29), (11, 15), (4, 15)]
    turns = {"up": 0, "right": 1, "down": 2, "left": 3}[direction]
    for _ in range(turns):
        shape = [(32 - y, x) for x, y in shape]
    c = Canvas()
    c.fill(polygon(shape), (61, 118, 214))
    return c


def flag(color):
    c = Canvas()
    c.fill(rect(6, 4, 8, 29), (90, 90, 90))
    c.fill(polygon([(8, 5), (27, 5), (22, 11), (27, 17), (8, 17)]), color)
    return c


def star(color):
    points = []
    for i in range(10):
        r = 14 if i % 2 == 0 else 6
        a = -math.pi / 2 + i * math.pi / 5
        points.append((16 + r * math.cos(a), 16.5 + r * math.sin(a)))
    c = Canvas()
    c.fill(polygon(points), color)
    return c


def symbol(kind):
    c = Canvas()
    if kind == "check":
        c.fill(circle(16, 16, 14), (46, 139, 87))
        c.fill(thick_line([(9, 16), (14, 21), (23, 11)], 3.5), WHITE)
    elif kind == "cross":
        c.fill(circle(16, 16, 14), (226, 62, 62))
        c.fill(thick_line([(10, 10), (22, 22)], 3.5), WHITE)
        c.fill(thick_line([(22, 10), (10, 22)], 3.5), WHITE)
    elif kind == "question":
        c.fill(circle(16, 16, 14), (61, 118, 214))
        c.fill(glyph("?", 12.5, 10.5, 2.2), WHITE)
    elif kind == "exclamation":
        c.fill(polygon([(16, 3), (30, 28), (2, 28)]), (240, 182, 33))
        c.fill(glyph("!", 12.5, 11, 2.2), (60, 40, 20))
    elif kind == "info":
        c.fill(circle(16, 16, 14), (48, 160, 186))
        c.fill(circle(16, 9.5, 2), WHITE)
        c.fill(rect(14.5, 13, 17.5, 24), WHITE)
    return c


def todo(selected):
    c = Canvas()
    c.fill(rect(5, 5, 27, 27), (110, 110, 110))
    c.fill(rect(7, 7, 25, 25), WHITE)
    if selected:
        c.fill(rect(7, 7, 25, 25), (61, 118, 214))
        c.fill(thick_line([(10, 16), (14, 20), (22, 11)], 3), WHITE)
    return c


def main():
    groups = []  # (name, display, text, resource, [(file, display, canvas)])
    groups.append(("priority", "Priority", False, False,
                   [("%d.png" % n, "Priority %d" % n, priority(n)) for n in range(1, 10)]))
    steps = ["Not started", "12.5%", "25%", "37.5%", "50%", "62.5%", "75%", "87.5%", "Done"]
    groups.append(("progress", "Progress", False, False,
                   [("%d.png" % i, steps[i], progress(i)) for i in range(9)]))
    groups.append(("face", "Faces", False, False,
                   [(k + ".png", k.capitalize(), face(k)) for k in ("smile", "neutral", "sad", "surprised")]))
    groups.append(("arrow", "Arrows", False, False,
                   [(k + ".png", k.capitalize(), arrow(k)) for k in ("up", "right", "down", "left")]))
    flags = [("red", (226, 62, 62)), ("orange", (239, 124, 40)), ("green", (92, 178, 72)),
             ("blue", (61, 118, 214)), ("purple", (123, 86, 201))]
    groups.append(("flag", "Flags", False, False,
                   [(k + ".png", k.capitalize() + " flag", flag(col)) for k, col in flags]))
    groups.append(("star", "Stars", False, False,
                   [(k + ".png", k.capitalize() + " star", star(col)) for k, col in flags]))
    groups.append(("symbol", "Symbols", False, False,
                   [(k + ".png", k.capitalize(), symbol(k))
                    for k in ("check", "cross", "question", "exclamation", "info")]))
    groups.append(("daibanGrpFuncUsed", "To-do", False, False,
                   [("todo.png", "To-do", todo(False)), ("todoSelected.png", "Done", todo(True))]))

    here = os.path.dirname(os.path.abspath(__file__))
    lines = ['<?xml version="1.0" encoding="utf-8"?>', '<MarkSheet Version="13.0.16">']
    for name, display, text, resource, marks in groups:
        lines.append('    <MarkGroup Name="%s" Display="%s" Mutex="1" Text="0" Predefine="1" Resource="0">'
                     % (name, display))
        for file_name, mark_display, canvas in marks:
            folder = "todo" if name == "daibanGrpFuncUsed" else name
            path = "/marks/%s/%s" % (folder, file_name)
            canvas.png(os.path.join(here, "Resources", path.lstrip("/")))
            mark_name = path
            if name == "daibanGrpFuncUsed":
                mark_name = "daibanFuncUsed" if file_name == "todo.png" else "daibanSelectedFuncUsed"
            lines.append('        <Mark Name="%s" Display="%s" Path="%s"/>' % (mark_name, mark_display, path))
        lines.append('    </MarkGroup>')
    lines.append('    <MarkGroup Name="resource" Display="Resources" Mutex="0" Text="1" Predefine="1" '
                 'Resource="1"/>')
    lines.append('</MarkSheet>')
    config = os.path.join(here, "Config")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "marksheet_en.xml"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
