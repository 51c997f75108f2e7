"""The fruit stand: five kinds of fruit (each its own shape and colour), a crate of each, the
basket that receives them, the thought bubble and the market behind. The customers are the ice
cream stand's (Art/Zuza/IceCream)."""

import math

from svgkit import (Svg, circle, ellipse, filled, n, path, polygon, rect, shade, smooth_closed, style)

FOLDER = "Art/Razuza/Delivery"
LILAC, PINK = "#b9a2e6", "#ff9ec0"
LEAF = "#69c25a"
WOOD = "#d9a066"


def _leaf(x, y, ang, size=1.0):
    a = math.radians(ang)
    tip = (x + math.cos(a) * 46 * size, y + math.sin(a) * 46 * size)
    side = (math.cos(a + math.pi / 2) * 16 * size, math.sin(a + math.pi / 2) * 16 * size)
    mid = ((x + tip[0]) / 2, (y + tip[1]) / 2)
    return path(smooth_closed([(x, y), (mid[0] + side[0], mid[1] + side[1]), tip, (mid[0] - side[0], mid[1] - side[1])]),
                **filled(LEAF, sw=6))


def apple(ox=0, oy=0, s=1.0):
    out = [path("M%s %sQ%s %s %s %s" % (n(ox + 100 * s), n(oy + 62 * s), n(ox + 96 * s), n(oy + 34 * s),
                                         n(ox + 110 * s), n(oy + 18 * s)), **style(stroke="#7a4a2e", sw=10 * s))]
    body = [(100, 60), (140, 44), (176, 70), (180, 120), (156, 168), (124, 184), (100, 176), (76, 184), (44, 168),
            (20, 120), (24, 70), (60, 44)]
    out.append(path(smooth_closed([(ox + x * s, oy + y * s) for x, y in body]), **filled("#ff5f5f", sw=9 * s)))
    out.append(ellipse(ox + 130 * s, oy + 130 * s, 34 * s, 40 * s, **style(fill=shade("#ff5f5f", -0.1), opacity=0.6)))
    out.append(ellipse(ox + 62 * s, oy + 82 * s, 16 * s, 24 * s, rot=20, **style(fill="#ffffff", opacity=0.7)))
    out.append(_leaf(ox + 108 * s, oy + 34 * s, -30, s))
    return out


def banana(ox=0, oy=0, s=1.0):
    pts = [(30, 60), (60, 120), (110, 150), (170, 140), (184, 150), (160, 176), (96, 180), (40, 144), (18, 84)]
    out = [path(smooth_closed([(ox + x * s, oy + y * s) for x, y in pts]), **filled("#ffd43b", sw=9 * s))]
    out.append(path("M%s %sQ%s %s %s %s" % (n(ox + 40 * s), n(oy + 100 * s), n(ox + 80 * s), n(oy + 156 * s),
                                             n(ox + 150 * s), n(oy + 160 * s)), **style(stroke="#e8b422", sw=8 * s)))
    out.append(rect(ox + 18 * s, oy + 44 * s, 22 * s, 26 * s, 8 * s, **filled("#8a6a3a", sw=6 * s)))
    out.append(circle(ox + 182 * s, oy + 156 * s, 8 * s, **style(fill="#8a6a3a")))
    return out


def grapes(ox=0, oy=0, s=1.0):
    out = [path("M%s %sL%s %s" % (n(ox + 100 * s), n(oy + 40 * s), n(ox + 104 * s), n(oy + 14 * s)),
                **style(stroke="#7a4a2e", sw=10 * s))]
    out.append(_leaf(ox + 104 * s, oy + 30 * s, -15, s))
    berries = [(70, 62), (100, 58), (130, 62), (56, 94), (86, 92), (116, 92), (146, 94), (70, 124), (100, 124),
               (130, 124), (86, 154), (116, 154), (100, 182)]
    for (x, y) in berries:
        out.append(circle(ox + x * s, oy + y * s, 20 * s, **filled("#9775fa", sw=6 * s)))
        out.append(circle(ox + (x - 7) * s, oy + (y - 7) * s, 5 * s, **style(fill="#ffffff", opacity=0.7)))
    return out


def pear(ox=0, oy=0, s=1.0):
    out = [path("M%s %sQ%s %s %s %s" % (n(ox + 100 * s), n(oy + 40 * s), n(ox + 98 * s), n(oy + 20 * s),
                                         n(ox + 112 * s), n(oy + 8 * s)), **style(stroke="#7a4a2e", sw=10 * s))]
    body = [(100, 36), (124, 50), (132, 86), (164, 122), (168, 160), (140, 188), (100, 194), (60, 188), (32, 160),
            (36, 122), (68, 86), (76, 50)]
    out.append(path(smooth_closed([(ox + x * s, oy + y * s) for x, y in body]), **filled("#a9e34b", sw=9 * s)))
    out.append(ellipse(ox + 126 * s, oy + 150 * s, 26 * s, 30 * s, **style(fill=shade("#a9e34b", -0.1), opacity=0.6)))
    out.append(ellipse(ox + 72 * s, oy + 128 * s, 12 * s, 20 * s, rot=15, **style(fill="#ffffff", opacity=0.6)))
    out.append(_leaf(ox + 106 * s, oy + 24 * s, -20, s * 0.9))
    return out


def orange(ox=0, oy=0, s=1.0):
    out = [circle(ox + 100 * s, oy + 110 * s, 78 * s, **filled("#ffa94d", sw=9 * s))]
    out.append(ellipse(ox + 128 * s, oy + 138 * s, 38 * s, 36 * s, **style(fill=shade("#ffa94d", -0.1), opacity=0.6)))
    for (x, y) in ((80, 90), (120, 80), (70, 130), (110, 120), (140, 110), (100, 156)):
        out.append(circle(ox + x * s, oy + y * s, 3 * s, **style(fill=shade("#ffa94d", -0.18))))
    out.append(ellipse(ox + 70 * s, oy + 80 * s, 14 * s, 20 * s, rot=30, **style(fill="#ffffff", opacity=0.6)))
    out.append(_leaf(ox + 100 * s, oy + 36 * s, -40, s))
    out.append(circle(ox + 100 * s, oy + 34 * s, 6 * s, **style(fill="#7a4a2e")))
    return out


FRUITS = {"apple": apple, "banana": banana, "grapes": grapes, "pear": pear, "orange": orange}


def fruit(name):
    s = Svg(200, 200)
    s.add(FRUITS[name]())
    return s


def container(name):
    """A wooden crate heaped with the fruit, so each crate shows at once what it holds."""
    w, h = 190, 150
    s = Svg(w, h)
    draw = FRUITS[name]
    for (x, y, sc) in ((-2, 10, 0.42), (54, 4, 0.44), (108, 10, 0.42), (24, 30, 0.44), (82, 28, 0.44)):
        s.add(draw(x, y, sc))
    s.add(rect(8, 66, w - 16, h - 74, 16, **filled(WOOD, sw=8)))
    for y in (88, 114):
        s.add(rect(18, y, w - 36, 12, 6, **style(fill=shade(WOOD, -0.15))))
    s.add(rect(8, 62, w - 16, 18, 9, **filled(shade(WOOD, 0.15), sw=6)))
    return s


def basket(front):
    w, h = 280, 190
    s = Svg(w, h)
    if not front:
        s.add(ellipse(140, 74, 120, 30, **filled("#a86a3a", sw=8)))
        s.add(ellipse(140, 78, 104, 20, **style(fill="#7a4a2e")))
        s.add(path("M40 74 Q140 -60 240 74", **style(stroke="#c98a4e", sw=16)))
        return s
    s.add(path("M20 76 L260 76 L232 176 Q140 192 48 176 Z", **filled("#d9a066", sw=9)))
    for y in (100, 126, 152):
        s.add(path("M%s %s Q140 %s %s %s" % (n(24 + (y - 76) * 0.28), n(y), n(y + 12), n(256 - (y - 76) * 0.28), n(y)),
                   **style(stroke="#b47a44", sw=7)))
    s.add(rect(12, 64, 256, 26, 13, **filled("#e7b47c", sw=8)))
    return s


def bubble():
    w, h = 640, 420
    s = Svg(w, h)
    for (x, y, r) in ((40, 400, 14), (80, 372, 22)):
        s.add(circle(x, y, r, **filled("#ffffff", sw=8)))
    pts = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        rr = 1.0 + (0.07 if k % 2 else 0)
        pts.append((320 + math.cos(a) * 296 * rr, 178 + math.sin(a) * 166 * rr))
    s.add(path(smooth_closed(pts), **filled("#ffffff", sw=10)))
    s.add(ellipse(150, 70, 40, 16, rot=-20, **style(fill="#f1eafc")))
    return s


def background():
    w, h = 2400, 1080
    s = Svg(w, h)
    g = s.linear_gradient("sky", 0, 0, 0, 700, [(0, "#bfe6ff"), (100, "#eaf7ff")])
    s.add(rect(0, 0, w, h, **style(fill=g)))
    for (x, y, r) in ((300, 160, 60), (1800, 120, 70), (1100, 200, 50)):
        s.add(ellipse(x, y, r * 1.8, r * 0.7, **style(fill="#ffffff")))
    s.add(circle(2050, 230, 70, **style(fill="#ffe066")))
    # the stall: posts, a lilac awning with scallops, a shelf of fruit
    s.add(rect(1500, 300, 26, 560, 10, **filled(WOOD, sw=6)))
    s.add(rect(2180, 300, 26, 560, 10, **filled(WOOD, sw=6)))
    for k, x in enumerate(range(1460, 2260, 100)):
        col = LILAC if k % 2 == 0 else "#ffffff"
        s.add(rect(x, 250, 100, 90, **style(fill=col)))
        s.add(path("M%s 340 A50 40 0 0 0 %s 340 Z" % (n(x), n(x + 100)), **filled(col, sw=6, stroke="#9a86c9")))
    s.add(rect(1540, 560, 640, 24, 12, **filled(WOOD, sw=6)))
    for k, x in enumerate(range(1580, 2160, 120)):
        s.add(FRUITS[["apple", "orange", "pear", "grapes", "banana"][k % 5]](x, 470, 0.45))
    # grass and a path
    s.add(path("M0 720 Q600 680 1200 720 T2400 710 L2400 1080 L0 1080 Z", **filled("#9ee08a", sw=10, stroke="#7cc46a")))
    s.add(path("M0 860 Q1200 820 2400 870 L2400 1080 L0 1080 Z", **style(fill="#f3dfb8")))
    for (x, y) in ((200, 760), (500, 790), (900, 750), (1300, 780), (2300, 770)):
        s.add(circle(x, y, 10, **style(fill=PINK)))
        s.add(circle(x + 18, y + 8, 8, **style(fill="#ffffff")))
    return s


def all_art():
    for name in FRUITS:
        yield "%s/%s" % (FOLDER, name), fruit(name)
        yield "%s/%s_container" % (FOLDER, name), container(name)
    yield FOLDER + "/basket_back", basket(False)
    yield FOLDER + "/basket_front", basket(True)
    yield FOLDER + "/bubble", bubble()
    yield FOLDER + "/background", background()
