"""The ice-cream stand: the customers (cast members, a thinking and a happy picture each, also
used by the fruit stand), the parlour wall and counter, tubs, scoops, toppings, cones and the
speech balloon.

Scoops and the cream in the tubs are drawn white with cool grey shading: the game tints them with
the flavour's colour, so one picture serves every flavour. Toppings are drawn in their own
colours over them, one kind per flavour, so flavours differ in pattern as well as colour.
"""

import math

import cast
from svgkit import (Svg, circle, ellipse, filled, n, outline_of, path, polygon, rect, rounded_star_path, shade,
                    smooth_closed, style)

FOLDER = "Art/Zuza/IceCream"
CUSTOMERS = ["Vaved", "Blas", "Ridade", "Mona", "Direra", "Dozi", "Zedezize", "Cebra", "Leon", "Pingu"]
PINK, TEAL, CREAM = "#f7b4b4", "#7fd3e0", "#fff6ec"
WHITE_LINE = "#b9b2c8"  # the scoop's outline: grey, so the tint turns it into a darker flavour

# A customer thinking of the order: one paw at the cheek, eyes open; served: paws up, a grin.
cast.POSES.setdefault("choose", dict(arms=(18, 158), legs=6, eyes="open", mouth="smile", tilt=-4))
cast.POSES.setdefault("served", dict(arms=(132, 132), legs=10, eyes="happy", mouth="grin",
                                     sparkle=[(140, 250, 40), (870, 230, 34)]))


def customer(cid, pose):
    return cast.figure_svg(cid, pose, 520)


def _scoop_shape(cx, cy, r):
    """A round scoop with a wavy lower rim, as pressed by the scoop."""
    pts = []
    for k in range(14):
        a = math.pi + k * math.pi / 13
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r * 0.92))
    for k in range(7):
        x = cx + r - k * (2 * r / 6)
        pts.append((x, cy + r * (0.42 if k % 2 == 0 else 0.6)))
    return smooth_closed(pts)


def scoop():
    s = Svg(160, 140)
    s.add(path(_scoop_shape(80, 78, 66), **filled("#ffffff", sw=7, stroke=WHITE_LINE)))
    s.add(path("M%s %sQ%s %s %s %s" % (n(36), n(104), n(80), n(122), n(126), n(104)),
               **style(stroke="#e1dcea", sw=8)))
    s.add(ellipse(104, 82, 30, 22, rot=-20, **style(fill="#e9e5f0", opacity=0.9)))
    s.add(ellipse(56, 44, 16, 10, rot=-30, **style(fill="#ffffff")))
    return s


def shine():
    s = Svg(160, 140)
    s.add(ellipse(54, 42, 20, 12, rot=-30, **style(fill="#ffffff", opacity=0.85)))
    s.add(path(rounded_star_path(126, 26, 16, 6, 4), **filled("#fffbe0", sw=4, stroke="#f0c34a")))
    s.add(path(rounded_star_path(30, 96, 10, 4, 4), **filled("#fffbe0", sw=3, stroke="#f0c34a")))
    return s


def _heart(cx, cy, r):
    return "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        n(cx), n(cy + r), n(cx - r * 1.6), n(cy), n(cx - r * 0.8), n(cy - r * 1.3), n(cx), n(cy - r * 0.45),
        n(cx + r * 0.8), n(cy - r * 1.3), n(cx + r * 1.6), n(cy), n(cx), n(cy + r))


# Places on the scoop's upper half where toppings sit (in the 160 x 140 box).
SPOTS = [(50, 40), (82, 28), (112, 42), (36, 70), (70, 60), (104, 68), (128, 84), (54, 92), (90, 90)]


def topping(kind):
    s = Svg(160, 140)
    if kind == "sprinkles":
        cols = ["#ff6b6b", "#4dabf7", "#ffd43b", "#69db7c", "#9775fa", "#ffa94d"]
        for k, (x, y) in enumerate(SPOTS):
            a = math.radians((k * 53) % 180)
            dx, dy = math.cos(a) * 9, math.sin(a) * 9
            s.add(path("M%s %sL%s %s" % (n(x - dx), n(y - dy), n(x + dx), n(y + dy)),
                       **style(stroke=cols[k % len(cols)], sw=7)))
    elif kind == "drizzle":
        d = "M18 58 Q34 38 50 56 T82 54 T114 52 T142 58"
        s.add(path(d, **style(stroke="#c9a98e", sw=16)))
        s.add(path(d, **style(stroke="#fff8ef", sw=10)))
        for x, l in ((44, 22), (96, 30)):
            s.add(path("M%s 58L%s %s" % (n(x), n(x), n(58 + l)), **style(stroke="#fff8ef", sw=10)))
    elif kind == "chips":
        for k, (x, y) in enumerate(SPOTS):
            s.add(ellipse(x, y, 7, 5.5, rot=k * 40, **filled("#5b3a29", sw=3)))
    elif kind == "stars":
        for (x, y) in SPOTS[::2]:
            s.add(path(rounded_star_path(x, y, 12, 5.5), **filled("#ffffff", sw=3.5, stroke="#e8922f")))
    elif kind == "hearts":
        for (x, y) in SPOTS[1::2] + [SPOTS[0]]:
            s.add(path(_heart(x, y, 7), **filled("#ff5c8a", sw=3)))
    return s


def cone():
    s = Svg(140, 190)
    body = [(14, 22), (126, 22), (70, 184)]
    s.add(polygon(body, **filled("#f2c27b", sw=8)))
    for k in range(1, 5):
        t = k / 5
        s.add(path("M%s %sL%s %s" % (n(14 + 56 * t * 1.8), n(22), n(70 - (1 - t) * 20), n(22 + 162 * (1 - t) * 0.9)),
                   **style(stroke="#d49a4a", sw=5)))
        s.add(path("M%s %sL%s %s" % (n(126 - 56 * t * 1.8), n(22), n(70 + (1 - t) * 20), n(22 + 162 * (1 - t) * 0.9)),
                   **style(stroke="#d49a4a", sw=5)))
    s.add(rect(8, 8, 124, 30, 14, **filled("#f5cf92", sw=8)))
    return s


def balloon():
    w, h = 320, 420
    s = Svg(w, h)
    body = [(40, 30), (160, 14), (280, 30), (306, 200), (280, 350), (236, 372), (160, 382), (84, 372), (40, 350),
            (14, 200)]
    s.add(polygon([(232, 360), (300, 412), (196, 372)], **filled("#ffffff", sw=10)))
    s.add(path(smooth_closed(body), **filled("#ffffff", sw=10)))
    s.add(polygon([(226, 352), (286, 398), (200, 364)], **style(fill="#ffffff")))
    s.add(ellipse(80, 70, 24, 12, rot=-25, **style(fill="#eef6fb")))
    return s


def tub_cream():
    s = Svg(170, 150)
    s.add(path(smooth_closed([(20, 84), (34, 46), (62, 26), (92, 20), (124, 30), (148, 52), (154, 84)]),
               **filled("#ffffff", sw=7, stroke=WHITE_LINE)))
    s.add(ellipse(114, 60, 26, 16, rot=-15, **style(fill="#e9e5f0", opacity=0.9)))
    s.add(ellipse(60, 40, 14, 8, rot=-25, **style(fill="#ffffff")))
    return s


def tub_front():
    s = Svg(170, 150)
    s.add(path("M14 74 L156 74 L144 142 Q85 150 26 142 Z", **filled("#eaf6f8", sw=8)))
    s.add(path("M20 104 L150 104 L146 122 L24 122 Z", **style(fill=TEAL)))
    s.add(rect(8, 66, 154, 22, 11, **filled("#ffffff", sw=7)))
    s.add(ellipse(40, 96, 8, 14, **style(fill="#ffffff", opacity=0.7)))
    return s


def background():
    w, h = 2400, 1080
    s = Svg(w, h)
    s.add(rect(0, 0, w, h, **style(fill="#fff3f0")))
    for k in range(0, w, 120):
        s.add(rect(k, 0, 60, h, **style(fill="#ffe6e3")))
    # a window with a sunny sky, left of the middle
    s.add(rect(330, 250, 560, 380, 40, **filled("#bfe9ff", sw=14, stroke="#e7a9a9")))
    s.add(circle(780, 330, 46, **style(fill="#ffe066")))
    s.add(ellipse(470, 380, 90, 34, **style(fill="#ffffff")))
    s.add(ellipse(560, 360, 70, 30, **style(fill="#ffffff")))
    s.add(path("M610 250 L610 630 M330 440 L890 440", **style(stroke="#e7a9a9", sw=14)))
    # shelves of cones and a big cone sign on the right
    for k, x in enumerate(range(1500, 2080, 110)):
        s.add(polygon([(x, 330), (x + 60, 330), (x + 30, 420)], **filled("#f2c27b", sw=6)))
        col = ["#f783ac", "#69db7c", "#ffd43b", "#74b9ff", "#a0673e", "#f783ac"][k % 6]
        s.add(circle(x + 30, 318, 30, **filled(col, sw=6)))
    s.add(rect(1460, 420, 680, 22, 11, **filled("#e7a9a9", sw=6)))
    # the awning: stripes with a scalloped edge
    for k, x in enumerate(range(0, w, 120)):
        s.add(rect(x, 0, 120, 150, **style(fill=PINK if k % 2 == 0 else "#ffffff")))
        s.add(path("M%s 150 A60 48 0 0 0 %s 150 Z" % (n(x), n(x + 120)),
                   **filled(PINK if k % 2 == 0 else "#ffffff", sw=8, stroke="#e39a9a")))
    s.add(rect(0, 140, w, 14, **style(fill="#e39a9a")))
    return s


def counter():
    w, h = 2400, 340
    s = Svg(w, h)
    s.add(rect(0, 40, w, h - 40, **style(fill="#fbe2e2")))
    for k, x in enumerate(range(0, w, 100)):
        s.add(rect(x + 20, 70, 60, h - 100, 30, **style(fill="#ffffff" if k % 2 else "#f9d2d2")))
    s.add(rect(0, h - 36, w, 36, **style(fill="#e7a9a9")))
    s.add(rect(0, 0, w, 56, 20, **filled(CREAM, sw=10, stroke="#d9b9a6")))
    s.add(rect(0, 40, w, 12, **style(fill="#ecd3c3")))
    return s


def all_art():
    for cid in CUSTOMERS:
        yield "%s/%s_chousing" % (FOLDER, cid), customer(cid, "choose")
        yield "%s/%s_happy" % (FOLDER, cid), customer(cid, "served")
    yield FOLDER + "/background", background()
    yield FOLDER + "/counter", counter()
    yield FOLDER + "/tub_cream", tub_cream()
    yield FOLDER + "/tub_front", tub_front()
    yield FOLDER + "/scoop", scoop()
    yield FOLDER + "/shine", shine()
    yield FOLDER + "/cone", cone()
    yield FOLDER + "/balloon", balloon()
    for kind in ("sprinkles", "drizzle", "chips", "stars", "hearts"):
        yield "%s/topping_%s" % (FOLDER, kind), topping(kind)
