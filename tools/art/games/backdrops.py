"""Picture backdrops for the games' art: a sky, a ground and a few props per theme.

Each theme draws into an Svg of any size and returns the y of the ground line,
where the cast stand. Only shapes the game's rasteriser draws (see docs/ART.md).
"""

import math
import random

import props
import scenery
from svgkit import circle, ellipse, filled, n, outline_of, path, polygon, rect, rounded_star_path, shade, style

THEMES = ["meadow", "beach", "night", "snow", "sunset", "forest", "party", "garden"]


def _sky(s, w, h, gid, top, bottom):
    g = s.linear_gradient(gid, 0, 0, 0, h * 0.8, [(0, top), (100, bottom)])
    s.add(rect(0, 0, w, h, **style(fill=g)))


def _wave_ground(s, w, h, base, amp, freq, phase, col, outline=True):
    pts = []
    for i in range(0, w + 1, 20):
        pts.append((i, base + amp * math.sin(2 * math.pi * freq * i / w + phase)))
    s.add(polygon(pts + [(w, h), (0, h)], **style(fill=col)))
    if outline:
        s.add(path("M" + " L".join("%s %s" % (n(x), n(y)) for x, y in pts), **style(stroke=shade(col, -0.22), sw=10)))


def _sun(s, x, y, r, col="#ffe066"):
    s.add(props.glow(x, y, r * 2.1, "#fff6c4", peak=0.55))
    s.add(circle(x, y, r, **filled(col, sw=10)))


def _moon(s, x, y, r):
    s.add(props.glow(x, y, r * 2.2, "#fff8d8", peak=0.3))
    s.add(circle(x, y, r, **filled("#fff3c4", sw=10)))
    for dx, dy, rr in ((-0.3, -0.2, 0.18), (0.25, 0.25, 0.13), (0.3, -0.35, 0.09)):
        s.add(circle(x + dx * r, y + dy * r, rr * r, **style(fill="#f2e2a4")))


def _stars(s, rng, w, top, bottom, count, col="#fff3a8"):
    for _ in range(count):
        x, y, r = rng.uniform(20, w - 20), rng.uniform(top, bottom), rng.uniform(7, 15)
        s.add(path(rounded_star_path(x, y, r, r * 0.45), **style(fill=col)))


def _fence(s, w, y, col="#ffffff"):
    s.add(rect(0, y - 60, w, 16, 8, **filled(col, sw=6)))
    s.add(rect(0, y - 28, w, 16, 8, **filled(col, sw=6)))
    for x in range(30, w, 90):
        s.add(path("M%s %sL%s %sL%s %sL%s %sZ" % (n(x - 16), n(y + 10), n(x - 16), n(y - 84), n(x), n(y - 104),
                                                 n(x + 16), n(y - 84)) + "L%s %sZ" % (n(x + 16), n(y + 10)),
                   **filled(col, sw=6)))


def _bush(s, x, y, w, col):
    for dx, dy, r in ((-0.3, 0, 0.3), (0.3, 0, 0.3), (0, -0.18, 0.36)):
        s.add(circle(x + dx * w, y + dy * w, r * w, **filled(col, sw=8, stroke=shade(col, -0.22))))
    for dx, dy, r in ((-0.3, 0, 0.3), (0.3, 0, 0.3), (0, -0.18, 0.36)):
        s.add(circle(x + dx * w, y + dy * w, r * w - 5, **style(fill=col)))


def _pine(s, x, y, sc, col):
    s.add(rect(x - 14 * sc, y - 50 * sc, 28 * sc, 60 * sc, 10 * sc, **filled("#b98a62", sw=8 * sc)))
    for k, (hw, top) in enumerate(((110, 200), (90, 300), (66, 390))):
        yy = y - 40 * sc - k * 70 * sc
        s.add(path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (
            n(x - hw * sc), n(yy), n(x), n(yy - (top - 40 * k) * sc * 0.9), n(x + hw * sc), n(yy),
            n(x), n(yy + 24 * sc), n(x - hw * sc), n(yy)), **filled(col, sw=8 * sc, stroke=shade(col, -0.22))))


def _snowman(s, x, y, sc):
    s.add(circle(x, y - 70 * sc, 74 * sc, **filled("#ffffff", sw=8)))
    s.add(circle(x, y - 185 * sc, 52 * sc, **filled("#ffffff", sw=8)))
    s.add(circle(x - 18 * sc, y - 195 * sc, 7 * sc, **style(fill="#3a2d4a")))
    s.add(circle(x + 18 * sc, y - 195 * sc, 7 * sc, **style(fill="#3a2d4a")))
    s.add(polygon([(x, y - 182 * sc), (x + 44 * sc, y - 174 * sc), (x, y - 170 * sc)], **filled("#ffa94d", sw=5)))
    s.add(path("M%s %sQ%s %s %s %s" % (n(x - 45 * sc), n(y - 145 * sc), n(x), n(y - 125 * sc), n(x + 45 * sc), n(y - 145 * sc)),
               **style(stroke="#ef5b5b", sw=18 * sc)))


def _umbrella(s, x, y, sc):
    s.add(path("M%s %sL%s %s" % (n(x), n(y), n(x + 20 * sc), n(y - 260 * sc)), **style(stroke="#8a6a55", sw=10 * sc)))
    cols = ["#ff6b6b", "#ffffff", "#ff6b6b", "#ffffff"]
    cx, cy, r = x + 20 * sc, y - 260 * sc, 170 * sc
    for k in range(4):
        a0, a1 = 180 + 45 * k, 180 + 45 * (k + 1)
        p0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)) * 0.7)
        p1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)) * 0.7)
        s.add(polygon([(cx, cy - 0), p0, p1], **filled(cols[k], sw=6, stroke="#c9505a")))


def _shell(s, x, y, sc, col):
    s.add(path("M%s %sQ%s %s %s %sZ" % (n(x - 30 * sc), n(y), n(x), n(y - 56 * sc), n(x + 30 * sc), n(y)),
               **filled(col, sw=6)))
    for k in (-1, 0, 1):
        s.add(path("M%s %sL%s %s" % (n(x), n(y - 4), n(x + k * 16 * sc), n(y - 38 * sc)),
                   **style(stroke=outline_of(col), sw=5)))


def _mushroom(s, x, y, sc, col):
    s.add(rect(x - 22 * sc, y - 70 * sc, 44 * sc, 72 * sc, 18 * sc, **filled("#fff3e3", sw=7)))
    s.add(path("M%s %sQ%s %s %s %sZ" % (n(x - 70 * sc), n(y - 60 * sc), n(x), n(y - 170 * sc), n(x + 70 * sc), n(y - 60 * sc)),
               **filled(col, sw=7)))
    for dx, dy in ((-30, -90), (18, -115), (34, -78)):
        s.add(circle(x + dx * sc, y + dy * sc, 11 * sc, **style(fill="#ffffff")))


def draw(s, theme, w, h, seed):
    """Paints one theme; returns the ground line's y (feet of the cast)."""
    rng = random.Random(seed)
    ground = h * 0.83
    if theme == "meadow":
        _sky(s, w, h, "sky", "#7fcbf0", "#d8f2ff")
        _sun(s, w * rng.choice((0.14, 0.86)), h * 0.16, 62)
        for x in (w * 0.3, w * 0.72):
            s.add(scenery.cloud(x + rng.uniform(-60, 60), h * rng.uniform(0.14, 0.26), 200))
        _wave_ground(s, w, h, h * 0.6, 26, 1.5, rng.uniform(0, 6), "#b6e38a")
        for x in (w * 0.12, w * 0.9):
            s.add(scenery.tree(x, h * 0.66, 0.9, "#84cc60"))
        _wave_ground(s, w, h, h * 0.72, 14, 2.2, rng.uniform(0, 6), "#8fd36b")
        for k, x in enumerate(range(40, w, 110)):
            s.add(scenery.flower(x, h * 0.92 + 20 * math.sin(x), ["#ff8fa3", "#ffd43b", "#ffffff", "#b197fc"][k % 4], 1.1))
    elif theme == "beach":
        _sky(s, w, h, "sky", "#6cc6f2", "#e4f7ff")
        _sun(s, w * 0.82, h * 0.17, 66, "#ffd43b")
        s.add(scenery.cloud(w * 0.3, h * 0.18, 220))
        s.add(rect(0, h * 0.5, w, h * 0.2, **style(fill="#4dabf7")))
        for x in range(0, w, 120):
            s.add(path("M%s %sQ%s %s %s %s" % (n(x), n(h * 0.56), n(x + 30), n(h * 0.53), n(x + 60), n(h * 0.56)),
                       **style(stroke="#d0ecff", sw=8)))
        _wave_ground(s, w, h, h * 0.68, 12, 2, rng.uniform(0, 6), "#ffe3a3")
        _umbrella(s, w * rng.choice((0.1, 0.88)), h * 0.86, 1.0)
        for x, col in ((w * 0.3, "#ff8fa3"), (w * 0.62, "#ffc078"), (w * 0.78, "#b197fc")):
            _shell(s, x + rng.uniform(-40, 40), h * 0.95, 1.0, col)
    elif theme == "night":
        _sky(s, w, h, "sky", "#26306b", "#5b5fa8")
        _stars(s, rng, w, 20, h * 0.5, 26)
        _moon(s, w * rng.choice((0.16, 0.84)), h * 0.18, 60)
        _wave_ground(s, w, h, h * 0.62, 24, 1.3, rng.uniform(0, 6), "#4f7f6a")
        _wave_ground(s, w, h, h * 0.74, 12, 2.1, rng.uniform(0, 6), "#5f9a72")
        for _ in range(8):
            x, y = rng.uniform(40, w - 40), rng.uniform(h * 0.55, h * 0.75)
            s.add(props.glow(x, y, 26, "#fff59a", peak=0.6))
            s.add(circle(x, y, 7, **style(fill="#fff9c4")))
    elif theme == "snow":
        _sky(s, w, h, "sky", "#a9d8f5", "#eef8ff")
        _wave_ground(s, w, h, h * 0.56, 34, 1.2, rng.uniform(0, 6), "#e6f1fb")
        for x in (w * 0.08, w * 0.22, w * 0.92):
            _pine(s, x, h * 0.66, 0.8, "#5fae7a")
        _wave_ground(s, w, h, h * 0.72, 14, 2.1, rng.uniform(0, 6), "#ffffff")
        _snowman(s, w * rng.choice((0.12, 0.88)), h * 0.95, 1.0)
        for _ in range(40):
            s.add(circle(rng.uniform(0, w), rng.uniform(0, h), rng.uniform(5, 11), **style(fill="#ffffff", opacity=0.9)))
    elif theme == "sunset":
        _sky(s, w, h, "sky", "#ff9a76", "#ffe0a3")
        _sun(s, w * 0.5 + rng.uniform(-200, 200), h * 0.5, 90, "#ffd166")
        s.add(scenery.cloud(w * 0.2, h * 0.2, 180))
        s.add(scenery.cloud(w * 0.8, h * 0.14, 160))
        _wave_ground(s, w, h, h * 0.6, 30, 1.1, rng.uniform(0, 6), "#f0a36b")
        _wave_ground(s, w, h, h * 0.72, 14, 2.3, rng.uniform(0, 6), "#c9d96b")
        for x in (w * 0.07, w * 0.93):
            _bush(s, x, h * 0.8, 140, "#9cc95a")
    elif theme == "forest":
        _sky(s, w, h, "sky", "#9edff0", "#e8fbf2")
        _wave_ground(s, w, h, h * 0.58, 18, 1.6, rng.uniform(0, 6), "#8ccf7e")
        for k, x in enumerate(range(-20, w + 60, 150)):
            _pine(s, x + rng.uniform(-20, 20), h * 0.64, 0.75 + 0.15 * (k % 2), ["#4f9e6a", "#5fb07a"][k % 2])
        _wave_ground(s, w, h, h * 0.72, 12, 2.0, rng.uniform(0, 6), "#7cc56a")
        for x, col in ((w * 0.08, "#ff6b6b"), (w * 0.9, "#ffa94d"), (w * 0.55, "#f783ac")):
            _mushroom(s, x + rng.uniform(-30, 30), h * 0.96, 0.9, col)
    elif theme == "party":
        _sky(s, w, h, "sky", "#ffd1e8", "#fff4fb")
        for k in range(7):
            x = w * (0.06 + 0.145 * k)
            y = h * rng.uniform(0.12, 0.28)
            col = props.BALLOON_COLOURS[(k * 3 + seed) % len(props.BALLOON_COLOURS)]
            s.add(path("M%s %sQ%s %s %s %s" % (n(x), n(y + 70), n(x + 18), n(y + 140), n(x), n(y + 210)),
                       **style(stroke="#b89ab0", sw=4)))
            s.add(props.balloon(x, y, 50, 64, col))
        pts = [(x, h * 0.06 + 40 * math.sin(math.pi * x / w)) for x in range(0, w + 1, 40)]
        s.add(path("M" + " L".join("%s %s" % (n(x), n(y)) for x, y in pts), **style(stroke="#9775fa", sw=6)))
        for k, (x, y) in enumerate(pts[::3]):
            col = ["#ffd43b", "#69db7c", "#4dabf7", "#ff6b6b"][k % 4]
            s.add(polygon([(x - 22, y), (x + 22, y), (x, y + 44)], **filled(col, sw=5)))
        _wave_ground(s, w, h, h * 0.7, 8, 2, 0, "#b9e6a0")
        for _ in range(30):
            x, y = rng.uniform(0, w), rng.uniform(h * 0.3, h)
            s.add(rect(x, y, 16, 10, 3, **style(fill=rng.choice(props.BALLOON_COLOURS))))
    else:  # garden
        _sky(s, w, h, "sky", "#8fd6f5", "#f2fbff")
        _sun(s, w * rng.choice((0.12, 0.88)), h * 0.15, 58)
        s.add(scenery.cloud(w * 0.5, h * 0.16, 220))
        _wave_ground(s, w, h, h * 0.6, 10, 1, 0, "#9fd98a")
        _fence(s, w, h * 0.66)
        for x in range(60, w, 170):
            _bush(s, x + rng.uniform(-20, 20), h * 0.7, 90, "#7cc857")
        _wave_ground(s, w, h, h * 0.74, 8, 2.4, rng.uniform(0, 6), "#8fd36b")
        for k, x in enumerate(range(30, w, 80)):
            s.add(scenery.flower(x, h * 0.95 + 14 * math.sin(x * 3), ["#ff6b6b", "#ffd43b", "#f783ac", "#9775fa"][k % 4], 1.3))
    return ground
