"""The animal pictures shared by the animal pieces puzzle and order by size: thirteen characters,
one each, standing on a see-through canvas (puzzle_N), each with a matching backdrop (back_N), and
the four piece shapes (2 x 2, round knobs) the animal pieces puzzle cuts a picture with.

Pictures and backdrops share one square canvas (SIZE x SIZE), so a character laid over its backdrop
lines up without offsets. Piece shapes: each mask and edge sits on a canvas of CELL + 2 MARGIN with
the cell at (MARGIN, MARGIN), so a piece object centred on its cell lines the mask up.
"""

import math

import backdrops
import cast
from svgkit import Svg, group, n, path, rect, style

SIZE = 1000
COLS = ROWS = 2
CELL = SIZE // COLS
KNOB = 70
NECK = 0.62 * KNOB
KNOB_OFF = 0.72 * KNOB
MARGIN = 120
MASK = CELL + 2 * MARGIN

# (character, pose, backdrop theme): every character once, each on a backdrop that suits it.
PICTURES = [
    ("Vaved", "win1", "forest"),
    ("Blas", "menu", "meadow"),
    ("Ridade", "win0", "forest"),
    ("Mona", "win3", "garden"),
    ("Direra", "win1", "meadow"),
    ("Razuza", "win0", "garden"),
    ("Dozi", "win2", "beach"),
    ("Zuza", "menu", "party"),
    ("Zedezize", "win3", "night"),
    ("Cebra", "win1", "sunset"),
    ("Leon", "win0", "sunset"),
    ("Jirafa", "menu", "meadow"),
    ("Pingu", "win2", "snow"),
]
assert len(PICTURES) == 13

FIG_SCALE = 0.68  # the 1000 x 1300 figure box on the square canvas, ears inside
GROUND = 870       # feet a little below the backdrops' ground line (830)


def picture(i):
    cid, pose, _ = PICTURES[i]
    s = Svg(SIZE, SIZE)
    x = SIZE / 2 - 500 * FIG_SCALE
    y = GROUND - 1150 * FIG_SCALE
    s.add(group(cast.figure(cid, pose), transform="translate(%s %s) scale(%s)" % (n(x), n(y), n(FIG_SCALE))))
    return s


def background(i):
    _, _, theme = PICTURES[i]
    s = Svg(SIZE, SIZE)
    backdrops.draw(s, theme, SIZE, SIZE, seed=100 + i)
    return s


# Knob directions of the inner edges (+1: into the right / lower piece).
V_TABS = {0: 1, 1: -1}  # row r: edge between the two columns
H_TABS = {0: -1, 1: 1}  # column c: edge between the two rows


def _edge_points(p0, p1, nrm, tab):
    """Points of one side of a piece, from p0 to p1 (p1 left out), with a knob when tab != 0."""
    if tab == 0:
        return [p0]
    tx, ty = p1[0] - p0[0], p1[1] - p0[1]
    length = math.hypot(tx, ty)
    tx, ty = tx / length, ty / length
    mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
    cx, cy = mx + nrm[0] * tab * KNOB_OFF, my + nrm[1] * tab * KNOB_OFF
    a = (mx - tx * NECK, my - ty * NECK)
    b = (mx + tx * NECK, my + ty * NECK)
    a0 = math.atan2(a[1] - cy, a[0] - cx)
    a1 = math.atan2(b[1] - cy, b[0] - cx)
    out = math.atan2(nrm[1] * tab, nrm[0] * tab)
    d = (a1 - a0) % (2 * math.pi)
    if abs(((a0 + d / 2) - out + math.pi) % (2 * math.pi) - math.pi) > math.pi / 2:
        d -= 2 * math.pi
    pts = [p0, a]
    steps = 36
    for k in range(1, steps):
        t = a0 + d * k / steps
        pts.append((cx + KNOB * math.cos(t), cy + KNOB * math.sin(t)))
    pts.append(b)
    return pts


def piece_outline(c, r):
    x0, y0 = MARGIN, MARGIN
    x1, y1 = x0 + CELL, y0 + CELL
    top = -H_TABS[c] if r == 1 else 0
    bottom = H_TABS[c] if r == 0 else 0
    right = V_TABS[r] if c == 0 else 0
    left = -V_TABS[r] if c == 1 else 0
    pts = []
    pts += _edge_points((x0, y0), (x1, y0), (0, -1), top)
    pts += _edge_points((x1, y0), (x1, y1), (1, 0), right)
    pts += _edge_points((x1, y1), (x0, y1), (0, 1), bottom)
    pts += _edge_points((x0, y1), (x0, y0), (-1, 0), left)
    return pts


def _d(pts):
    return "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in pts) + "Z"


def mask(k):
    s = Svg(MASK, MASK)
    s.add(path(_d(piece_outline(k % COLS, k // COLS)), **style(fill="#ffffff")))
    return s


def edge(k):
    """A rim drawn over a piece, so a piece reads as one even where the animal leaves it empty."""
    s = Svg(MASK, MASK)
    d = _d(piece_outline(k % COLS, k // COLS))
    s.add(path(d, **style(stroke="#ffffff", sw=10, opacity=0.85)))
    s.add(path(d, **style(stroke="#5b4a6e", sw=3, opacity=0.4)))
    return s


def tray():
    """The frame around the backdrop on the board."""
    pad = 36
    s = Svg(SIZE + 2 * pad + 20, SIZE + 2 * pad + 30)
    w = SIZE + 2 * pad
    s.add(rect(14, 26, w, w, 60, **style(fill="#2c3550", opacity=0.18)))
    s.add(rect(6, 6, w, w, 60, **style(fill="#f7d8a8", stroke="#d9a66b", sw=12)))
    s.add(rect(28, 20, w - 44, 30, 15, **style(fill="#ffffff", opacity=0.35)))
    return s


def card_place():
    """A rounded square, tinted in the game: where a card of order by size goes."""
    s = Svg(400, 400)
    s.add(rect(10, 10, 380, 380, 48, **style(fill="#ffffff")))
    return s


def room():
    """The full-screen backdrop behind the tray: a mint wall over a wooden floor. Only bands across
    the screen: the picture is stretched to any screen shape."""
    w, h = 1920, 1080
    s = Svg(w, h)
    g = s.linear_gradient("wall", 0, 0, 0, h, [(0, "#c9f0dc"), (100, "#effbf4")])
    s.add(rect(0, 0, w, h, **style(fill=g)))
    for y, col in ((120, "#ffd6e4"), (150, "#fff1b8"), (180, "#d3ecff")):
        s.add(rect(0, y, w, 22, **style(fill=col, opacity=0.9)))
    s.add(rect(0, 900, w, 180, **style(fill="#e9c9a0")))
    s.add(rect(0, 900, w, 14, **style(fill="#d2a878")))
    s.add(rect(0, 990, w, 6, **style(fill="#dcb88c")))
    return s


FOLDER = "Art/Vaved/Puzzle"


def all_art():
    for i in range(len(PICTURES)):
        yield "%s/puzzle_%d" % (FOLDER, i), picture(i)
        yield "%s/back_%d" % (FOLDER, i), background(i)
    for k in range(COLS * ROWS):
        yield "%s/piece_mask_%d" % (FOLDER, k), mask(k)
        yield "%s/piece_edge_%d" % (FOLDER, k), edge(k)
    yield FOLDER + "/board", tray()
    yield FOLDER + "/background", room()
    yield FOLDER + "/piece_card", card_place()
