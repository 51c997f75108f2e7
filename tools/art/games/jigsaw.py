"""The jigsaw's art: 26 pictures of the cast in different places, the piece shapes
(masks, edges) for a 3 x 2 cut, the board frame and the table behind it.

Piece shapes: the picture (PIC_W x PIC_H) is cut in COLS x ROWS cells; every
inner edge carries one round knob. Each piece's mask and edge share one canvas
of CELL + 2 MARGIN, with the cell at (MARGIN, MARGIN), so a piece object centred
on its cell lines the mask up with the picture.
"""

import math
import random

import backdrops
import cast
from svgkit import Svg, circle, ellipse, filled, group, n, path, polygon, rect, shade, style

PIC_W, PIC_H = 1200, 900
COLS, ROWS = 3, 2
CELL_W, CELL_H = PIC_W // COLS, PIC_H // ROWS
KNOB = 62                 # knob radius
NECK = 0.62 * KNOB        # half width of the knob's neck
KNOB_OFF = 0.72 * KNOB    # knob centre beyond the edge
MARGIN = 110              # room on every side of a cell for a knob
MASK_W, MASK_H = CELL_W + 2 * MARGIN, CELL_H + 2 * MARGIN

# Knob directions of the inner edges (+1: into the right / lower piece).
V_TABS = {(0, 0): 1, (1, 0): -1, (0, 1): -1, (1, 1): 1}   # (c, r): edge between column c and c+1
H_TABS = {0: 1, 1: -1, 2: 1}                               # column c: edge between row 0 and row 1

# 26 pictures: a theme and the cast in it (character, pose, x as a share of the width, scale, facing).
# Every character is the star of two, and no two share a theme and a star.
POSES = ["menu", "win0", "win1", "win2", "win3", "hello"]
SCENES = [
    ("meadow", [("Vaved", "win1", 0.36, 0.5), ("Blas", "menu", 0.68, 0.44)]),
    ("beach", [("Pingu", "win0", 0.5, 0.52)]),
    ("night", [("Zedezize", "win3", 0.5, 0.5)]),
    ("snow", [("Pingu", "win2", 0.34, 0.46), ("Leon", "menu", 0.68, 0.42)]),
    ("sunset", [("Jirafa", "menu", 0.62, 0.5), ("Direra", "win1", 0.3, 0.4)]),
    ("forest", [("Ridade", "win2", 0.4, 0.5)]),
    ("party", [("Razuza", "win0", 0.5, 0.52)]),
    ("garden", [("Dozi", "win2", 0.32, 0.44), ("Zuza", "win1", 0.68, 0.46)]),
    ("beach", [("Cebra", "win3", 0.36, 0.48), ("Mona", "win0", 0.7, 0.42)]),
    ("meadow", [("Leon", "win0", 0.5, 0.54)]),
    ("night", [("Blas", "win3", 0.34, 0.46), ("Razuza", "menu", 0.7, 0.42)]),
    ("snow", [("Zuza", "win2", 0.5, 0.52)]),
    ("forest", [("Direra", "win0", 0.3, 0.42), ("Dozi", "win1", 0.66, 0.44)]),
    ("party", [("Mona", "win2", 0.32, 0.44), ("Ridade", "win0", 0.68, 0.44)]),
    ("sunset", [("Vaved", "win3", 0.5, 0.54)]),
    ("garden", [("Cebra", "win1", 0.5, 0.52)]),
    ("meadow", [("Jirafa", "win1", 0.7, 0.5), ("Pingu", "menu", 0.3, 0.4)]),
    ("beach", [("Zedezize", "win0", 0.34, 0.46), ("Dozi", "win3", 0.7, 0.42)]),
    ("party", [("Blas", "win1", 0.5, 0.54)]),
    ("snow", [("Direra", "win3", 0.5, 0.52)]),
    ("night", [("Jirafa", "win2", 0.36, 0.46), ("Cebra", "win0", 0.7, 0.42)]),
    ("forest", [("Leon", "win1", 0.32, 0.46), ("Vaved", "menu", 0.68, 0.44)]),
    ("garden", [("Mona", "win3", 0.5, 0.52)]),
    ("sunset", [("Zuza", "win0", 0.34, 0.44), ("Razuza", "win1", 0.68, 0.46)]),
    ("meadow", [("Ridade", "win3", 0.34, 0.46), ("Zedezize", "win1", 0.68, 0.44)]),
    ("beach", [("Dozi", "menu", 0.5, 0.5)]),
]
assert len(SCENES) == 26


def picture(index):
    theme, figures = SCENES[index]
    s = Svg(PIC_W, PIC_H)
    ground = backdrops.draw(s, theme, PIC_W, PIC_H, seed=index)
    for cid, pose, fx, sc in figures:
        # the figure box is 1000 wide with feet at y 1150
        x = PIC_W * fx - 500 * sc
        y = ground + 40 - 1150 * sc
        s.add(group(cast.figure(cid, pose), transform="translate(%s %s) scale(%s)" % (n(x), n(y), n(sc))))
    return s


def _edge_points(p0, p1, nrm, tab):
    """Points of one side of a piece, from p0 to p1 (p1 left out), with a knob when tab != 0."""
    if tab == 0:
        return [p0]
    tx, ty = (p1[0] - p0[0]), (p1[1] - p0[1])
    length = math.hypot(tx, ty)
    tx, ty = tx / length, ty / length
    mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
    cx, cy = mx + nrm[0] * tab * KNOB_OFF, my + nrm[1] * tab * KNOB_OFF
    a = (mx - tx * NECK, my - ty * NECK)
    b = (mx + tx * NECK, my + ty * NECK)
    a0 = math.atan2(a[1] - cy, a[0] - cx)
    a1 = math.atan2(b[1] - cy, b[0] - cx)
    mid = math.atan2(nrm[1] * tab, nrm[0] * tab)
    # go round the far side of the knob: the way that passes the outward direction
    d = (a1 - a0) % (2 * math.pi)
    if abs(((a0 + d / 2) - mid + math.pi) % (2 * math.pi) - math.pi) > math.pi / 2:
        d -= 2 * math.pi
    pts = [p0, a]
    steps = 36
    for k in range(1, steps):
        t = a0 + d * k / steps
        pts.append((cx + KNOB * math.cos(t), cy + KNOB * math.sin(t)))
    pts.append(b)
    return pts


def piece_outline(c, r):
    """Outline of piece (column c, row r) on the mask canvas."""
    x0, y0 = MARGIN, MARGIN
    x1, y1 = x0 + CELL_W, y0 + CELL_H
    top = -H_TABS[c] if r == 1 else 0
    bottom = H_TABS[c] if r == 0 else 0
    right = V_TABS[(c, r)] if c < COLS - 1 else 0
    left = -V_TABS[(c - 1, r)] if c > 0 else 0
    pts = []
    pts += _edge_points((x0, y0), (x1, y0), (0, -1), top)
    pts += _edge_points((x1, y0), (x1, y1), (1, 0), right)
    pts += _edge_points((x1, y1), (x0, y1), (0, 1), bottom)
    pts += _edge_points((x0, y1), (x0, y0), (-1, 0), left)
    return pts


def _d(pts):
    return "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in pts) + "Z"


def mask(k):
    c, r = k % COLS, k // COLS
    s = Svg(MASK_W, MASK_H)
    s.add(path(_d(piece_outline(c, r)), **style(fill="#ffffff")))
    return s


def edge(k):
    """A soft light rim drawn over a piece, so cut lines read on any picture."""
    c, r = k % COLS, k // COLS
    s = Svg(MASK_W, MASK_H)
    d = _d(piece_outline(c, r))
    s.add(path(d, **style(stroke="#ffffff", sw=9, opacity=0.75)))
    s.add(path(d, **style(stroke="#5b4a6e", sw=3, opacity=0.35)))
    return s


BOARD_PAD = 40


def board():
    """The tray the picture is laid in: a rounded wooden frame around a sunken bed."""
    w, h = PIC_W + 2 * BOARD_PAD, PIC_H + 2 * BOARD_PAD
    s = Svg(w + 20, h + 30)
    s.add(rect(14, 26, w, h, 56, **style(fill="#2c3550", opacity=0.18)))
    s.add(rect(6, 6, w, h, 56, **filled("#f2c48d", sw=12)))
    s.add(rect(26, 22, w - 40, 34, 17, **style(fill="#ffffff", opacity=0.3)))
    s.add(rect(6 + BOARD_PAD - 8, 6 + BOARD_PAD - 8, PIC_W + 16, PIC_H + 16, 26, **filled("#fff6ea", sw=8, stroke="#d9a66b")))
    return s


def table():
    """The full-screen backdrop behind the board: a playroom wall with dots over a floor."""
    w, h = 1920, 1080
    s = Svg(w, h)
    g = s.linear_gradient("wall", 0, 0, 0, h, [(0, "#bfe6f7"), (100, "#e6f6fd")])
    s.add(rect(0, 0, w, h, **style(fill=g)))
    rng = random.Random(7)
    cols = ["#ffffff", "#ffd8e6", "#fff1b8", "#d8f5c8"]
    for row, y in enumerate(range(60, 900, 130)):
        for x in range(60 + (row % 2) * 90, w, 180):
            s.add(circle(x + rng.uniform(-8, 8), y, 22, **style(fill=cols[(row + x // 180) % 4], opacity=0.75)))
    s.add(rect(0, 900, w, 180, **style(fill="#f0c79a")))
    s.add(rect(0, 900, w, 14, **style(fill="#d9a66b")))
    for x in range(0, w, 240):
        s.add(path("M%s 914L%s 1080" % (n(x), n(x - 60)), **style(stroke="#e2b482", sw=6)))
    return s


FOLDER = "Art/Vaved/Jigsaw"


def all_art():
    for i in range(len(SCENES)):
        yield "%s/puzzle_%d" % (FOLDER, i), picture(i)
    for k in range(COLS * ROWS):
        yield "%s/piece_mask_%d" % (FOLDER, k), mask(k)
        yield "%s/piece_edge_%d" % (FOLDER, k), edge(k)
    yield FOLDER + "/board", board()
    yield FOLDER + "/background", table()
