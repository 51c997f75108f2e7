"""The shape sorter's art: eight shapes, each a different outline and colour, the eight holes
(the same outline sunk dark into a wooden plate), the board and the playroom behind it.

Shapes and holes share one 300 x 300 box and one outline per name, so a shape fits its hole.
"""

import math

from svgkit import Svg, circle, filled, path, polar, rect, rounded_star_path, shade, style, n

BOX = 300
C = BOX / 2
FOLDER = "Art/Zedezize/GeometricShapes"
NAMES = ["circulo", "estrella", "luna", "penta", "rombo", "triangulo", "cuadrado", "cruz"]
# one colour each from the shared set, far apart on the wheel for neighbours in play
COLOURS = {
    "circulo": "#ff6b6b", "estrella": "#ffd43b", "luna": "#9775fa", "penta": "#38d9a9",
    "rombo": "#f783ac", "triangulo": "#4dabf7", "cuadrado": "#ffa94d", "cruz": "#69db7c",
}


def _poly_path(points):
    return "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in points) + " Z"


def _rounded_poly(points, r):
    """A closed polygon with its corners rounded by radius r (quadratic corners)."""
    out = []
    k = len(points)
    for i in range(k):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % k]
        def toward(a, b, d):
            dx, dy = b[0] - a[0], b[1] - a[1]
            ln = math.hypot(dx, dy)
            return (a[0] + dx * d / ln, a[1] + dy * d / ln)
        a = toward(p1, p0, r)
        b = toward(p1, p2, r)
        out.append((a, p1, b))
    d = "M%s %s" % (n(out[0][0][0]), n(out[0][0][1]))
    for i, (a, p, b) in enumerate(out):
        if i:
            d += " L%s %s" % (n(a[0]), n(a[1]))
        d += " Q%s %s %s %s" % (n(p[0]), n(p[1]), n(b[0]), n(b[1]))
    return d + " Z"


def outline(name, scale=1.0):
    """The shape's path around the box centre; scale < 1 draws it smaller (the hole's lip)."""
    R = 118 * scale
    if name == "circulo":
        return "M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 %s 0 Z" % (n(C - R), n(C), n(R), n(R), n(2 * R), n(R), n(R), n(-2 * R))
    if name == "estrella":
        return rounded_star_path(C, C + 8 * scale, 132 * scale, 60 * scale)
    if name == "luna":
        # a fat crescent opening to the right
        r1, r2 = 120 * scale, 96 * scale
        cx2 = C + 58 * scale
        # intersection of the two circles
        d = cx2 - C
        x = (d * d + r1 * r1 - r2 * r2) / (2 * d)
        y = math.sqrt(max(r1 * r1 - x * x, 0))
        p1 = (C + x, C - y)
        p2 = (C + x, C + y)
        return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 0 1 %s %s Z" % (
            n(p1[0]), n(p1[1]), n(r1), n(r1), n(p2[0]), n(p2[1]), n(r2), n(r2), n(p1[0]), n(p1[1]))
    if name == "penta":
        return _rounded_poly([polar(C, C + 8 * scale, 128 * scale, -90 + 72 * k) for k in range(5)], 22 * scale)
    if name == "rombo":
        return _rounded_poly([(C, C - 134 * scale), (C + 100 * scale, C), (C, C + 134 * scale), (C - 100 * scale, C)],
                             20 * scale)
    if name == "triangulo":
        return _rounded_poly([(C, C - 122 * scale), (C + 132 * scale, C + 104 * scale), (C - 132 * scale, C + 104 * scale)],
                             24 * scale)
    if name == "cuadrado":
        s = 106 * scale
        return _rounded_poly([(C - s, C - s), (C + s, C - s), (C + s, C + s), (C - s, C + s)], 24 * scale)
    if name == "cruz":
        a, b = 44 * scale, 124 * scale
        return _rounded_poly([(C - a, C - b), (C + a, C - b), (C + a, C - a), (C + b, C - a), (C + b, C + a),
                              (C + a, C + a), (C + a, C + b), (C - a, C + b), (C - a, C + a), (C - b, C + a),
                              (C - b, C - a), (C - a, C - a)], 14 * scale)
    raise KeyError(name)


def shape(name):
    col = COLOURS[name]
    s = Svg(BOX, BOX)
    s.add(path(outline(name), **filled(col, sw=12)))
    # soft shine up left, one shade crescent feel down right
    s.add(path(outline(name, 0.62), **style(fill="#ffffff", opacity=0.18)))
    s.add(circle(C - 46, C - 46, 20, **style(fill="#ffffff", opacity=0.55)))
    return s


def hole(name):
    s = Svg(BOX, BOX)
    plate = "#f4d7a8"
    s.add(rect(8, 14, BOX - 16, BOX - 16, 56, **style(fill="#7a4a26", opacity=0.25)))
    s.add(rect(8, 8, BOX - 16, BOX - 16, 56, **filled(plate, sw=10)))
    s.add(path(outline(name, 1.04), **filled("#5b3a22", sw=10, stroke=shade("#5b3a22", -0.25))))
    s.add(path(outline(name, 0.86), **style(fill="#3b2414", opacity=0.55)))
    # the hole's colour rim says which shape goes in, for a child who matches by colour
    s.add(path(outline(name, 1.04), **style(fill="none", stroke=COLOURS[name], sw=8, opacity=0.9)))
    return s


BOARD_W, BOARD_H = 1400, 880


def board(part):
    """One quarter of the board (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right): the
    software renderer tears one picture this large along its diagonal, quarters it does not."""
    w, h = BOARD_W, BOARD_H
    s = Svg(w / 2, h / 2, vb_x=(part % 2) * w / 2, vb_y=(part // 2) * h / 2)
    wood = "#e2a86a"
    s.add(rect(20, 34, w - 40, h - 40, 80, **style(fill="#6e4a3a", opacity=0.2)))
    s.add(rect(20, 20, w - 40, h - 40, 80, **filled(wood, sw=14)))
    s.add(rect(70, 70, w - 140, h - 140, 50, **filled(shade(wood, 0.12), sw=8, stroke=shade(wood, -0.18))))
    for k, y in enumerate(range(130, h - 110, 90)):
        s.add(path("M110 %s Q%s %s %s %s" % (n(y), n(w / 2), n(y + (14 if k % 2 else -14)), n(w - 110), n(y)),
                   **style(stroke=shade(wood, -0.08), sw=5, fill="none", opacity=0.5)))
    # four pegs in the corners
    for x, y in ((70, 70), (w - 70, 70), (70, h - 70), (w - 70, h - 70)):
        s.add(circle(x, y, 22, **filled(shade(wood, -0.2), sw=6)))
    return s


def background():
    w, h = 1920, 1080
    s = Svg(w, h)
    g = s.linear_gradient("bg", 0, 0, 0, h, [(0, "#cdeaf7"), (100, "#eef8ee")])
    s.add(rect(0, 0, w, h, **style(fill=g)))
    s.add(rect(0, h * 0.78, w, h * 0.22, **style(fill="#d9c3a0")))
    s.add(rect(0, h * 0.78, w, 12, **style(fill="#c4a77f")))
    # small shapes scattered on the wall, faint
    for k, (x, y) in enumerate([(120, 140), (420, 90), (760, 170), (1160, 110), (1500, 160), (1800, 90),
                                (220, 520), (1720, 480), (90, 760), (1840, 720)]):
        name = NAMES[k % len(NAMES)]
        d = outline(name, 0.3)
        s.add(path(d, transform="translate(%s %s)" % (n(x - C), n(y - C)), **style(fill=COLOURS[name], opacity=0.28)))
    return s


def all_art():
    for name in NAMES:
        yield "%s/%s" % (FOLDER, name), shape(name)
        yield "%s/hole_%s" % (FOLDER, name), hole(name)
    for part in range(4):
        yield "%s/board_%d" % (FOLDER, part), board(part)
    yield FOLDER + "/background", background()
