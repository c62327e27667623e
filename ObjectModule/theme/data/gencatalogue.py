#!/usr/bin/python3
"""Writes the four shape-style catalogue files of the Config folder.

Each file holds one geometry element per style, in catalogue order: the
outline of a topic, summary bracket, fishbone head or text box in values
relative to the item's box, with its reference size and text margins.

Run it from anywhere after changing an outline; the files it writes are
committed beside it:

    /usr/bin/python3 ObjectModule/theme/data/gencatalogue.py
"""

import os
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "Config")

# Kinds of relative value: a fraction of the width or height, an offset from
# the right or bottom edge, a fraction of the shorter side, or an offset of a
# fraction of the shorter side from the right or bottom edge.
W, H, WM, HM, MIN, WMMIN, HMMIN = 1, 2, 3, 4, 5, 6, 7
KAPPA = 0.5523


def coord(parent, name, kind, factor):
    e = ET.SubElement(parent, name)
    e.set("V", "0")
    e.set("B", str(kind))
    e.set("P", "%g" % factor)


class Path:
    """One sub-path: segments in relative values and its three flags."""

    def __init__(self, closed=True, no_fill=False, no_line=False):
        self.closed = closed
        self.no_fill = no_fill
        self.no_line = no_line
        self.segs = []

    def move(self, x, y):
        self.segs.append(("MoveTo", [x, y]))
        return self

    def line(self, x, y):
        self.segs.append(("LineTo", [x, y]))
        return self

    def curve(self, end_x, end_y, a_x, a_y, b_x, b_y):
        # The end point, then the two control points.
        self.segs.append(("CurveTo", [end_x, end_y, a_x, a_y, b_x, b_y]))
        return self

    def ellipse(self, cx, cy, rx, ry):
        self.segs.append(("Ellipse", [cx, cy, rx, ry]))
        return self

    def element(self, parent):
        e = ET.SubElement(parent, "Path")
        e.set("Closed", "1" if self.closed else "0")
        if self.no_fill:
            e.set("NoFill", "1")
        if self.no_line:
            e.set("NoLine", "1")
        names = {"MoveTo": "XY", "LineTo": "XY", "CurveTo": "XYABCD", "Ellipse": "XYAB"}
        for tag, values in self.segs:
            s = ET.SubElement(e, tag)
            for name, (kind, factor) in zip(names[tag], values):
                coord(s, name, kind, factor)


def x(f):
    return (W, f)


def y(f):
    return (H, f)


def right(off=0.0):
    return (WM, off)


def bottom(off=0.0):
    return (HM, off)


def polygon(points, **flags):
    p = Path(**flags)
    p.move(*points[0])
    for point in points[1:]:
        p.line(*point)
    return p


def rect(**flags):
    return polygon([(x(0), y(0)), (x(1), y(0)), (x(1), y(1)), (x(0), y(1))], **flags)


def rounded_rect(r, **flags):
    """Corners of radius r times the shorter side."""
    k = r * (1 - KAPPA)
    p = Path(**flags)
    p.move((MIN, r), y(0))
    p.line((WMMIN, r), y(0))
    p.curve(x(1), (MIN, r), (WMMIN, k), y(0), x(1), (MIN, k))
    p.line(x(1), (HMMIN, r))
    p.curve((WMMIN, r), y(1), x(1), (HMMIN, k), (WMMIN, k), y(1))
    p.line((MIN, r), y(1))
    p.curve(x(0), (HMMIN, r), (MIN, k), y(1), x(0), (HMMIN, k))
    p.line(x(0), (MIN, r))
    p.curve((MIN, r), y(0), x(0), (MIN, k), (MIN, k), y(0))
    return p


def capsule(**flags):
    return rounded_rect(0.5, **flags)


def ellipse(**flags):
    return Path(**flags).ellipse(x(0.5), y(0.5), x(0.5), y(0.5))


# An ellipse's radii always follow the width and the height (a copy of the
# segment takes them so), so a circle is an ellipse in a square box.
def circle(**flags):
    return Path(**flags).ellipse(x(0.5), y(0.5), x(0.5), y(0.5))


def underline(double=False):
    body = rect(no_line=True)
    lines = [body, polygon([(x(0), y(1)), (x(1), y(1))], closed=False, no_fill=True)]
    if double:
        lines.append(polygon([(x(0), bottom(3)), (x(1), bottom(3))], closed=False, no_fill=True))
    return lines


def side_bar():
    body = rect(no_line=True)
    bar = polygon([(x(0), y(0)), (x(0), y(1))], closed=False, no_fill=True)
    return [body, bar]


def folded_corner(fold):
    """A note with its bottom right corner folded over."""
    body = polygon([(x(0), y(0)), (x(1), y(0)), (x(1), (HMMIN, fold)), ((WMMIN, fold), y(1)), (x(0), y(1))])
    flap = polygon([(x(1), (HMMIN, fold)), ((WMMIN, fold), (HMMIN, fold)), ((WMMIN, fold), y(1))])
    return [body, flap]


def pinned_note():
    body = rect()
    pin = circle_at(0.5, 0.0, 0.04)
    return [body, pin]


def circle_at(fx, fy, r):
    return Path().ellipse(x(fx), y(fy), x(r), y(r))


def tape_note():
    body = rect()
    # The tape straddles the top edge: from above the box to inside it.
    tape = polygon([(x(0.35), y(-0.06)), (x(0.65), y(-0.06)), (x(0.65), y(0.08)), (x(0.35), y(0.08))])
    return [body, tape]


# --- Topic outlines, catalogue positions 0 to 34 ---------------------------

def topic_outlines():
    """(paths, mode, margins (l, r, t, b), size (w, h)) per position."""
    box = (6, 6, 4, 4)
    wide = (12, 12, 8, 8)
    o = []
    o.append(([rect()], 0, box, (120, 40)))                                     # 0 default: rectangle
    o.append(([rounded_rect(0.2)], 0, box, (120, 40)))                          # 1 rounded rectangle
    o.append(([ellipse()], 1, wide, (140, 60)))                                 # 2 ellipse
    o.append((underline(), 2, (2, 2, 2, 4), (100, 30)))                         # 3 underline
    o.append(([capsule()], 0, (10, 10, 4, 4), (130, 40)))                       # 4 capsule
    o.append(([polygon([(x(0.5), y(0)), (x(1), y(0.5)), (x(0.5), y(1)), (x(0), y(0.5))])],
              1, wide, (160, 70)))                                              # 5 diamond
    o.append(([polygon([((MIN, 0.3), y(0)), ((WMMIN, 0.3), y(0)), (x(1), y(0.5)),
                        ((WMMIN, 0.3), y(1)), ((MIN, 0.3), y(1)), (x(0), y(0.5))])],
              1, (14, 14, 4, 4), (140, 50)))                                    # 6 hexagon
    o.append(([polygon([((MIN, 0.3), y(0)), (x(1), y(0)), ((WMMIN, 0.3), y(1)), (x(0), y(1))])],
              1, (14, 14, 4, 4), (140, 44)))                                    # 7 parallelogram
    o.append(([polygon([((MIN, 0.25), y(0)), ((WMMIN, 0.25), y(0)), (x(1), (MIN, 0.25)),
                        (x(1), (HMMIN, 0.25)), ((WMMIN, 0.25), y(1)), ((MIN, 0.25), y(1)),
                        (x(0), (HMMIN, 0.25)), (x(0), (MIN, 0.25))])], 1, (10, 10, 4, 4), (130, 50)))  # 8 octagon
    o.append(([circle()], 1, wide, (80, 80)))                                   # 9 circle
    o.append(([polygon([((MIN, 0.3), y(0)), ((WMMIN, 0.3), y(0)), (x(1), y(1)), (x(0), y(1))])],
              1, (14, 14, 4, 4), (140, 44)))                                    # 10 trapezoid
    o.append(([polygon([(x(0), y(0)), ((WMMIN, 0.4), y(0)), (x(1), y(0.5)),
                        ((WMMIN, 0.4), y(1)), (x(0), y(1))])], 0, (6, 16, 4, 4), (140, 40)))  # 11 arrow right
    o.append(([polygon([((MIN, 0.4), y(0)), (x(1), y(0)), (x(1), y(1)), ((MIN, 0.4), y(1)),
                        (x(0), y(0.5))])], 0, (16, 6, 4, 4), (140, 40)))       # 12 arrow left
    o.append(([polygon([(x(0), y(0)), ((WMMIN, 0.4), y(0)), (x(1), y(0.5)), ((WMMIN, 0.4), y(1)),
                        (x(0), y(1)), ((MIN, 0.4), y(0.5))])], 0, (16, 16, 4, 4), (150, 40)))  # 13 chevron
    o.append((underline(double=True), 2, (2, 2, 2, 6), (100, 32)))              # 14 double underline
    o.append((side_bar(), 0, (8, 4, 4, 4), (110, 36)))                          # 15 side bar
    o.append(([rounded_rect(0.1)], 0, box, (120, 40)))                          # 16 slightly rounded
    o.append(([rect(no_line=True)], 0, box, (110, 36)))                         # 17 fill without border
    o.append(([rect(no_fill=True)], 0, box, (110, 36)))                         # 18 border without fill
    o.append(([rounded_rect(0.35)], 0, (8, 8, 4, 4), (120, 40)))                # 19 rounder rectangle
    o.append(([polygon([((MIN, 0.2), y(0)), (x(1), y(0)), (x(1), (HMMIN, 0.2)),
                        ((WMMIN, 0.2), y(1)), (x(0), y(1)), (x(0), (MIN, 0.2))])],
              0, (8, 8, 4, 4), (120, 40)))                                      # 20 cut corners
    o.append(([rect(), polygon([(x(0), (MIN, 0.2)), (x(1), (MIN, 0.2))], closed=False, no_fill=True)],
              0, (6, 6, 10, 4), (120, 48)))                                     # 21 titled box
    o.append(([rect(), rect(no_fill=True)], 0, box, (120, 40)))                 # 22 framed rectangle
    # 23 to 34 belong to style numbers 21 to 32.
    o.append(([polygon([(x(0.5), y(0)), (x(1), y(1)), (x(0), y(1))])], 1, (20, 20, 16, 4), (120, 70)))  # 23 triangle
    o.append(([polygon([(x(0.5), y(0)), (x(1), y(0.38)), (x(0.81), y(1)), (x(0.19), y(1)),
                        (x(0), y(0.38))])], 1, (16, 16, 10, 6), (120, 80)))    # 24 pentagon
    o.append(([polygon([(x(0), y(0)), (x(1), y(0)), (x(1), y(0.8)), (x(0.3), y(0.8)),
                        (x(0.15), y(1)), (x(0.15), y(0.8)), (x(0), y(0.8))])],
              0, (6, 6, 4, 14), (130, 54)))                                     # 25 speech box
    o.append(([polygon([(x(0.5), y(0)), (x(0.62), y(0.35)), (x(1), y(0.38)), (x(0.7), y(0.6)),
                        (x(0.81), y(1)), (x(0.5), y(0.76)), (x(0.19), y(1)), (x(0.3), y(0.6)),
                        (x(0), y(0.38)), (x(0.38), y(0.35))])], 1, (30, 30, 24, 20), (140, 120)))  # 26 star
    o.append(([polygon([(x(0), y(0)), (x(1), y(0)), (x(1), y(0.85)),
                        (x(0.5), y(1)), (x(0), y(0.85))])], 0, (6, 6, 4, 12), (120, 50)))  # 27 banner
    o.append(([polygon([((MIN, 0.35), y(0)), (x(1), y(0)), ((WMMIN, 0.35), y(0.5)), (x(1), y(1)),
                        ((MIN, 0.35), y(1)), (x(0), y(0.5))])], 0, (16, 16, 4, 4), (150, 40)))  # 28 ribbon
    o.append(([rounded_rect(0.5, no_line=True)], 0, (10, 10, 4, 4), (130, 40)))  # 29 capsule without border
    o.append(([ellipse(no_line=True)], 1, wide, (140, 60)))                     # 30 ellipse without border
    o.append(([ellipse(no_fill=True)], 1, wide, (140, 60)))                     # 31 ellipse outline
    o.append(([rect(), polygon([(x(0), y(0)), (x(0), y(1))], closed=False, no_fill=True),
               polygon([(x(1), y(0)), (x(1), y(1))], closed=False, no_fill=True)],
              0, (10, 10, 4, 4), (120, 40)))                                    # 32 side rules
    o.append(([polygon([(x(0), (MIN, 0.3)), ((MIN, 0.3), y(0)), (x(1), y(0)),
                        (x(1), (HMMIN, 0.3)), ((WMMIN, 0.3), y(1)), (x(0), y(1))])],
              0, (10, 10, 6, 6), (120, 44)))                                    # 33 tag
    o.append(([rounded_rect(0.2), polygon([(x(0.06), y(1)), (x(0.94), y(1))], closed=False, no_fill=True)],
              0, box, (120, 42)))                                               # 34 rounded with footer
    return o


# --- Summary brackets, style numbers from 251 ------------------------------

def summaries():
    """Brackets drawn along the right side of the summarised branches."""
    open_line = dict(closed=False, no_fill=True)
    s = []
    curly = Path(**open_line)
    curly.move(x(0), y(0))
    curly.curve(x(0.5), y(0.1), x(0.5), y(0), x(0.5), y(0.03))
    curly.line(x(0.5), y(0.4))
    curly.curve(x(1), y(0.5), x(0.5), y(0.47), x(0.75), y(0.5))
    curly.curve(x(0.5), y(0.6), x(0.75), y(0.5), x(0.5), y(0.53))
    curly.line(x(0.5), y(0.9))
    curly.curve(x(0), y(1), x(0.5), y(0.97), x(0.5), y(1))
    s.append(([curly], (20, 100)))                                              # 251 curly bracket
    s.append(([polygon([(x(0), y(0)), (x(0.6), y(0)), (x(0.6), y(1)), (x(0), y(1))], **open_line),
               polygon([(x(0.6), y(0.5)), (x(1), y(0.5))], **open_line)], (20, 100)))  # 252 square bracket
    paren = Path(**open_line)
    paren.move(x(0), y(0))
    paren.curve(x(0), y(1), x(1), y(0.2), x(1), y(0.8))
    s.append(([paren], (20, 100)))                                              # 253 round bracket
    s.append(([polygon([(x(0), y(0)), (x(1), y(0.5)), (x(0), y(1))], **open_line)], (20, 100)))  # 254 angle
    s.append(([polygon([(x(0.5), y(0)), (x(0.5), y(1))], **open_line),
               polygon([(x(0), y(0)), (x(0.5), y(0))], **open_line),
               polygon([(x(0), y(1)), (x(0.5), y(1))], **open_line)], (20, 100)))  # 255 straight with ends
    s.append(([rounded_rect(0.5, no_fill=True)], (20, 100)))                    # 256 rounded frame
    return s


# --- Fishbone heads, style numbers from 401 ---------------------------------

def fish_heads():
    """Head outlines, then the tail (in its own box) and the spine (a line)."""
    def tail_fork():
        return polygon([(x(1), y(0.5)), (x(0), y(0)), (x(0.3), y(0.5)), (x(0), y(1))])

    def tail_triangle():
        return polygon([(x(1), y(0.5)), (x(0), y(0)), (x(0), y(1))])

    def spine():
        return polygon([(x(0), y(0.5)), (x(1), y(0.5))], closed=False, no_fill=True)

    head_arc = Path()
    head_arc.move(x(0), y(0))
    head_arc.line(x(0.6), y(0))
    head_arc.curve(x(1), y(0.5), x(0.85), y(0), x(1), y(0.25))
    head_arc.curve(x(0.6), y(1), x(1), y(0.75), x(0.85), y(1))
    head_arc.line(x(0), y(1))
    pointed = polygon([(x(0), y(0)), (x(0.7), y(0)), (x(1), y(0.5)), (x(0.7), y(1)), (x(0), y(1))])
    heads = [
        ([head_arc, tail_fork(), spine()], (160, 80), (60, 90), 0.1),
        ([pointed, tail_triangle(), spine()], (160, 80), (50, 80), 0.15),
        ([rounded_rect(0.3), tail_fork(), spine()], (150, 70), (60, 90), 0.05),
        ([ellipse(), tail_triangle(), spine()], (160, 80), (50, 80), 0.1),
        ([rect(), tail_fork(), spine()], (150, 70), (60, 90), 0.0),
        ([capsule(), tail_fork(), spine()], (160, 70), (60, 90), 0.05),
    ]
    return heads


# --- Text boxes, style numbers 414 to 444 -----------------------------------

def text_boxes():
    plain = (4, 4, 4, 4)
    note = (10, 10, 10, 10)
    t = []
    t.append(([rect(no_line=True, no_fill=True)], 0, plain, (120, 40)))        # 414 bare text
    t.append(([rect()], 0, plain, (120, 40)))                                   # 415 rectangle
    t.append(([rounded_rect(0.2)], 0, plain, (120, 40)))                       # 416 rounded
    t.append(([ellipse()], 1, (12, 12, 8, 8), (140, 60)))                       # 417 ellipse
    t.append(([capsule()], 0, (10, 10, 4, 4), (130, 40)))                       # 418 capsule
    t.append((underline(), 2, (2, 2, 2, 4), (120, 30)))                         # 419 underline
    t.append((side_bar(), 0, (8, 4, 4, 4), (120, 36)))                          # 420 side bar
    t.append(([rect(no_fill=True)], 0, plain, (120, 40)))                       # 421 frame
    t.append(([rect(no_line=True)], 0, plain, (120, 40)))                       # 422 filled
    t.append(([rounded_rect(0.5, no_fill=True)], 0, (10, 10, 4, 4), (130, 40)))  # 423 capsule frame
    t.append(([rect(), polygon([(x(0), (MIN, 0.2)), (x(1), (MIN, 0.2))], closed=False, no_fill=True)],
              0, (6, 6, 10, 4), (140, 60)))                                     # 424 titled
    t.append(([polygon([(x(0), y(0)), (x(1), y(0)), (x(1), y(0.8)), (x(0.3), y(0.8)),
                        (x(0.15), y(1)), (x(0.15), y(0.8)), (x(0), y(0.8))])],
              0, (6, 6, 4, 14), (140, 60)))                                     # 425 speech box
    t.append(([polygon([((MIN, 0.2), y(0)), (x(1), y(0)), (x(1), (HMMIN, 0.2)),
                        ((WMMIN, 0.2), y(1)), (x(0), y(1)), (x(0), (MIN, 0.2))])],
              0, (8, 8, 4, 4), (120, 40)))                                      # 426 cut corners
    t.append(([rect(), rect(no_fill=True)], 0, plain, (120, 40)))               # 427 framed
    t.append((underline(double=True), 2, (2, 2, 2, 6), (120, 32)))              # 428 double underline
    t.append(([polygon([(x(0), y(0)), (x(1), y(0)), (x(1), y(0.85)),
                        (x(0.5), y(1)), (x(0), y(0.85))])], 0, (6, 6, 4, 12), (120, 50)))  # 429 banner
    t.append(([rect(), polygon([(x(0), y(0)), (x(0), y(1))], closed=False, no_fill=True),
               polygon([(x(1), y(0)), (x(1), y(1))], closed=False, no_fill=True)],
              0, (10, 10, 4, 4), (120, 40)))                                    # 430 side rules
    t.append(([rounded_rect(0.1)], 0, plain, (160, 80)))                        # 431 card
    t.append(([rounded_rect(0.1)], 0, plain, (200, 120)))                       # 432 large card
    t.append(([rect()], 0, (16, 16, 16, 16), (240, 160)))                       # 433 panel
    t.append(([circle()], 1, (14, 14, 14, 14), (90, 90)))                       # 434 circle
    t.append(([polygon([(x(0.5), y(0)), (x(1), y(0.5)), (x(0.5), y(1)), (x(0), y(0.5))])],
              1, (14, 14, 8, 8), (160, 70)))                                    # 435 diamond
    t.append(([polygon([(x(0), y(0)), ((WMMIN, 0.4), y(0)), (x(1), y(0.5)),
                        ((WMMIN, 0.4), y(1)), (x(0), y(1))])], 0, (6, 16, 4, 4), (140, 40)))  # 436 arrow
    t.append(([polygon([(x(0), (MIN, 0.3)), ((MIN, 0.3), y(0)), (x(1), y(0)),
                        (x(1), (HMMIN, 0.3)), ((WMMIN, 0.3), y(1)), (x(0), y(1))])],
              0, (10, 10, 6, 6), (120, 44)))                                    # 437 tag
    t.append(([rounded_rect(0.35)], 0, (8, 8, 4, 4), (120, 40)))                # 438 rounder
    # 439 to 444: sticky notes.
    t.append((folded_corner(0.15), 0, note, (160, 160)))                        # 439 folded note
    t.append(([rect()], 0, note, (160, 160)))                                   # 440 square note
    t.append((pinned_note(), 0, note, (160, 160)))                              # 441 pinned note
    t.append((tape_note(), 0, note, (160, 160)))                                # 442 taped note
    t.append(([rounded_rect(0.08)], 0, note, (160, 160)))                       # 443 rounded note
    t.append((folded_corner(0.25), 0, note, (200, 140)))                        # 444 wide folded note
    return t


def geometry(root, index, paths, mode=0, margins=(1, 1, 1, 1), size=(200, 100), tail=None, miter=None):
    g = ET.SubElement(root, "Geometry")
    g.set("ID", str(index))
    g.set("Mode", str(mode))
    for name, value in zip(("Left", "Right", "Top", "Bottom"), margins):
        g.set(name, "%g" % value)
    g.set("Width", "%g" % size[0])
    g.set("Height", "%g" % size[1])
    if tail:
        g.set("TailWidth", "%g" % tail[0])
        g.set("TailHeight", "%g" % tail[1])
    if miter is not None:
        g.set("Miter", "%g" % miter)
    for p in paths:
        p.element(g)


def write(name, root):
    ET.indent(root, space="    ")
    tree = ET.ElementTree(root)
    with open(os.path.join(OUT, name), "wb") as f:
        tree.write(f, encoding="utf-8", xml_declaration=True)
        f.write(b"\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    root = ET.Element("ShapeStyles")
    for i, (paths, mode, margins, size) in enumerate(topic_outlines()):
        geometry(root, i, paths, mode, margins, size)
    assert len(root) == 35
    write("ThemeShapeStyle.xml", root)

    root = ET.Element("Summaries")
    for i, (paths, size) in enumerate(summaries()):
        geometry(root, 251 + i, paths, 0, (0, 0, 0, 0), size)
    write("ThemeSummary.xml", root)

    root = ET.Element("FishBones")
    for i, (paths, size, tail, miter) in enumerate(fish_heads()):
        geometry(root, 401 + i, paths, 0, (8, 24, 4, 4), size, tail, miter)
    write("ThemeFishBone.xml", root)

    root = ET.Element("TextBoxes")
    for i, (paths, mode, margins, size) in enumerate(text_boxes()):
        geometry(root, 414 + i, paths, mode, margins, size)
    assert len(root) == 31
    write("ThemeTextBox.xml", root)


if __name__ == "__main__":
    main()
