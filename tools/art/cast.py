"""The cast: thirteen characters composed from shared parts.

Sections: palettes, shared parts (eyes, mouths, cheeks, limbs, union),
species heads, tails, bodies, poses, whole figures, idle animations.

Design box of every full figure: x 0..1000, y -100..1200, feet on y = 1150,
head centre at (500, 470). Head-local coordinates put the head centre at 0,0.
"""

import math

from svgkit import (Svg, circle, crescent, ellipse, filled, group, n, outline_of, path,
                    polygon, rounded_star_path, shade, smooth_closed, smooth_open, style)

SW = 12  # outline width in design units (about 5 px on a menu figure)
EYE = "#3a2d4a"  # dark plum, never black
MOUTH_IN = "#8a3550"
TONGUE = "#ff8fa3"
BLUSH = "#ff8fa3"
STAR = "#ffd447"
HEAD_C = (500, 470)

# --- palettes ----------------------------------------------------------------
# main: the body; light: belly, muzzle, inner parts; accent: the one signature
# colour (ears, bow, beak, scarf...); extra: species detail (stripes, paws...).
# win: the two ray colours of the win popup.

PALETTES = {
    "Blas": dict(animal="elephant", main="#8fa8d6", light="#d3def1", accent="#f5a3c0",
                 extra="#f4f7fc", win=("#8fa8d6", "#f5a3c0")),
    "Vaved": dict(animal="fox", main="#f28c38", light="#fff3e3", accent="#fff3e3",
                  extra="#6e4a3a", win=("#f28c38", "#ffd27a")),
    "Ridade": dict(animal="monkey", main="#a0673e", light="#f4cfa6", accent="#7fc45a",
                   extra="#f4cfa6", win=("#a0673e", "#7fc45a")),
    "Mona": dict(animal="monkey", main="#c98a5e", light="#fbdcc0", accent="#ff6fa8",
                 extra="#fbdcc0", win=("#ff6fa8", "#c98a5e")),
    "Direra": dict(animal="duckling", main="#ffd84d", light="#fff0a8", accent="#ff9b3d",
                   extra="#ff7fb0", win=("#ffd84d", "#7ec8f0")),
    "Razuza": dict(animal="rabbit", main="#b9a2e6", light="#f1eafc", accent="#ff9ec0",
                   extra="#ffffff", win=("#b9a2e6", "#ff9ec0")),
    "Dozi": dict(animal="frog", main="#7ccb5b", light="#dff5b8", accent="#ff8fa3",
                 extra="#5aa63e", win=("#7ccb5b", "#ffd447")),
    "Zuza": dict(animal="cat", main="#f7b4b4", light="#fff3ea", accent="#ff8fa8",
                 extra="#e8939a", win=("#f4a6a6", "#7fd3e0")),
    "Zedezize": dict(animal="owl", main="#5fbcc4", light="#fff4d6", accent="#ffa53d",
                     extra="#3f98a3", win=("#5fbcc4", "#ffa53d")),
    "Cebra": dict(animal="zebra", main="#fbfbfd", light="#e6d6e2", accent="#4a4160",
                  extra="#4a4160", win=("#8b7fb8", "#e6d6e2")),
    "Leon": dict(animal="lion", main="#f5c451", light="#fff0c8", accent="#e5743a",
                 extra="#b8652e", win=("#f5c451", "#e5743a")),
    "Jirafa": dict(animal="giraffe", main="#fbd66e", light="#fff3cc", accent="#d98a3a",
                   extra="#a8612b", win=("#fbd66e", "#d98a3a")),
    "Pingu": dict(animal="penguin", main="#41568a", light="#fbfdff", accent="#ff9b3d",
                  extra="#ef5b5b", win=("#41568a", "#7ec8f0")),
}

CAST = list(PALETTES.keys())
FEMALE = {"Mona", "Direra", "Zuza", "Razuza"}


# --- shared parts ------------------------------------------------------------


def union(shapes, fill, sw=SW, stroke=None):
    """Several overlapping shapes read as one: outlines first, then plain fills on top."""
    stroke = stroke or outline_of(fill)
    out = [s(style(fill=fill, stroke=stroke, sw=sw)) for s in shapes]
    out += [s(style(fill=fill)) for s in shapes]
    return out


def shade_of(cx, cy, rx, ry, fill, dx=None, dy=None, amount=-0.12):
    """The single soft shade of a round part: a crescent on the lower right."""
    dx = -rx * 0.22 if dx is None else dx
    dy = -ry * 0.26 if dy is None else dy
    p = crescent(cx, cy, rx, ry, dx, dy, inset=SW / 2)
    if not p:
        return ""
    return path(smooth_closed(p[::3]) if len(p) > 30 else "M" + " ".join("%s %s" % (n(x), n(y)) for x, y in p) + "Z",
                **style(fill=shade(fill, amount)))


def taper(points, w0, w1):
    """Closed outline of a centreline whose width goes from w0 to w1: trunks, tails, stripes."""
    k = len(points)
    left, right = [], []
    for i, (x, y) in enumerate(points):
        a = points[max(0, i - 1)]
        b = points[min(k - 1, i + 1)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty) or 1
        nx, ny = -ty / ln, tx / ln
        w = (w0 + (w1 - w0) * i / (k - 1)) / 2
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    ex, ey = points[-1][0] - points[-2][0], points[-1][1] - points[-2][1]
    ln = math.hypot(ex, ey) or 1
    tip = (points[-1][0] + ex / ln * w1 * 0.45, points[-1][1] + ey / ln * w1 * 0.45)
    sx, sy = points[0][0] - points[1][0], points[0][1] - points[1][1]
    ln = math.hypot(sx, sy) or 1
    base = (points[0][0] + sx / ln * w0 * 0.45, points[0][1] + sy / ln * w0 * 0.45)
    return smooth_closed([base] + left + [tip] + right[::-1])


def eye(x, y, rx, ry, state, lashes=False, side=1):
    """Big friendly eye: plum oval, one big and one small highlight; or a happy arc."""
    out = []
    if state == "open":
        out.append(ellipse(x, y, rx, ry, **style(fill=EYE)))
        out.append(ellipse(x + rx * 0.28, y - ry * 0.34, rx * 0.36, ry * 0.3, **style(fill="#ffffff")))
        out.append(circle(x - rx * 0.32, y + ry * 0.36, rx * 0.16, **style(fill="#ffffff")))
        if lashes:
            for k in range(3):
                a = math.radians(-150 + k * 28) if side < 0 else math.radians(-30 - k * 28)
                x0, y0 = x + rx * 0.95 * math.cos(a), y + ry * 0.95 * math.sin(a)
                x1, y1 = x + (rx + 26) * math.cos(a), y + (ry + 24) * math.sin(a)
                out.append(path("M%s %sL%s %s" % (n(x0), n(y0), n(x1), n(y1)),
                                **style(stroke=EYE, sw=10)))
    elif state == "happy":
        out.append(path("M%s %sQ%s %s %s %s" % (n(x - rx), n(y + ry * 0.25), n(x), n(y - ry * 1.05),
                                                 n(x + rx), n(y + ry * 0.25)), **style(stroke=EYE, sw=17)))
    else:  # closed: relaxed blink
        out.append(path("M%s %sQ%s %s %s %s" % (n(x - rx), n(y), n(x), n(y + ry * 0.7), n(x + rx), n(y)),
                        **style(stroke=EYE, sw=15)))
        if lashes:
            out.append(path("M%s %sL%s %s" % (n(x + side * rx * 0.95), n(y + 4), n(x + side * (rx + 22)), n(y - 12)),
                            **style(stroke=EYE, sw=9)))
    return out


def eyes(p, st, lashes):
    ex, ey, rx, ry = p
    left = "open" if st == "wink" else st
    right = "happy" if st == "wink" else st
    return eye(-ex, ey, rx, ry, left, lashes, -1) + eye(ex, ey, rx, ry, right, lashes, 1)


def cheeks(x, y, rx=44, ry=27):
    return [ellipse(-x, y, rx, ry, **style(fill=BLUSH, opacity=0.5)),
            ellipse(x, y, rx, ry, **style(fill=BLUSH, opacity=0.5))]


def mouth(x, y, w, kind, color):
    """Simple smile arc, or an open grin with a tongue."""
    if kind == "grin":
        h = w * 0.62
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            n(x - w / 2), n(y), n(x), n(y - h * 0.12), n(x + w / 2), n(y),
            n(x + w * 0.48), n(y + h * 1.25), n(x - w / 2), n(y))
        tongue = ellipse(x, y + h * 0.55, w * 0.24, h * 0.26, **style(fill=TONGUE))
        return [path(d, **style(fill=MOUTH_IN, stroke=color, sw=10)), tongue,
                path(d, **style(stroke=color, sw=10))]
    h = w * 0.34
    return [path("M%s %sQ%s %s %s %s" % (n(x - w / 2), n(y), n(x), n(y + h * 2), n(x + w / 2), n(y)),
                 **style(stroke=color, sw=12))]


def limb(x0, y0, x1, y1, width, fill, bend=0.0):
    """A rounded limb: darker wide stroke under a fill stroke, so it has the house outline."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = x1 - x0, y1 - y0
    ln = math.hypot(dx, dy) or 1
    cx, cy = mx - dy / ln * bend, my + dx / ln * bend
    d = "M%s %sQ%s %s %s %s" % (n(x0), n(y0), n(cx), n(cy), n(x1), n(y1))
    return [path(d, **style(stroke=outline_of(fill), sw=width + SW)),
            path(d, **style(stroke=fill, sw=width - SW))]


# --- species heads -----------------------------------------------------------
# Each returns (back, head, front): drawn behind the head, the head itself, and
# over it. Coordinates are head-local.

STD_EYES = (95, -15, 40, 50)


def _face_common(p, fe, lashes, mouth_at, mouth_w, mouth_col, cheek_at=(170, 70), eye_p=STD_EYES):
    out = eyes(eye_p, fe["eyes"], lashes)
    out += cheeks(*cheek_at)
    if mouth_at is not None:
        out += mouth(mouth_at[0], mouth_at[1], mouth_w, fe["mouth"], mouth_col)
    return out


def head_elephant(p, fe, lashes):
    m, a = p["main"], p["accent"]
    back = []
    for s in (-1, 1):
        back.append(ellipse(s * 245, 10, 165, 185, rot=s * 14, **filled(m)))
        back.append(ellipse(s * 262, 18, 108, 130, rot=s * 14, **style(fill=a)))
    head = [ellipse(0, 0, 250, 232, **filled(m)), shade_of(0, 0, 250, 232, m)]
    # a few curls of hair on top
    for dx, s in ((-30, -1), (0, 0), (30, 1)):
        head.append(path("M%s -222Q%s -290 %s -270" % (n(dx), n(dx + s * 18 - 8), n(dx + s * 30 + 14)),
                         **style(stroke=outline_of(m), sw=12)))
    front = _face_common(p, fe, lashes, None, 0, None, cheek_at=(175, 55), eye_p=(100, -45, 38, 48))
    trunk = [(0, 10), (-6, 90), (0, 160), (25, 215), (70, 232), (105, 210)]
    front.append(path(taper(trunk, 120, 62), **filled(m)))
    for y in (95, 130, 165):
        front.append(path("M%s %sQ0 %s %s %s" % (n(-38), n(y), n(y + 14), n(38), n(y)),
                          **style(stroke=outline_of(m), sw=8, opacity=0.6)))
    front += mouth(-105, 118, 70, fe["mouth"], outline_of(m))
    return back, head, front


def head_fox(p, fe, lashes):
    m, l = p["main"], p["light"]
    back = []
    for s in (-1, 1):
        ear = [(s * 245, -95), (s * 215, -250), (s * 190, -385), (s * 120, -300), (s * 55, -215)]
        back.append(path(smooth_closed(ear), **filled(m)))
        inner = [(s * 200, -150), (s * 185, -255), (s * 178, -325), (s * 130, -265), (s * 95, -205)]
        back.append(path(smooth_closed(inner), **style(fill=l)))
    outline = [(0, -238), (150, -215), (245, -120), (275, 5), (300, 85), (215, 140), (110, 200), (0, 218),
               (-110, 200), (-215, 140), (-300, 85), (-275, 5), (-245, -120), (-150, -215)]
    head = [path(smooth_closed(outline), **filled(m)), shade_of(0, -10, 270, 225, m, amount=-0.08)]
    mask = [(0, 20), (95, 25), (185, 45), (292, 86), (210, 138), (108, 196), (0, 212), (-108, 196),
            (-210, 138), (-292, 86), (-185, 45), (-95, 25)]
    head.append(path(smooth_closed(mask), **style(fill=l)))
    front = _face_common(p, fe, lashes, (0, 128), 92, outline_of(l), cheek_at=(180, 92), eye_p=(98, -45, 40, 50))
    front.append(ellipse(0, 62, 38, 27, **style(fill=EYE)))
    front.append(ellipse(-11, 54, 12, 7, **style(fill="#ffffff", opacity=0.8)))
    return back, head, front


def _monkey_face(p, fe, lashes, female):
    m, l = p["main"], p["light"]
    back = []
    for s in (-1, 1):
        back.append(circle(s * 250, 20, 82, **filled(m)))
        back.append(circle(s * 250, 20, 50, **style(fill=l)))
    head = [circle(0, 0, 240, **filled(m)), shade_of(0, 0, 240, 240, m, amount=-0.1)]
    if female:
        head.append(path("M-10 -236C-60 -300 10 -330 30 -290C45 -262 20 -250 10 -262",
                         **style(stroke=outline_of(m), sw=14)))
    else:
        for dx in (-40, 0, 40):
            head.append(path("M%s -232Q%s -300 %s -285" % (n(dx), n(dx - 10), n(dx + 25)),
                             **style(stroke=outline_of(m), sw=14)))
    face = [lambda s: circle(-88, -22, 112, **s), lambda s: circle(88, -22, 112, **s),
            lambda s: ellipse(0, 98, 168, 112, **s)]
    head += union(face, l, sw=10)
    front = _face_common(p, fe, lashes, (0, 135), 112, outline_of(l), cheek_at=(150, 95), eye_p=(88, -25, 40, 50))
    front.append(ellipse(-20, 60, 10, 13, **style(fill=outline_of(l))))
    front.append(ellipse(20, 60, 10, 13, **style(fill=outline_of(l))))
    if female:
        a = p["accent"]
        bow = [lambda s: path(smooth_closed([(150, -230), (60, -300), (40, -220), (80, -165)]), **s),
               lambda s: path(smooth_closed([(150, -230), (245, -290), (260, -205), (215, -160)]), **s)]
        front += union(bow, a)
        front.append(circle(150, -225, 34, **filled(a)))
    return back, head, front


def head_monkey(p, fe, lashes):
    return _monkey_face(p, fe, lashes, female=False)


def head_monkey_f(p, fe, lashes):
    return _monkey_face(p, fe, lashes, female=True)


def _beak(x, y, w, kind, col, tongue=True):
    """A flat duck-like beak; open when grinning."""
    out = []
    if kind == "grin":
        out.append(ellipse(x, y + 40, w * 0.4, 48, **style(fill=MOUTH_IN, stroke=outline_of(col), sw=10)))
        if tongue:
            out.append(ellipse(x, y + 58, w * 0.2, 16, **style(fill=TONGUE)))
        out.append(ellipse(x, y + 86, w * 0.42, 22, **filled(col, sw=10)))
        out.append(ellipse(x, y - 10, w * 0.52, 36, **filled(col, sw=10)))
    else:
        out.append(ellipse(x, y + 24, w * 0.46, 30, **filled(col, sw=10)))
        out.append(ellipse(x, y, w * 0.52, 38, **filled(col, sw=10)))
        out.append(path("M%s %sQ%s %s %s %s" % (n(x - w * 0.3), n(y + 22), n(x), n(y + 38), n(x + w * 0.3), n(y + 22)),
                        **style(stroke=outline_of(col), sw=8)))
    out.append(ellipse(x - w * 0.16, y - 12, 8, 5, **style(fill=outline_of(col))))
    out.append(ellipse(x + w * 0.16, y - 12, 8, 5, **style(fill=outline_of(col))))
    return out


def head_duckling(p, fe, lashes):
    m, a, e = p["main"], p["accent"], p["extra"]
    back = []
    tuft = [lambda s: path(taper([(0, -225), (-8, -280), (-40, -320)], 48, 22), **s),
            lambda s: path(taper([(10, -225), (20, -290), (5, -345)], 50, 24), **s),
            lambda s: path(taper([(20, -225), (50, -275), (80, -300)], 44, 20), **s)]
    back += union(tuft, m)
    head = [circle(0, 0, 242, **filled(m)), shade_of(0, 0, 242, 242, m, amount=-0.07)]
    front = eyes((92, -40, 40, 50), fe["eyes"], lashes)
    front += cheeks(165, 55)
    front += _beak(0, 70, 230, fe["mouth"], a)
    if lashes:  # a little flower over the ear
        for k in range(5):
            x, y = 160 + 42 * math.cos(math.radians(72 * k - 90)), -170 + 42 * math.sin(math.radians(72 * k - 90))
            front.append(circle(x, y, 30, **filled(e, sw=9)))
        front.append(circle(160, -170, 24, **filled("#fff2a0", sw=8)))
    return back, head, front


def head_rabbit(p, fe, lashes):
    m, l, a = p["main"], p["light"], p["accent"]
    back = []
    for s in (-1, 1):
        back.append(ellipse(s * 98, -300, 66, 162, rot=s * 10, **filled(m)))
        back.append(ellipse(s * 101, -290, 33, 118, rot=s * 10, **style(fill=a)))
    head = [ellipse(0, 0, 238, 222, **filled(m)), shade_of(0, 0, 238, 222, m, amount=-0.09)]
    front = eyes((92, -35, 40, 50), fe["eyes"], lashes)
    front += cheeks(165, 65)
    puffs = [lambda s: circle(-40, 88, 50, **s), lambda s: circle(40, 88, 50, **s)]
    if fe["mouth"] == "grin":
        front.append(path("M-58 118Q0 220 58 118Z", **style(fill=MOUTH_IN, stroke=outline_of(l), sw=10)))
        front.append(ellipse(0, 165, 22, 13, **style(fill=TONGUE)))
    front += union(puffs, l, sw=9)
    front.append(path(smooth_closed([(0, 78), (-28, 50), (28, 50)]), **filled(a, sw=8)))
    front.append(polygon([(-20, 118), (20, 118), (18, 152), (-18, 152)], **filled("#ffffff", sw=6)))
    front.append(path("M0 118L0 150", **style(stroke=outline_of("#ffffff"), sw=5)))
    for s in (-1, 1):
        for dy in (-12, 12):
            front.append(circle(s * 60, 85 + dy, 5, **style(fill=outline_of(l))))
    return back, head, front


def head_frog(p, fe, lashes):
    m = p["main"]
    back = []
    head = []
    for s in (-1, 1):
        head.append(circle(s * 125, -150, 100, **filled(m)))
    head += [ellipse(0, 15, 285, 205, **filled(m))]
    head.append(circle(-125, -150, 100 - SW / 2, **style(fill=m)))
    head.append(circle(125, -150, 100 - SW / 2, **style(fill=m)))
    head.append(shade_of(0, 15, 285, 205, m, amount=-0.08))
    front = []
    for s in (-1, 1):
        front.append(circle(s * 125, -150, 74, **style(fill="#ffffff")))
    front += eyes((125, -150, 44, 52), fe["eyes"], lashes)
    front += cheeks(195, 60, 48, 28)
    front.append(ellipse(-22, 10, 9, 7, **style(fill=outline_of(m))))
    front.append(ellipse(22, 10, 9, 7, **style(fill=outline_of(m))))
    if fe["mouth"] == "grin":
        front += mouth(0, 70, 230, "grin", outline_of(m))
    else:
        front.append(path("M-150 65Q0 175 150 65", **style(stroke=outline_of(m), sw=13)))
    return back, head, front


def head_cat(p, fe, lashes):
    m, l, a, e = p["main"], p["light"], p["accent"], p["extra"]
    back = []
    for s in (-1, 1):
        ear = [(s * 230, -80), (s * 228, -220), (s * 210, -320), (s * 120, -255), (s * 60, -200)]
        back.append(path(smooth_closed(ear), **filled(m)))
        inner = [(s * 190, -140), (s * 195, -230), (s * 190, -275), (s * 130, -230), (s * 100, -195)]
        back.append(path(smooth_closed(inner), **style(fill=a, opacity=0.8)))
    head = [ellipse(0, 0, 255, 225, **filled(m)), shade_of(0, 0, 255, 225, m, amount=-0.08)]
    for x, ln in ((-55, 60), (0, 78), (55, 60)):
        head.append(path(taper([(x, -214), (x * 0.9, -214 + ln)], 26, 8), **style(fill=e)))
    front = eyes((95, -30, 42, 52), fe["eyes"], lashes)
    front += cheeks(165, 62)
    puffs = [lambda s: circle(-38, 90, 46, **s), lambda s: circle(38, 90, 46, **s)]
    if fe["mouth"] == "grin":
        front.append(path("M-52 112Q0 205 52 112Z", **style(fill=MOUTH_IN, stroke=outline_of(l), sw=10)))
        front.append(ellipse(0, 150, 20, 12, **style(fill=TONGUE)))
    front += union(puffs, l, sw=9)
    front.append(path(smooth_closed([(0, 80), (-24, 55), (24, 55)]), **filled(a, sw=8)))
    for s in (-1, 1):
        for k, dy in enumerate((-18, 8, 34)):
            x0, y0 = s * 90, 80 + dy * 0.6
            front.append(path("M%s %sQ%s %s %s %s" % (n(x0), n(y0), n(s * 170), n(y0 + dy * 0.3 - 6),
                                                       n(s * 250), n(y0 + dy)),
                              **style(stroke=outline_of(m), sw=7)))
    front.append(path("M-32 112Q-16 124 0 108Q16 124 32 112", **style(stroke=outline_of(l), sw=9)))
    return back, head, front


def head_owl(p, fe, lashes):
    m, l, a, e = p["main"], p["light"], p["accent"], p["extra"]
    back = []
    for s in (-1, 1):
        tuft = [(s * 140, -190), (s * 230, -270), (s * 270, -320), (s * 235, -200), (s * 215, -130)]
        back.append(path(smooth_closed(tuft), **filled(m)))
    head = [ellipse(0, 0, 262, 238, **filled(m)), shade_of(0, 0, 262, 238, m, amount=-0.1)]
    discs = [lambda s: circle(-100, -5, 122, **s), lambda s: circle(100, -5, 122, **s)]
    head += union(discs, l, sw=10)
    # brow feathers
    head.append(path("M-200 -125Q-110 -175 -10 -120", **style(stroke=e, sw=16)))
    head.append(path("M200 -125Q110 -175 10 -120", **style(stroke=e, sw=16)))
    front = eyes((100, -5, 46, 56), fe["eyes"], lashes)
    front += cheeks(190, 90, 38, 24)
    if fe["mouth"] == "grin":
        front.append(path(smooth_closed([(-36, 85), (36, 85), (0, 175)]), **style(fill=MOUTH_IN, stroke=outline_of(a), sw=9)))
        front.append(path(smooth_closed([(-42, 70), (42, 70), (0, 120)]), **filled(a, sw=9)))
    else:
        front.append(path(smooth_closed([(-42, 70), (42, 70), (0, 150)]), **filled(a, sw=9)))
    return back, head, front


def _stripes_on(cx, cy, rx, ry, angles, depth, width, col, inset=14):
    """Tapered stripes that start just inside an ellipse edge and point inwards."""
    out = []
    for ang in angles:
        a = math.radians(ang)
        x0 = cx + (rx - inset) * math.cos(a)
        y0 = cy + (ry - inset) * math.sin(a)
        x1 = cx + (rx - inset - depth) * math.cos(a + 0.08)
        y1 = cy + (ry - inset - depth) * math.sin(a + 0.08)
        xm, ym = (x0 + x1) / 2, (y0 + y1) / 2
        out.append(path(taper([(x0, y0), (xm, ym), (x1, y1)], width, 6), **style(fill=col)))
    return out


def head_zebra(p, fe, lashes):
    m, l, a = p["main"], p["light"], p["accent"]
    back = []
    for s in (-1, 1):
        back.append(ellipse(s * 150, -225, 50, 104, rot=s * 28, **filled(m)))
        back.append(ellipse(s * 152, -220, 22, 66, rot=s * 28, **style(fill=l)))
    mane = [(-60, -200), (-70, -270), (-35, -320), (0, -345), (35, -320), (70, -270), (60, -200)]
    back.append(path(smooth_closed(mane), **filled(a)))
    for x in (-40, 0, 40):
        back.append(path("M%s -315L%s -270" % (n(x * 0.8), n(x)), **style(stroke=shade(a, 0.35), sw=9)))
    head = [ellipse(0, 0, 228, 250, **filled(m))]
    head += _stripes_on(0, 0, 228, 250, (160, 180, 200, -20, 0, 20), 95, 38, a)
    head += _stripes_on(0, 0, 228, 250, (-110, -70), 70, 30, a)
    head.append(ellipse(0, 150, 182, 118, **filled(l)))
    front = eyes((95, -50, 40, 50), fe["eyes"], lashes)
    front += cheeks(175, 50)
    front.append(ellipse(-55, 122, 20, 14, **style(fill=outline_of(l))))
    front.append(ellipse(55, 122, 20, 14, **style(fill=outline_of(l))))
    front += mouth(0, 190, 110, fe["mouth"], outline_of(l))
    return back, head, front


def head_lion(p, fe, lashes):
    m, l, a = p["main"], p["light"], p["accent"]
    back = []
    petals = []
    for k in range(14):
        ang = 360 * k / 14 - 90
        x, y = 272 * math.cos(math.radians(ang)), 262 * math.sin(math.radians(ang)) + 10
        petals.append(lambda s, x=x, y=y: circle(x, y, 92, **s))
    back += union(petals, a)
    back.append(ellipse(0, 10, 300, 290, **style(fill=a)))
    for s in (-1, 1):
        back.append(circle(s * 170, -170, 58, **filled(m)))
        back.append(circle(s * 170, -170, 30, **style(fill=l)))
    head = [circle(0, 0, 232, **filled(m)), shade_of(0, 0, 232, 232, m, amount=-0.08)]
    front = eyes((92, -40, 40, 50), fe["eyes"], lashes)
    front += cheeks(165, 65)
    puffs = [lambda s: circle(-48, 95, 58, **s), lambda s: circle(48, 95, 58, **s)]
    if fe["mouth"] == "grin":
        front.append(path("M-60 125Q0 230 60 125Z", **style(fill=MOUTH_IN, stroke=outline_of(l), sw=10)))
        front.append(ellipse(0, 172, 24, 14, **style(fill=TONGUE)))
    front += union(puffs, l, sw=9)
    front.append(path(smooth_closed([(0, 88), (-34, 52), (34, 52)]), **filled(p["extra"], sw=8)))
    for s in (-1, 1):
        for dy in (-12, 14):
            front.append(circle(s * 62, 92 + dy, 5, **style(fill=outline_of(l))))
    return back, head, front


def head_giraffe(p, fe, lashes):
    m, l, a, e = p["main"], p["light"], p["accent"], p["extra"]
    back = []
    for s in (-1, 1):
        back.append(path("M%s -170L%s -285" % (n(s * 70), n(s * 85)), **style(stroke=outline_of(e), sw=46)))
        back.append(path("M%s -170L%s -285" % (n(s * 70), n(s * 85)), **style(stroke=e, sw=24)))
        back.append(circle(s * 86, -300, 34, **filled(e)))
        back.append(ellipse(s * 205, -95, 80, 36, rot=s * -22, **filled(m)))
        back.append(ellipse(s * 212, -95, 46, 16, rot=s * -22, **style(fill=a, opacity=0.7)))
    head = [ellipse(0, 0, 200, 220, **filled(m)), shade_of(0, 0, 200, 220, m, amount=-0.07)]
    head += [ellipse(-120, -120, 34, 26, rot=-30, **style(fill=a)), ellipse(130, -95, 26, 20, rot=20, **style(fill=a))]
    head.append(ellipse(0, 120, 150, 108, **filled(l)))
    front = eyes((78, -40, 36, 46), fe["eyes"], lashes)
    front += cheeks(145, 45, 36, 22)
    front.append(ellipse(-42, 95, 14, 11, **style(fill=outline_of(l))))
    front.append(ellipse(42, 95, 14, 11, **style(fill=outline_of(l))))
    front += mouth(0, 160, 100, fe["mouth"], outline_of(l))
    return back, head, front


def head_penguin(p, fe, lashes):
    m, l, a = p["main"], p["light"], p["accent"]
    back = []
    head = [circle(0, 0, 240, **filled(m)), shade_of(0, 0, 240, 240, m, amount=-0.12)]
    face = [lambda s: circle(-82, -15, 118, **s), lambda s: circle(82, -15, 118, **s),
            lambda s: ellipse(0, 80, 160, 125, **s)]
    head += union(face, l, sw=10)
    head.append(path("M-40 -200Q0 -250 40 -200", **style(stroke=shade(m, 0.3), sw=12)))
    front = eyes((82, -20, 40, 50), fe["eyes"], lashes)
    front += cheeks(160, 75)
    front += _beak(0, 82, 150, fe["mouth"], a, tongue=True)
    return back, head, front


HEADS = {
    "elephant": head_elephant, "fox": head_fox, "monkey": head_monkey, "duckling": head_duckling,
    "rabbit": head_rabbit, "frog": head_frog, "cat": head_cat, "owl": head_owl, "zebra": head_zebra,
    "lion": head_lion, "giraffe": head_giraffe, "penguin": head_penguin,
}

BIRDS = {"duckling", "owl", "penguin"}


def species_head(cid):
    p = PALETTES[cid]
    if p["animal"] == "monkey" and cid in FEMALE:
        return head_monkey_f
    return HEADS[p["animal"]]


# --- tails -------------------------------------------------------------------


def tail(cid, lift):
    p = PALETTES[cid]
    m, l, a, e = p["main"], p["light"], p["accent"], p["extra"]
    y = lift
    sp = p["animal"]
    if sp == "fox":
        body = [(600, 990 + y), (700, 985 + y), (790, 920 + y), (835, 820 + y), (850, 730 + y)]
        return [path(taper(body, 70, 150), **filled(m)),
                path(taper([(826, 790 + y), (845, 735 + y), (850, 700 + y)], 118, 90), **style(fill=l))]
    if sp == "monkey":
        d = smooth_open([(620, 990 + y), (730, 1000 + y), (800, 930 + y), (790, 850 + y), (735, 840 + y), (730, 890 + y)])
        return [path(d, **style(stroke=outline_of(m), sw=46)), path(d, **style(stroke=m, sw=22))]
    if sp in ("lion", "zebra", "giraffe", "elephant"):
        d = smooth_open([(620, 990 + y), (700, 985 + y), (760, 940 + y), (780, 890 + y)])
        tip = a if sp == "lion" else (a if sp == "zebra" else e)
        out = [path(d, **style(stroke=outline_of(m), sw=34)), path(d, **style(stroke=m, sw=12))]
        if sp != "elephant":
            out.append(path(taper([(780, 895 + y), (788, 860 + y), (790, 830 + y)], 40, 56), **filled(tip)))
        return out
    if sp == "cat":
        d = smooth_open([(620, 1010 + y), (740, 1010 + y), (820, 930 + y), (830, 820 + y), (800, 760 + y)])
        return [path(d, **style(stroke=outline_of(m), sw=58)), path(d, **style(stroke=m, sw=34)),
                path(smooth_open([(828, 800 + y), (812, 770 + y), (800, 760 + y)]), **style(stroke=e, sw=30, opacity=0.9))]
    if sp == "rabbit":
        return [circle(660, 1005 + y, 62, **filled(l))]
    if sp == "duckling":
        return [path(smooth_closed([(620, 920 + y), (720, 905 + y), (700, 960 + y), (640, 990 + y)]), **filled(m))]
    return []


# --- bodies and limbs ------------------------------------------------------------


def body_parts(cid, pose):
    """Legs, body, belly and arms for a pose; returns (behind_head, over_head)."""
    p = PALETTES[cid]
    m, l, a, e = p["main"], p["light"], p["accent"], p["extra"]
    sp = p["animal"]
    y = -pose.get("lift", 0)
    bird = sp in BIRDS
    out, over = [], []
    # legs and feet
    foot_col = a if sp in ("duckling", "penguin", "owl") else (e if sp in ("fox", "zebra", "giraffe") else m)
    leg_col = m if not bird else foot_col
    la = pose.get("legs", 8)
    for s in (-1, 1):
        hx, hy = 500 + s * 78, 990 + y
        ang = math.radians(la)
        lx, ly = hx + s * math.sin(ang) * 110, hy + math.cos(ang) * 110
        if not bird:
            out += limb(hx, hy, lx, ly, 92, leg_col)
        fx = lx + s * 8
        if sp in ("fox", "zebra", "giraffe"):
            out += limb(hx + s * math.sin(ang) * 70, hy + math.cos(ang) * 70, lx, ly, 92, foot_col)
        out.append(ellipse(fx, ly + 14, 66, 36, **filled(foot_col)))
        if sp == "elephant":
            for k in (-1, 0, 1):
                out.append(ellipse(fx + k * 26, ly + 30, 11, 9, **style(fill=e)))
        if bird:
            out.append(path("M%s %sL%s %s M%s %sL%s %s" % (
                n(fx - 20), n(ly + 30), n(fx - 16), n(ly + 12), n(fx + 20), n(ly + 30), n(fx + 16), n(ly + 12)),
                **style(stroke=outline_of(foot_col), sw=7)))
    # body
    rx = 190 if bird else 168
    ry = 178
    bx, by = 500, 875 + y
    if sp == "giraffe":
        neck = [(432, 800 + y), (448, 560 + y), (462, 380 + y), (538, 380 + y), (552, 560 + y), (568, 800 + y)]
        out.append(path(smooth_closed(neck), **filled(m)))
        for (px, py, r) in ((478, 520, 26), (525, 610, 24), (470, 680, 22), (530, 455, 20)):
            out.append(circle(px, py + y, r, **style(fill=a)))
    out.append(ellipse(bx, by, rx, ry, **filled(m)))
    out.append(shade_of(bx, by, rx, ry, m, amount=-0.1))
    if sp == "zebra":
        out += _stripes_on(bx, by, rx, ry, (150, 175, 200, -20, 5, 30), 80, 34, a)
    if sp == "giraffe":
        for (px, py, r) in ((400, 880, 30), (600, 870, 28), (420, 980, 22), (585, 975, 24)):
            out.append(circle(px, py + y, r, **style(fill=a)))
    belly_col = l
    if sp in ("penguin",):
        out.append(ellipse(bx, by + 18, rx * 0.74, ry * 0.82, **style(fill=belly_col)))
    elif sp not in ("zebra",):
        out.append(ellipse(bx, by + 28, rx * 0.62, ry * 0.66, **style(fill=belly_col)))
    if sp == "owl":
        for (cx, cy) in ((470, 860), (530, 860), (500, 905), (445, 925), (555, 925), (500, 960)):
            out.append(path("M%s %sQ%s %s %s %s" % (n(cx - 16), n(cy + y), n(cx), n(cy + 16 + y), n(cx + 16), n(cy + y)),
                            **style(stroke=shade(l, -0.25), sw=7)))
    if sp == "penguin":  # scarf
        scarf = e
        out.append(path(taper([(580, 760 + y), (610, 840 + y), (600, 900 + y)], 70, 60), **filled(scarf)))
    # arms
    hand_col = {"monkey": l, "fox": e, "zebra": e, "giraffe": e}.get(sp, m)
    arms = pose.get("arms", (18, 18))
    for s, ang in ((-1, arms[0]), (1, arms[1])):
        sx, sy = 500 + s * 140, 770 + y
        a_ = math.radians(ang)
        ln = 175 if ang < 95 else 195
        hx, hy = sx + s * math.sin(a_) * ln, sy + math.cos(a_) * ln
        target = over if pose.get("arms_over") == s else out
        if bird:
            wing = [(sx, sy), ((sx + hx) / 2, (sy + hy) / 2), (hx, hy)]
            target.append(path(taper(wing, 96, 60), **filled(m)))
        else:
            target += limb(sx, sy, hx, hy, 80, m, bend=-s * 12)
            target.append(circle(hx, hy, 46, **filled(hand_col)))
        if pose.get("prop") == "star" and s == 1:
            target.append(path(rounded_star_path(hx + 20, hy - 85, 92, 46), **filled(STAR)))
            target.append(ellipse(hx - 5, hy - 110, 16, 10, rot=-30, **style(fill="#ffffff", opacity=0.8)))
        if pose.get("waving") == s:
            for k in (0, 1):
                r = 80 + k * 38
                target.append(path("M%s %sA%s %s 0 0 1 %s %s" % (
                    n(hx + s * r * 0.35), n(hy - r * 0.94), n(r), n(r), n(hx + s * r * 0.94), n(hy - r * 0.35)),
                    **style(stroke=outline_of(m), sw=10, opacity=0.7)))
    if sp == "penguin":
        out.append(ellipse(500, 718 + y, 175, 48, **filled(e)))
    return out, over


def sparkles(points, col="#ffffff"):
    out = []
    for (x, y, r) in points:
        out.append(path(rounded_star_path(x, y, r, r * 0.38, 4, -90), **filled(col, sw=7, stroke=outline_of(STAR))))
    return out


# --- poses -------------------------------------------------------------------

POSES = {
    "menu": dict(arms=(18, 18), legs=6, eyes="open", mouth="smile"),
    "blink": dict(arms=(18, 18), legs=6, eyes="closed", mouth="smile"),
    "win0": dict(arms=(132, 132), legs=14, eyes="happy", mouth="grin",
                 sparkle=[(150, 260, 42), (860, 220, 34), (880, 520, 26)]),
    "win1": dict(arms=(22, 138), legs=8, eyes="wink", mouth="grin", tilt=-7, waving=1, arms_over=1,
                 sparkle=[(140, 330, 30)]),
    "win2": dict(arms=(105, 105), legs=38, eyes="happy", mouth="grin", lift=70, tilt=4,
                 sparkle=[(130, 200, 34), (870, 260, 42)]),
    "win3": dict(arms=(40, 134), legs=10, eyes="open", mouth="grin", tilt=8, prop="star", arms_over=1,
                 sparkle=[(150, 300, 34), (130, 620, 24)]),
    "hang": dict(arms=(120, 125), legs=26, eyes="open", mouth="grin", tilt=-6, waving=-1, arms_over=1),
    "float": dict(arms=(40, 140), legs=22, eyes="open", mouth="grin", tilt=4, arms_over=1),
    "hello": dict(arms=(128, 132), legs=8, eyes="open", mouth="grin", tilt=-5, waving=-1),
}


def figure(cid, pose_name):
    """Every element of a full figure in the 1000 x 1200 design box."""
    pose = POSES[pose_name]
    p = PALETTES[cid]
    lift = pose.get("lift", 0)
    fe = dict(eyes=pose["eyes"], mouth=pose["mouth"])
    lashes = cid in FEMALE
    items = []
    sh_w = 250 - lift * 0.8
    items.append(ellipse(500, 1150, sh_w, 34, **style(fill="#2c3550", opacity=0.14)))
    items += tail(cid, -lift)
    body, over = body_parts(cid, pose)
    items += body
    back, head, front = species_head(cid)(p, fe, lashes)
    hc = (HEAD_C[0], HEAD_C[1] - lift - (100 if p["animal"] == "giraffe" else 0))
    tilt = pose.get("tilt", 0)
    tr = "translate(%s %s)" % (n(hc[0]), n(hc[1]))
    if tilt:
        tr += " rotate(%s)" % n(tilt)
    if p["animal"] == "giraffe":
        tr += " scale(0.95)"
    items.append(group(back + head + front, transform=tr))
    items += over
    if pose.get("sparkle"):
        items += sparkles(pose["sparkle"], STAR)
    return items


def head_only(cid, cx, cy, scale, eyes_state="open", mouth_kind="smile"):
    p = PALETTES[cid]
    back, head, front = species_head(cid)(p, dict(eyes=eyes_state, mouth=mouth_kind), cid in FEMALE)
    return group(back + head + front, transform="translate(%s %s) scale(%s)" % (n(cx), n(cy), n(scale)))


FIG_VB = (0, -100, 1000, 1300)  # head room for ears, tufts and raised paws


def figure_svg(cid, pose_name, px_h):
    s = Svg(FIG_VB[2], FIG_VB[3], px_h=px_h, vb_x=FIG_VB[0], vb_y=FIG_VB[1])
    s.add(figure(cid, pose_name))
    return s


# --- idle animations -----------------------------------------------------------
# Offsets in UI units (+y up), rotation in degrees (+ counter-clockwise) about
# the pivot, scale as a factor; each key's ease runs from it to the next key.

IDLE_STYLE = {
    "elephant": "sway", "fox": "bob", "monkey": "bounce", "duckling": "waddle", "rabbit": "hop",
    "frog": "squash", "cat": "sway", "owl": "tilt", "zebra": "bob", "lion": "breathe",
    "giraffe": "sway", "penguin": "waddle",
}


def _k(t, off=(0, 0), scale=(1, 1), rot=0, ease="InOutSine"):
    return {"t": round(t, 3), "offset": [off[0], off[1]], "scale": [scale[0], scale[1]],
            "rotation": rot, "ease": ease}


def idle_anim(cid):
    sp = PALETTES[cid]["animal"]
    kind = IDLE_STYLE[sp]
    if kind == "sway":
        dur, keys = 3.0, [_k(0), _k(0.75, rot=3), _k(1.5), _k(2.25, rot=-3), _k(3.0)]
    elif kind == "bob":
        dur, keys = 2.0, [_k(0), _k(1.0, off=(0, 14), scale=(0.99, 1.02)), _k(2.0)]
    elif kind == "bounce":
        dur, keys = 1.6, [_k(0, scale=(1.04, 0.96), ease="OutQuad"), _k(0.4, off=(0, 26), ease="InQuad"),
                          _k(0.8, scale=(1.04, 0.96), ease="OutQuad"), _k(1.2, off=(0, 16), ease="InQuad"),
                          _k(1.6, scale=(1.04, 0.96), ease="OutQuad")]
    elif kind == "waddle":
        dur, keys = 1.6, [_k(0, rot=-5), _k(0.4, off=(0, 8)), _k(0.8, rot=5), _k(1.2, off=(0, 8)), _k(1.6, rot=-5)]
    elif kind == "hop":
        dur, keys = 2.2, [_k(0), _k(0.2, scale=(1.06, 0.94), ease="OutQuad"), _k(0.5, off=(0, 40), scale=(0.96, 1.05), ease="InQuad"),
                          _k(0.8, scale=(1.05, 0.95)), _k(1.0), _k(2.2)]
    elif kind == "squash":
        dur, keys = 2.4, [_k(0), _k(0.6, scale=(1.06, 0.94)), _k(0.9, off=(0, 30), scale=(0.96, 1.05), ease="InQuad"),
                          _k(1.2, scale=(1.04, 0.96)), _k(1.5), _k(2.4)]
    elif kind == "tilt":
        dur, keys = 3.2, [_k(0), _k(0.6, rot=6), _k(1.6, rot=6), _k(2.2), _k(3.2)]
    else:  # breathe
        dur, keys = 2.6, [_k(0), _k(1.3, scale=(1.03, 1.03)), _k(2.6)]
    sprite = "Art/%s/menu_figure" % cid
    blink = "Art/%s/menu_figure_blink" % cid
    bt = round(dur * 0.72, 2)
    return {
        "format": "tinyzoo-anim 1",
        "character": cid,
        "loop": True,
        "duration": dur,
        "pivot": [0.5, round(50 / FIG_VB[3], 3)],
        "keys": keys,
        "frames": [{"t": 0.0, "sprite": sprite}, {"t": bt, "sprite": blink}, {"t": round(bt + 0.14, 2), "sprite": sprite}],
    }
