"""The balloons game's art: the elephant floating with a raised hand, a white balloon the game tints
(with its shine apart, so the shine stays white), four clouds, the sky and the ground that sinks
away at the start.

The balloon is 260 x 330 (shown at 130 x 165 UI units) with its knot at the bottom middle, where
the string ties on; the shine with a bit of loose string is for the falling ones. The elephant uses
the cast's "float" pose (its right hand up, where the strings end) without the ground shadow.
Clouds are four different shapes, nube0..3 at 600 x 340; the ground is 1920 x 1080 with its top
half clear so the sky shows through.
"""

import math

import cast
import scenery
from svgkit import Svg, circle, ellipse, filled, n, path, rect, smooth_closed, style

FOLDER = "Art/Zedezize/Balloon"
BW, BH = 260, 330
OUTLINE = "#9aa3b5"  # tinted with the balloon's colour it reads as a darker shade of it


def _body_points():
    cx, cy, rx, ry = BW / 2, 140, 112, 132
    return [(cx, cy - ry), (cx + rx * 0.78, cy - ry * 0.72), (cx + rx, cy - ry * 0.05),
            (cx + rx * 0.72, cy + ry * 0.62), (cx, cy + ry), (cx - rx * 0.72, cy + ry * 0.62),
            (cx - rx, cy - ry * 0.05), (cx - rx * 0.78, cy - ry * 0.72)]


def balloon():
    s = Svg(BW, BH)
    s.add(path("M%s %sL%s %sL%s %sZ" % (n(BW / 2), n(268), n(BW / 2 - 22), n(BH - 8), n(BW / 2 + 22), n(BH - 8)),
               **filled("#e6e9f0", sw=10, stroke=OUTLINE)))
    s.add(path(smooth_closed(_body_points()), **filled("#ffffff", sw=12, stroke=OUTLINE)))
    s.add(ellipse(BW / 2 + 34, 170, 56, 80, rot=-18, **style(fill="#e3e6ee", opacity=0.8)))
    return s


def _shine(s):
    s.add(ellipse(BW / 2 - 45, 80, 22, 34, rot=25, **style(fill="#ffffff", opacity=0.85)))
    s.add(circle(BW / 2 - 58, 140, 8, **style(fill="#ffffff", opacity=0.85)))


def balloon_shine():
    s = Svg(BW, BH)
    _shine(s)
    return s


def balloon_shine_tail():
    # The falling balloon's picture is drawn centred, so its loose string hangs inside the box.
    s = Svg(BW, BH)
    _shine(s)
    s.add(path("M%s %sq-14 12 0 24t0 24" % (n(BW / 2), n(BH - 52)), **style(stroke="#8a90a0", sw=5)))
    return s


CLOUDS = [
    [(0, 0, 0.3), (-0.28, 0.08, 0.2), (0.3, 0.08, 0.22), (-0.1, -0.12, 0.24), (0.15, -0.1, 0.2)],
    [(0, 0, 0.26), (-0.34, 0.1, 0.16), (0.34, 0.1, 0.16), (-0.16, -0.06, 0.2), (0.18, -0.06, 0.2)],
    [(0, -0.04, 0.32), (-0.32, 0.1, 0.18), (0.3, 0.06, 0.24)],
    [(-0.2, 0.02, 0.24), (0.18, 0.04, 0.26), (0.0, -0.14, 0.22), (-0.42, 0.12, 0.14), (0.42, 0.12, 0.14)],
]


def nube(k):
    w, h = 600, 340
    s = Svg(w, h)
    parts = CLOUDS[k]
    cx, cy, size = w / 2, h * 0.56, 560
    s.add(ellipse(cx, cy + size * 0.16, size * 0.46, size * 0.12, **style(fill="#ffffff", stroke="#c6def0", sw=10)))
    for dx, dy, r in parts:
        s.add(circle(cx + dx * size, cy + dy * size, r * size, **style(fill="#ffffff", stroke="#c6def0", sw=10)))
    for dx, dy, r in parts:
        s.add(circle(cx + dx * size, cy + dy * size, r * size - 5, **style(fill="#ffffff")))
    s.add(ellipse(cx, cy + size * 0.14, size * 0.44, size * 0.1, **style(fill="#ffffff")))
    return s


def elephant():
    s = Svg(cast.FIG_VB[2], cast.FIG_VB[3], px_h=780, vb_x=cast.FIG_VB[0], vb_y=cast.FIG_VB[1])
    s.add(cast.figure("Blas", "float")[1:])  # no ground shadow: it flies
    return s


def sky():
    s = Svg(64, 1080)
    g = s.linear_gradient("sky", 0, 0, 0, 1080, [(0, "#6fc3f0"), (100, "#dff4ff")])
    s.add(rect(0, 0, 64, 1080, **style(fill=g)))
    return s


def _wave(w, base, amp, period, bottom):
    step = 160
    pts = [(x, base + amp * math.sin(x / period)) for x in range(-step, w + 2 * step, step)]
    d = "M%s %s" % (n(pts[0][0]), n(pts[0][1]))
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        d += "Q%s %s %s %s" % (n(x0 + step / 2), n(y0 + (y1 - y0) / 2 + amp * 0.3), n(x1), n(y1))
    return d + "L%s %sL%s %sZ" % (n(w + 2 * step), n(bottom), n(-step), n(bottom))


def _house(x, y, wall, roof):
    out = [rect(x - 70, y - 120, 140, 120, 10, **filled(wall, sw=8))]
    out.append(path("M%s %sL%s %sL%s %sZ" % (n(x - 90), n(y - 112), n(x), n(y - 200), n(x + 90), n(y - 112)),
                    **filled(roof, sw=8)))
    out.append(rect(x - 20, y - 64, 40, 64, 8, **filled("#b07a4a", sw=6)))
    out.append(rect(x + 28, y - 100, 30, 30, 6, **filled("#bfe6ff", sw=6)))
    return out


def ground():
    w, h = 1920, 1080
    s = Svg(w, h)
    s.add(path(_wave(w, h * 0.62, 22, 240.0, h + 40), **style(fill="#b6e38a")))
    for x, wall, roof in ((260, "#fff3e0", "#ff8a80"), (1500, "#fffde7", "#90caf9"), (1760, "#f3e5f5", "#ffcc80")):
        s.add(_house(x, h * 0.74, wall, roof))
    for x in (520, 760, 1180, 1320):
        s.add(scenery.tree(x, h * 0.74, 1.0, "#84cc60"))
    s.add(path(_wave(w, h * 0.8, 12, 150.0, h + 40), **filled("#8fd36b", sw=10, stroke="#6fb24f")))
    for k, x in enumerate(range(50, w, 120)):
        s.add(scenery.flower(x, h - 50 - 26 * (k % 2), ["#ff8fa3", "#ffd43b", "#ffffff", "#b197fc"][k % 4], 1.2))
    return s


def all_art():
    yield FOLDER + "/balloon", balloon()
    yield FOLDER + "/balloon_shine", balloon_shine()
    yield FOLDER + "/balloon_shine_tail", balloon_shine_tail()
    for k in range(4):
        yield "%s/nube%d" % (FOLDER, k), nube(k)
    yield FOLDER + "/elephant", elephant()
    yield FOLDER + "/sky", sky()
    yield FOLDER + "/ground", ground()
