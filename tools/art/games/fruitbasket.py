"""The fruit basket's art: six fruits a child tells apart by shape and colour, the basket, the
counter badge and the orchard behind them.

Fruits are 300 x 300 (shown at 150 UI units), the basket 760 x 560 with its rim's middle at 74 %
of its height from the bottom (the scene's pivot), the badge 540 x 340 with room on the right for
the number the game writes, the orchard 1920 x 1080 (the scene widens it to cover wider screens) with the grass below the basket.
"""

import math

import scenery
from svgkit import Svg, circle, ellipse, filled, n, path, polygon, rect, shade, smooth_closed, style

FOLDER = "Art/Dozi/FruitBasket"
FRUIT = 300
SW = 12


def _leaf(x, y, ang, size, col="#69c14f"):
    a = math.radians(ang)
    tip = (x + math.cos(a) * size, y + math.sin(a) * size)
    nx, ny = -math.sin(a) * size * 0.32, math.cos(a) * size * 0.32
    mid = (x + math.cos(a) * size * 0.5, y + math.sin(a) * size * 0.5)
    pts = [(x, y), (mid[0] + nx, mid[1] + ny), tip, (mid[0] - nx, mid[1] - ny)]
    return [path(smooth_closed(pts), **filled(col, sw=8)),
            path("M%s %sL%s %s" % (n(x), n(y), n(mid[0]), n(mid[1])), **style(stroke=shade(col, -0.25), sw=5))]


def _shine(x, y, rx, ry, rot=-30):
    return ellipse(x, y, rx, ry, rot=rot, **style(fill="#ffffff", opacity=0.7))


def apple():
    s = Svg(FRUIT, FRUIT)
    col = "#ff5a5a"
    body = [(150, 92), (205, 70), (258, 110), (262, 180), (225, 248), (180, 262), (150, 250), (120, 262),
            (75, 248), (38, 180), (42, 110), (95, 70)]
    s.add(path(smooth_closed(body), **filled(col)))
    s.add(ellipse(185, 190, 60, 55, **style(fill=shade(col, -0.08), opacity=0.6)))
    s.add(path("M150 95Q146 60 160 34", **style(stroke="#8a5a3a", sw=14)))
    s.add(_leaf(160, 52, -20, 70))
    s.add(_shine(95, 125, 22, 34))
    return s


def banana():
    s = Svg(FRUIT, FRUIT)
    col = "#ffd43b"
    outer = [(60, 70), (52, 150), (90, 225), (170, 262), (250, 250), (272, 232)]
    inner = [(262, 218), (190, 222), (128, 190), (96, 130), (88, 72)]
    pts = outer + inner
    s.add(path(smooth_closed(pts), **filled(col)))
    s.add(path("M80 110Q100 190 180 232", **style(stroke=shade(col, -0.2), sw=8)))
    s.add(rect(58, 44, 34, 40, 10, **filled("#8a6a3a", sw=8)))
    s.add(circle(270, 238, 12, **filled("#6b4a2a", sw=6)))
    s.add(_shine(82, 150, 10, 36, rot=-20))
    return s


def orange():
    s = Svg(FRUIT, FRUIT)
    col = "#ff9f2e"
    s.add(circle(150, 160, 112, **filled(col)))
    s.add(ellipse(180, 185, 70, 70, **style(fill=shade(col, -0.07), opacity=0.6)))
    for dx, dy in ((-40, -10), (30, 30), (-10, 60), (50, -30), (-60, 40), (10, -50)):
        s.add(circle(150 + dx, 160 + dy, 5, **style(fill=shade(col, -0.15), opacity=0.7)))
    s.add(circle(150, 52, 9, **style(fill="#5a8a3a")))
    s.add(_leaf(152, 52, -35, 62, "#5cb84a"))
    s.add(_shine(100, 115, 22, 34))
    return s


def pear():
    s = Svg(FRUIT, FRUIT)
    col = "#a9e04a"
    body = [(150, 48), (184, 66), (196, 120), (240, 180), (236, 240), (190, 272), (110, 272), (64, 240),
            (60, 180), (104, 120), (116, 66)]
    s.add(path(smooth_closed(body), **filled(col)))
    s.add(ellipse(180, 220, 48, 40, **style(fill=shade(col, -0.08), opacity=0.6)))
    s.add(path("M150 52Q150 30 140 16", **style(stroke="#8a5a3a", sw=12)))
    s.add(_leaf(146, 30, 20, 58))
    s.add(_shine(110, 180, 18, 32, rot=-15))
    return s


def strawberry():
    s = Svg(FRUIT, FRUIT)
    col = "#ff4d6d"
    body = [(150, 270), (92, 210), (56, 140), (70, 92), (150, 78), (230, 92), (244, 140), (208, 210)]
    s.add(path(smooth_closed(body), **filled(col)))
    for k in range(14):
        x = 95 + (k % 5) * 28 + (14 if (k // 5) % 2 else 0)
        y = 120 + (k // 5) * 44
        if abs(x - 150) < 100 - (y - 120) * 0.55:
            s.add(ellipse(x, y, 6, 9, **style(fill="#fff3a8")))
    s.add(polygon([(96, 94), (124, 70), (150, 96), (176, 70), (204, 94), (176, 102), (150, 118), (124, 102)],
                  **filled("#4fb04a", sw=8)))
    s.add(path("M150 86L150 52", **style(stroke="#3f8f3a", sw=12)))
    s.add(_shine(100, 140, 12, 26, rot=-20))
    return s


def grapes():
    s = Svg(FRUIT, FRUIT)
    col = "#9b6bff"
    rows = [(4, 96), (3, 146), (3, 196), (2, 244)]
    for k, (count, y) in enumerate(rows):
        w = 52
        x0 = 150 - (count - 1) * w / 2
        for i in range(count):
            x = x0 + i * w
            s.add(circle(x, y, 32, **filled(col, sw=9)))
            s.add(circle(x - 10, y - 10, 8, **style(fill="#ffffff", opacity=0.6)))
    s.add(path("M150 66Q152 40 170 22", **style(stroke="#6b4a2a", sw=12)))
    s.add(_leaf(156, 44, -160, 70, "#69c14f"))
    return s


FRUITS = [("apple", apple), ("banana", banana), ("orange", orange), ("pear", pear),
          ("strawberry", strawberry), ("grapes", grapes)]


def basket():
    w, h = 760, 560
    s = Svg(w, h)
    wood, dark = "#d9924a", "#b06a2e"
    rim_y = h * (1 - 0.74)  # the rim's middle, 74 % up from the bottom
    # the handle, behind
    s.add(path("M140 %sC150 -30 610 -30 620 %s" % (n(rim_y), n(rim_y)), **style(stroke=dark, sw=44)))
    s.add(path("M140 %sC150 -30 610 -30 620 %s" % (n(rim_y), n(rim_y)), **style(stroke=wood, sw=26)))
    # the body, widening to the rim
    body = [(60, rim_y), (700, rim_y), (640, h - 30), (120, h - 30)]
    s.add(polygon(body, **filled(wood, sw=14, stroke=dark)))
    for k in range(1, 5):
        y = rim_y + k * (h - 30 - rim_y) / 5
        t = (y - rim_y) / (h - 30 - rim_y)
        x0, x1 = 60 + 60 * t, 700 - 60 * t
        s.add(path("M%s %sL%s %s" % (n(x0 + 8), n(y), n(x1 - 8), n(y)), **style(stroke=dark, sw=8)))
    for k in range(1, 8):
        xt = 60 + k * 640 / 8
        xb = 120 + k * 520 / 8
        s.add(path("M%s %sL%s %s" % (n(xt), n(rim_y + 10), n(xb), n(h - 40)), **style(stroke=shade(wood, -0.12), sw=7)))
    # the rim in front
    s.add(rect(40, rim_y - 34, 680, 68, 34, **filled("#e8a860", sw=14, stroke=dark)))
    for x in range(80, 700, 60):
        s.add(path("M%s %sQ%s %s %s %s" % (n(x), n(rim_y - 24), n(x + 30), n(rim_y), n(x), n(rim_y + 24)),
                   **style(stroke=dark, sw=6, opacity=0.6)))
    # a green bow with a heart: Dozi's
    s.add(circle(380, rim_y + 130, 38, **filled("#7ccb5b", sw=10)))
    s.add(path("M380 %sC356 %s 346 %s 380 %sC414 %s 404 %s 380 %sZ" % (
        n(rim_y + 145), n(rim_y + 125), n(rim_y + 110), n(rim_y + 120), n(rim_y + 110), n(rim_y + 125),
        n(rim_y + 145)), **style(fill="#ffffff")))
    return s


def badge():
    w, h = 540, 340
    s = Svg(w, h)
    s.add(rect(20, 34, w - 40, h - 48, 120, **style(fill="#2c3550", opacity=0.16)))
    s.add(rect(14, 14, w - 28, h - 40, 120, **filled("#ffffff", sw=14, stroke="#7ccb5b")))
    s.add(rect(34, 34, w - 68, h - 80, 100, **filled("#f3fbe9", sw=6, stroke="#cfeab6")))
    # a small basket with an apple, on the left
    cx, cy = 150, 160
    s.add(circle(cx + 4, cy - 40, 44, **filled("#ff5a5a", sw=9)))
    s.add(path("M%s %sQ%s %s %s %s" % (n(cx + 4), n(cy - 82), n(cx), n(cy - 100), n(cx + 12), n(cy - 112)),
               **style(stroke="#8a5a3a", sw=9)))
    s.add(polygon([(cx - 86, cy - 8), (cx + 86, cy - 8), (cx + 66, cy + 84), (cx - 66, cy + 84)],
                  **filled("#d9924a", sw=10, stroke="#b06a2e")))
    s.add(rect(cx - 96, cy - 26, 192, 36, 18, **filled("#e8a860", sw=10, stroke="#b06a2e")))
    return s


def _hill(w, h, base, amp, period):
    """A wavy ground from edge to edge, closed below the picture: few points, joined by curves
    (a long polygon of many short edges rasterised torn at some sizes)."""
    step = 200
    xs = list(range(-step, w + 2 * step, step))
    pts = [(x, base + amp * math.sin(x / period)) for x in xs]
    d = "M%s %s" % (n(pts[0][0]), n(pts[0][1]))
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d += "Q%s %s %s %s" % (n(x0 + step / 2), n(y0 + (y1 - y0) / 2 + amp * 0.3), n(x1), n(y1))
    return d + "L%s %sL%s %sZ" % (n(w + 2 * step), n(h + 40), n(-step), n(h + 40))


def background():
    w, h = 1920, 1080
    s = Svg(w, h)
    g = s.linear_gradient("sky", 0, 0, 0, h * 0.8, [(0, "#8fd3f5"), (100, "#e2f6ff")])
    s.add(rect(0, 0, w, h, **style(fill=g)))
    s.add(circle(w * 0.9, h * 0.13, 70, **filled("#ffe066", sw=10)))
    for x, y, size in ((w * 0.35, h * 0.17, 230), (w * 0.66, h * 0.1, 190), (w * 0.88, h * 0.22, 210)):
        s.add(scenery.cloud(x, y, size))
    # far hills, the orchard, the near grass the basket stands on
    s.add(path(_hill(w, h, h * 0.62, 28, 260.0), **style(fill="#b6e38a")))
    for k, x in enumerate(range(150, w, 270)):
        y = h * 0.7
        s.add(scenery.tree(x, y, 1.15, "#84cc60"))
        for dx, dy in ((-50, -150), (40, -185), (10, -120), (60, -130)):
            s.add(circle(x + dx * 1.15, y + dy * 1.15, 12, **filled(["#ff5a5a", "#ff9f2e", "#ffd43b"][k % 3], sw=5)))
    base = h - 190
    s.add(path(_hill(w, h, base, 12, 140.0), **filled("#8fd36b", sw=10, stroke="#6fb24f")))
    for k, x in enumerate(range(50, w, 140)):
        s.add(scenery.flower(x, h - 40 - 30 * (k % 2), ["#ff8fa3", "#ffd43b", "#ffffff", "#b197fc"][k % 4], 1.2))
    return s


def all_art():
    for name, make in FRUITS:
        yield "%s/%s" % (FOLDER, name), make()
    yield FOLDER + "/basket", basket()
    yield FOLDER + "/badge", badge()
    yield FOLDER + "/background", background()
