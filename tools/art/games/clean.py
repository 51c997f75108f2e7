"""Bath time: ten animals to wash, the mud over them, buckets, sponge, bubbles and flies.

The animals are the cast's figures (1000 x 1300 box) drawn at 4.6 x 6 world units; the mud is one
picture in the same box, rubbed off in the game pixel by pixel.
"""

import math
import random

import cast
from svgkit import Svg, circle, ellipse, filled, n, path, polygon, rect, shade, smooth_closed, style

FOLDER = "Art/Vaved/Clean"
# ten animals a child knows apart at a glance (Pingu hosts the bath)
ANIMALS = ["Blas", "Vaved", "Ridade", "Direra", "Razuza", "Dozi", "Zuza", "Zedezize", "Cebra", "Leon"]
MUD = ["#8a5a3c", "#9b6a45", "#7a4e33", "#a57650"]


def animal(cid):
    return cast.figure_svg(cid, "menu", 780)


def dirt():
    s = Svg(1000, 1300)
    rng = random.Random(7)
    # big soft blotches over the whole figure box; the animal's outline masks them in the game
    for _ in range(34):
        x, y = rng.uniform(60, 940), rng.uniform(0, 1250)
        r = rng.uniform(55, 130)
        pts = []
        for k in range(9):
            a = k / 9 * 6.2832
            rr = r * rng.uniform(0.7, 1.15)
            pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        s.add(path(smooth_closed(pts), **style(fill=rng.choice(MUD), opacity=0.92)))
    for _ in range(110):
        x, y = rng.uniform(40, 960), rng.uniform(0, 1280)
        s.add(circle(x, y, rng.uniform(8, 26), **style(fill=shade(rng.choice(MUD), -0.2), opacity=0.85)))
    for _ in range(40):
        x, y = rng.uniform(80, 920), rng.uniform(40, 1240)
        s.add(circle(x, y, rng.uniform(6, 14), **style(fill="#c9a27c", opacity=0.8)))
    return s


def background():
    s = Svg(2400, 1090)
    g = s.linear_gradient("sky", 0, 0, 0, 700, [(0, "#bfe9ff"), (100, "#e9f8ff")])
    s.add(rect(0, 0, 2400, 1090, **style(fill=g)))
    for (x, y, r) in ((300, 160, 60), (380, 140, 80), (470, 170, 55), (1800, 120, 70), (1890, 100, 90), (1990, 130, 60)):
        s.add(circle(x, y, r, **style(fill="#ffffff", opacity=0.9)))
    # a garden fence and the grass where the bath happens
    for x in range(0, 2400, 120):
        s.add(path("M%s 700L%s 470L%s 440L%s 470L%s 700Z" % (n(x + 20), n(x + 20), n(x + 60), n(x + 100), n(x + 100)),
                   **filled("#fff7ec", sw=10, stroke="#e2cfb8")))
    s.add(rect(0, 540, 2400, 30, **filled("#fff7ec", sw=8, stroke="#e2cfb8")))
    s.add(path("M0 690Q600 640 1200 690Q1800 740 2400 690L2400 1090L0 1090Z", **filled("#9bdc7a", sw=12, stroke="#77bd59")))
    rng = random.Random(3)
    for _ in range(60):
        x, y = rng.uniform(0, 2400), rng.uniform(740, 1070)
        s.add(path("M%s %sl-8 -26M%s %sl8 -24" % (n(x), n(y), n(x), n(y)), **style(stroke="#77bd59", sw=6)))
    for (x, y, col) in ((180, 820, "#ff9ec0"), (2230, 800, "#ffd447"), (110, 1010, "#b9a2e6"), (2290, 1010, "#ff9ec0")):
        for k in range(5):
            a = k * 1.2566
            s.add(circle(x + 20 * math.cos(a), y + 20 * math.sin(a), 16, **filled(col, sw=5)))
        s.add(circle(x, y, 12, **style(fill="#ffe066")))
    # a puddle under the animal
    s.add(ellipse(1200, 960, 380, 70, **filled("#bfe3f5", sw=10, stroke="#8cc7e6")))
    return s


def bucket():
    s = Svg(500, 460)
    s.add(path("M60 120L440 120L400 440L100 440Z", **filled("#7fd3e0", sw=14)))
    s.add(rect(40, 100, 420, 50, 24, **filled("#5fbcc4", sw=12)))
    s.add(path("M110 110Q250 -40 390 110", **style(stroke="#5a6b8c", sw=14)))
    for x in (170, 250, 330):
        s.add(circle(x, 300, 26, **filled("#ffffff", sw=8, stroke="#5fbcc4")))
    return s


def lather():
    s = Svg(500, 260)
    for (x, y, r) in ((100, 170, 80), (190, 120, 100), (300, 110, 105), (400, 165, 80), (250, 190, 90)):
        s.add(circle(x, y, r, **filled("#ffffff", sw=10, stroke="#cfe6f2")))
    for (x, y, r) in ((170, 90, 18), (320, 80, 14), (380, 130, 10)):
        s.add(circle(x, y, r, **style(fill="#e3f6fd")))
    return s


def balde():
    s = Svg(460, 420)
    s.add(path("M60 110L400 110L370 400L90 400Z", **filled("#cfd8e6", sw=14, stroke="#8d9ab3")))
    for y in (180, 300):
        s.add(path("M70 %sL390 %s" % (y, y), **style(stroke="#a9b6cc", sw=12)))
    s.add(ellipse(230, 110, 175, 34, **filled("#e9eef6", sw=12, stroke="#8d9ab3")))
    s.add(ellipse(230, 112, 140, 20, **style(fill="#9fd8f0")))
    s.add(path("M80 120Q230 -40 380 120", **style(stroke="#8d9ab3", sw=12)))
    return s


def fly():
    s = Svg(250, 200)
    s.add(ellipse(85, 60, 55, 38, rot=-25, **filled("#ffffff", sw=8, stroke="#b3c7d9", opacity=0.85)))
    s.add(ellipse(165, 60, 55, 38, rot=25, **filled("#ffffff", sw=8, stroke="#b3c7d9", opacity=0.85)))
    s.add(ellipse(125, 125, 62, 50, **filled("#5a5470", sw=10)))
    s.add(circle(100, 112, 14, **style(fill="#ffffff")))
    s.add(circle(150, 112, 14, **style(fill="#ffffff")))
    s.add(circle(103, 115, 7, **style(fill=cast.EYE)))
    s.add(circle(153, 115, 7, **style(fill=cast.EYE)))
    s.add(path("M108 150Q125 162 142 150", **style(stroke="#ffffff", sw=6)))
    return s


def sponge():
    s = Svg(340, 260)
    s.add(rect(20, 40, 300, 190, 50, **filled("#ffd447", sw=14)))
    s.add(rect(20, 40, 300, 70, 40, **filled("#7ccb5b", sw=12)))
    for (x, y, r) in ((90, 160, 16), (170, 190, 12), (250, 150, 18), (130, 205, 9), (280, 200, 10)):
        s.add(circle(x, y, r, **style(fill=shade("#ffd447", -0.15))))
    return s


def bubble():
    s = Svg(120, 120)
    s.add(circle(60, 60, 50, **filled("#e3f6fd", sw=6, stroke="#9fd8f0", opacity=0.8)))
    s.add(ellipse(42, 40, 14, 9, rot=-35, **style(fill="#ffffff")))
    return s


def shadow():
    s = Svg(300, 60)
    s.add(ellipse(150, 30, 145, 26, **style(fill="#2c3550", opacity=0.22)))
    return s


def all_art():
    for k, cid in enumerate(ANIMALS):
        yield "%s/clean_%d" % (FOLDER, k), animal(cid)
    yield FOLDER + "/dirt", dirt()
    yield FOLDER + "/background", background()
    yield FOLDER + "/bucket", bucket()
    yield FOLDER + "/lather", lather()
    yield FOLDER + "/balde", balde()
    yield FOLDER + "/fly", fly()
    yield FOLDER + "/sponge", sponge()
    yield FOLDER + "/bubble", bubble()
    yield FOLDER + "/shadow", shadow()
